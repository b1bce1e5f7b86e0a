/*
 * Only the defaulted constructor and destructor of the plain screen context are defined.
 */
#include "menus/ContextPlain.h"

ContextPlain::ContextPlain() = default;

ContextPlain::~ContextPlain() = default;

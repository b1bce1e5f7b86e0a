#include "engine/MouseDispatcher.h"

MouseDispatcher::MouseDispatcher() = default;
MouseDispatcher::~MouseDispatcher() = default;
void MouseDispatcher::update(Context*) {}

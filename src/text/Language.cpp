#include "text/Language.h"

Language::Language() = default;
Language::~Language() = default;

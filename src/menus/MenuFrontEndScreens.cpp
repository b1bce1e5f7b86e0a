/*
 * Factories for the start-up screens: each call allocates a new context of its kind and returns
 * it.
 */
#include "menus/MenuFrontEndScreens.h"
#include "menus/ContextIntro.h"
#include "menus/ContextLanguageSelection.h"
#include "menus/ContextMenuBackground.h"
#include "menus/ContextSplash.h"

Context* MenuFrontEndScreens::createMenuBackground() { return new ContextMenuBackground; }

Context* MenuFrontEndScreens::createIntro() { return new ContextIntro; }

Context* MenuFrontEndScreens::createSplash() { return new ContextSplash; }

Context* MenuFrontEndScreens::createLanguageSelection() { return new ContextLanguageSelection; }

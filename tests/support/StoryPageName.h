#pragma once
#include <string>

class Context;

// The class name of a story page ("CutsceneIntro"), as the page table names
// it: the scenes are not registered classes, so the name comes from the type.
std::string storyPageName(const Context& page);

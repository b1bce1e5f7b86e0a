#pragma once
#include <vector>

class Context;

// The pages of the story stacks 1 to 13 in showing order: the opening, one
// story beat before each later planet, and the ending. A page is made by its
// class name from a table of the scenes; the star map is made with the leg it
// flies.
class StoryPages {
public:
    static constexpr int FIRST_TYPE = 1;
    static constexpr int LAST_TYPE = 13;
    static constexpr int MAX_PAGES = 6;

    struct Page {
        // Null ends the list.
        const char* className;
        // For the star map: the planet just left, the spinning ship, the theme.
        int planet;
        bool bTumble;
        bool bTheme;
    };

    static bool isValidType(int stackType) { return stackType >= FIRST_TYPE && stackType <= LAST_TYPE; }
    // The list of a valid stack type.
    static const Page* pagesOf(int stackType);
    // New pages of the stack type, in order; empty for an unknown type. A page
    // whose class is not in the program is left out, with a line in the log.
    static std::vector<Context*> build(int stackType);
    static Context* makePage(const Page& page);
};

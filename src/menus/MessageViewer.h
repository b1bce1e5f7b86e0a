#pragma once
#include "engine/QelBase.h"
#include <deque>
#include <string>

// Status lines, newest last; beyond the limit the oldest line goes. (Only what
// the match-making screen uses so far: the drawing belongs to the menu widgets.)
class MessageViewer : public QelBase {
public:
    static constexpr int DEFAULT_LINES = 16;

    // Logs "> %s" and adds the line.
    void addMessage(const std::string& text);
    void clearMessages() { lines.clear(); }

    std::deque<std::string> lines;
    int linesKept = DEFAULT_LINES;
};

#include "menus/MessageViewer.h"
#include "engine/ErrorManager.h"

void MessageViewer::addMessage(const std::string& text)
{
    qelLog("MessageViewer::addMessage", "> %s", text.c_str());
    lines.push_back(text);
    while (static_cast<int>(lines.size()) > linesKept)
        lines.pop_front();
}

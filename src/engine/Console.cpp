/*
 * Implements the developer console. printf appends a line to the history and to the log. tick
 * toggles the console with left shift and the grave key, then, while it is open, types one
 * character and scrolls. layout turns the input line and the history ending at scrollLine into
 * positioned texts, which render prints. A finished line goes to executeCommand, which matches a
 * few fixed commands.
 */
#include "engine/Console.h"
#include "engine/ErrorManager.h"
#include "engine/KeyCode.h"
#include "engine/Logger.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "engine/Utilities.h"
#include "render/FontGDI.h"
#include "render/QelGraphics.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>

const RuntimeClassRecord Console::classRecord = {"Console", &QelBase::classRecord, nullptr};

Console::Console() : bEnabled(!qel->bDebugLocked) { qelLog("Console::Console", "Starting console..."); }

Console::~Console() = default;

const RuntimeClassRecord* Console::getClass() const { return &classRecord; }

void Console::printf(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    // The view follows new lines only while it shows the newest one. With three lines and
    // scrollLine 2 it moves to 3. The empty start, with scrollLine -1, also counts as following,
    // so the first line sets it to 0.
    bool bFollowing = static_cast<int>(lines.size()) == scrollLine + 1;
    lines.push_back(text);
    if (qel->pLogger)
        qel->pLogger->log("> %s", text.c_str());
    if (bFollowing)
        ++scrollLine;
}

void Console::tick(double, double)
{
    QelInput& input = *qel->pQelInput;
    if (bEnabled && input.isKeyDown(DIK_LSHIFT) && input.wasKeyPressed(DIK_GRAVE)) {
        bOpen = !bOpen;
        // The toggling frame returns at once, so the grave key is never typed into the line.
        return;
    }
    if (!bOpen)
        return;
    type(input.keyToAscii(input.getNewKey()));
    scroll();
}

// One character per frame, as the lowest newly pressed key types it.
void Console::type(char c)
{
    switch (c) {
    case 0:
        break;
    case '\r': {
        // The line is copied before it runs, and cleared only afterwards.
        std::string command = inputLine;
        executeCommand(command);
        inputLine.clear();
        break;
    }
    case '\b':
        if (!inputLine.empty())
            inputLine.pop_back();
        break;
    default:
        inputLine += c;
        break;
    }
}

// Page Up towards the oldest line, Page Down towards the newest, a line a frame.
void Console::scroll()
{
    const QelInput& input = *qel->pQelInput;
    if (input.isKeyDown(DIK_PRIOR)) {
        if (scrollLine > 0)
            --scrollLine;
    } else if (input.isKeyDown(DIK_NEXT)) {
        if (scrollLine < static_cast<int>(lines.size()) - 1)
            ++scrollLine;
    }
}

std::vector<Console::Text> Console::layout(double time, int displayHeight) const
{
    std::vector<Text> texts;
    // The clock times eight, truncated, is even for one eighth of a second and odd for the next,
    // so the cursor blinks four times a second.
    bool bCursorShown = static_cast<long long>(8.0 * time) % 2 == 0;
    texts.push_back({0, displayHeight - 12, formatString(bCursorShown ? "> %s_" : "> %s", inputLine.c_str())});
    int y = displayHeight - 22;
    // Lines go upward from scrollLine, 10 pixels apart. Shown runs from 0 to maxLines, so up to 41
    // lines appear with the default of 40.
    for (int i = scrollLine, shown = 0; i >= 0 && i < static_cast<int>(lines.size()) && shown <= maxLines;
         --i, ++shown, y -= 10)
        texts.push_back({8, y, lines[i]});
    return texts;
}

void Console::render()
{
    if (!bOpen)
        return;
    for (const Text& t : layout(qel->pTimeKeeper->getTime(), qel->pQelGraphics->screenHeight))
        qel->pFontGDI->print(t.x, t.y, t.text);
}

void Console::executeCommand(const std::string& command)
{
    const char* F = "Console::executeCommand";
    const char* text = command.c_str();
    int number = 0;
    double seconds = 0.0;
    if (command == "error") {
        fatalError(F, "Error requested.");
    } else if (std::sscanf(text, "debug %d", &number) == 1) {
        qel->debugLevel = number;
    } else if (std::sscanf(text, "fps %lf", &seconds) == 1) {
        qel->timer.period = seconds;
        // The timer's last and previous times restart at the current clock together with the new
        // period.
        qel->timer.lastTime = qel->timer.previousTime = qel->pTimeKeeper->getTime();
    } else if (std::sscanf(text, "fontcache %d", &number) == 1) {
        qel->pQelGraphics->bEnableFontCache = number != 0;
    } else if (std::sscanf(text, "rel %d", &number) == 1) {
        qel->bDebugLocked = number != 0;
    } else if (command == "crash") {
        fatalError(F, "Crash requested.");
    } else if (!command.empty()) {
        printf("Unknown command: %s", text);
    }
}

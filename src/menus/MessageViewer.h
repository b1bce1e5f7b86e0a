#pragma once
#include "engine/QelBase.h"
#include "engine/UColor.h"
#include "engine/Vector3.h"
#include <deque>
#include <string>

class FontQuad;

// An on-screen log: the most recent lines of text, drawn from an anchor point in
// one colour, optionally fading out some seconds after the last message. Every
// message also goes to the log file.
class MessageViewer : public QelBase {
public:
    MessageViewer();
    ~MessageViewer() override;
    // Logs the message, wraps it and keeps its display lines (one per colour run
    // of each wrapped line, the colours dropped), then drops the oldest lines
    // beyond maxLines.
    void addMessage(const std::string& message);
    void clearMessages() { lines.clear(); }
    void setFont(FontQuad* font);
    void tick(double time, double dt) override;
    void render() override;

    int wrapWidth = 0;
    unsigned int maxLines = 10;
    Vector3 position;
    // From one line to the next; negative runs downwards.
    float lineStep = 0.0f;
    UColor color = 0xFFFFFFFFu;
    // Font alignment flags of each line.
    int alignment = 4;
    // Seconds after the last message at which the text has faded out; 0 or less
    // keeps it.
    double fadeTime = 0.0;
    // The newest line stays at the anchor, older ones stack above it.
    bool bGrowUpwards = false;
    // Lines before the newest at half brightness.
    bool bDimOlder = false;
    FontQuad* pFont = nullptr;
    // Oldest first.
    std::deque<std::string> lines;
    double stamp = 0.0;
    float alpha = 0.0f;
};

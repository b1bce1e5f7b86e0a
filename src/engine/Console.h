#pragma once
#include "engine/QelBase.h"
#include <string>
#include <vector>

// The developer's console, drawn over the game with the debug font: a history of
// the lines code prints into it, and a command line that left shift and the
// grave key open while the debug lock was open at start-up.
class Console : public QelBase {
public:
    // One text of the console's picture, at screen pixels from the top left.
    struct Text {
        int x;
        int y;
        std::string text;
    };

    Console();
    ~Console() override;
    const RuntimeClassRecord* getClass() const override;
    void tick(double time, double dt) override;
    void render() override;
    virtual void executeCommand(const std::string& command);

    // Appends a line to the history (and the log).
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // What render draws at this time of the engine clock on a display this high.
    std::vector<Text> layout(double time, int displayHeight) const;

    static const RuntimeClassRecord classRecord;

    std::vector<std::string> lines;
    int scrollLine = -1;
    std::string inputLine;
    bool bOpen = false;
    int maxLines = 40;
    bool bEnabled;

private:
    void type(char c);
    void scroll();
};

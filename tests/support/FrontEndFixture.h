#pragma once
#include "support/StartupFixture.h"
#include <string>

class Context;
class ContextManager;
class Texture;

// The global object with its context stack (mouse pointer and ring effect,
// no loader), test fonts in all five places and small pattern pictures under
// the names the front-end screens look up. Frames run with an exact step.
class FrontEndFixture : public StartupFixture {
protected:
    // Star tiles are STAR_W x STAR_H with the hot spot at the bottom left.
    static constexpr int STAR_W = 64;
    static constexpr int STAR_H = 32;

    void SetUp() override;
    // A pattern picture registered under name (and "name:0" ...), with count
    // sub-images of width x height side by side.
    Texture* addPicture(const std::string& name, int width, int height, int count = 1);
    // One frame of dt seconds: input poll, the stack's tick, then its drawing.
    void frame(double dt);
    // Frames of dt until the total time has passed.
    void run(double seconds, double dt);
    // Pushes a screen on the stack (it becomes the top at the next frame).
    Context* push(Context* screen);
    // A key or mouse button down for one frame, then up for one frame.
    void tapKey(int slot, double dt);
    void tapMouse(int button, double dt);
    ContextManager& stack();
};

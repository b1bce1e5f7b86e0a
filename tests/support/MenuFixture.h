#pragma once
#include "engine/Context.h"
#include "engine/ContextStackServices.h"
#include "support/StartupFixture.h"
#include <memory>

class ContextManager;
class FontQuad;
class QelInput;
class Sound;
class Texture;

// The global object with what the menu widgets look up: the two frame styles,
// one test font as every font of the global object, the click and pop sounds,
// the current language, and a context stack on stand-in pointer and ring
// services (the message box comes from the front end). Widgets can be ticked
// alone with `screen` as the ticking context, or whole screens run on the stack.
class MenuFixture : public StartupFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // One frame of the stack: input polled, the engine clock moved on by dt,
    // the stack ticked.
    void frame(double dt = 0.02);
    // The pointer over a world point of the default camera.
    void pointAt(float x, float y);
    // A press of mouse button 0 lasting one frame.
    void clickAt(float x, float y);
    void tapKey(int slot);
    // Ticks one widget with `screen` as the ticking context, the mouse at a world point.
    void tickWidget(QelBase& widget, float mouseX, float mouseY, double dt = 0.0);
    // Whether the sound played since the last call.
    static bool played(Sound* sound);

    FontQuad* font = nullptr;
    Texture* editbox = nullptr;
    Texture* button = nullptr;
    Sound* clickSound = nullptr;
    Sound* popSound = nullptr;
    ContextManager* stack = nullptr;
    QelInput* input = nullptr;
    std::unique_ptr<ContextStackServices> services;
    Context screen;
};

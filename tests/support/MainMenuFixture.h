#pragma once
#include "engine/ContextManager.h"
#include "support/MenuFixture.h"
#include <string>

class MenuItem;
class Sound;

// The menu widgets' world plus what the front-end screens look up beside them:
// the title logo's pictures and the "messageBeep" sound. Screens run on the
// context stack; typing goes through the key slots of the input service.
class MainMenuFixture : public MenuFixture {
protected:
    void SetUp() override;
    // A press of mouse button 0 over the item, then one frame more so that a
    // screen it opens or closes has taken its place.
    void click(const MenuItem& item);
    // The key that types the character (with shift held where it needs it),
    // pressed for one frame.
    void typeChar(char c);
    void typeText(const std::string& text);
    // Opens a screen and runs one frame so that it is the top.
    template <class T> T* open(T* screen)
    {
        stack->addContext(screen);
        frame();
        return screen;
    }
    template <class T> T* top() const { return dynamic_cast<T*>(stack->getTop()); }
    // Answers the confirmation box at the top: Yes or No.
    void answerConfirmation(bool bYes);
    // Names profiles in the first free slots; the last becomes current.
    static void addProfiles(std::initializer_list<const char*> names);

    Sound* beepSound = nullptr;
};

/*
 * Drives MouseDispatcher frame by frame over a root with two Target children, A and B. B is added
 * later and is on top. A Recorder is the event handler of both targets and of the dispatcher.
 * frame sets the button, polls, then overwrites the pointer before update, and each test compares
 * the recorded events as text. The tests show that a press chooses an object and hovering does
 * not. A release counts as a click only after less than 2 units of movement, and held keys go to
 * the chosen object.
 */
#include "engine/MouseDispatcher.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "support/EngineFixture.h"
#include "support/Trace.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {
// An object that is hit while the test says the mouse is over it.
class Target : public QelBase {
public:
    bool isHit() override { return bUnderMouse; }
    bool bUnderMouse = false;
};

// Receives, as event handler, the events of every object of the test and notes
// them as "type:target", with ">related" for leave events. The dispatcher's own
// notices that its pointers emptied are left out.
class Recorder : public QelBase {
public:
    bool onEvent(Event* e) override
    {
        if (e->type == Event::EVENT_POINTER_CLEARED)
            return true;
        // types.at throws for a type missing from the map, so an unexpected event fails the test
        // instead of being recorded blank.
        static const std::map<int, std::string> types = {{2, "leave"}, {3, "enter"}, {4, "click"},
                                                         {5, "drag"},  {6, "key"},   {7, "move"}};
        std::string text = types.at(e->type);
        text += ':';
        text += names[e->target];
        if (e->type == Event::EVENT_MOUSE_LEAVE) {
            text += '>';
            // A leave with no new choice, as after a press over empty space, prints "none".
            text += e->related ? names[e->related] : "none";
        }
        trace.push_back(text);
        return true;
    }
    std::string take()
    {
        // Returns the events so far and forgets them, so each check sees only those since the last
        // take.
        std::string text = joinTrace(trace);
        trace.clear();
        return text;
    }
    std::map<QelBase*, std::string> names;
    std::vector<std::string> trace;
};
}

class MouseDispatcherTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        input = qel->pQelInput.get();
        dispatcher = qel->pMouseDispatcher.get();
        a = static_cast<Target*>(root.addChild(new Target));
        b = static_cast<Target*>(root.addChild(new Target));
        // The dispatcher gets the recorder too, so events it receives when nothing is chosen
        // appear under "dispatcher".
        for (auto [object, name] : {std::pair<QelBase*, const char*>{a, "A"}, {b, "B"}, {dispatcher, "dispatcher"}}) {
            recorder.names[object] = name;
            object->pEventHandler = &recorder;
        }
    }
    void TearDown() override
    {
        // The engine owns the dispatcher, so its handler is cleared to leave it no pointer to this
        // fixture's recorder.
        dispatcher->pEventHandler = nullptr;
        EngineFixture::TearDown();
    }
    // One frame with the button state and the pointer at (x, y).
    void frame(bool bButton, float x, float y)
    {
        input->setMouseButtonState(0, bButton);
        // Polling comes before the pointer is set, so whatever poll wrote to the pointer is
        // overwritten below.
        input->poll();
        // The test moves the pointer itself, whatever the poll did with it.
        input->pointerDelta = Vector3{x - lastX, y - lastY, 0.0f};
        input->pointerX = lastX = x;
        input->pointerY = lastY = y;
        dispatcher->update(&root);
    }

    QelInput* input = nullptr;
    float lastX = 0.0f;
    float lastY = 0.0f;
    MouseDispatcher* dispatcher = nullptr;
    QelBase root;
    Target* a = nullptr;
    Target* b = nullptr;
    Recorder recorder;
};

TEST_F(MouseDispatcherTest, ClickVersusDragTolerance)
{
    struct Case {
        const char* label;
        float releaseX;
        const char* trace;
    };
    const Case cases[] = {
        {"still", 100.0f, "enter:A click:A"},
        {"moved 1.9", 101.9f, "enter:A click:A move:A"},
        {"moved exactly 2", 102.0f, "enter:A move:A"},
        {"dragged 30", 130.0f, "enter:A move:A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dispatcher->setHovered(nullptr);
        recorder.trace.clear();
        a->bUnderMouse = true;
        // This hover frame chooses nothing, since choosing happens on the press. It puts lastX at
        // 100, so the press frame has no movement.
        frame(false, 100.0f, 100.0f);
        recorder.trace.clear();
        frame(true, 100.0f, 100.0f);
        a->bUnderMouse = false; // the pointer leaves the object: the click still goes to it
        // Movement is measured from the press at 100: 1.9 still clicks, while 2.0 and 30 do not.
        // Any movement also sends move:A after the click.
        frame(false, c.releaseX, 100.0f);
        EXPECT_EQ(recorder.take(), c.trace);
    }
}

TEST_F(MouseDispatcherTest, MovingWhileHeldDragsTheChosenObject)
{
    a->bUnderMouse = true;
    frame(false, 0.0f, 0.0f);
    frame(true, 0.0f, 0.0f);
    // Each held frame with movement sends move then drag to A. The final release does not click,
    // since the pointer has moved since the press.
    frame(true, 10.0f, 0.0f);
    frame(true, 20.0f, 5.0f);
    frame(false, 20.0f, 5.0f);
    EXPECT_EQ(recorder.take(), "enter:A move:A drag:A move:A drag:A");
}

TEST_F(MouseDispatcherTest, PressingElsewhereChangesTheChoiceWithLeaveAndEnter)
{
    a->bUnderMouse = true;
    frame(true, 0.0f, 0.0f);
    frame(false, 0.0f, 0.0f);
    a->bUnderMouse = false;
    b->bUnderMouse = true;
    // The press over B replaces A, and the leave names B as the related object.
    frame(true, 0.0f, 0.0f);
    EXPECT_EQ(recorder.take(), "enter:A click:A leave:A>B enter:B");
    frame(false, 0.0f, 0.0f);
    recorder.take();
    b->bUnderMouse = false;
    frame(true, 0.0f, 0.0f);
    EXPECT_EQ(recorder.take(), "leave:B>none") << "a press over empty space chooses nothing";
    EXPECT_EQ(dispatcher->pHovered.get(), nullptr);
    // Held movement with nothing chosen.
    frame(true, 5.0f, 0.0f);
    EXPECT_EQ(recorder.take(), "move:dispatcher drag:dispatcher") << "without a choice, events go to the dispatcher";
}

TEST_F(MouseDispatcherTest, TabPicksTheObjectBeneath)
{
    a->bUnderMouse = true;
    b->bUnderMouse = true;
    // Both targets are hit, but only B gets the enter.
    frame(true, 0.0f, 0.0f);
    EXPECT_EQ(recorder.take(), "enter:B") << "the later child is on top";
    frame(false, 0.0f, 0.0f);
    recorder.take();
    // With Tab held, the press chooses the object under the top one.
    input->setKeyState(MouseDispatcher::KEY_TAB, true);
    frame(true, 0.0f, 0.0f);
    EXPECT_EQ(recorder.take(), "leave:B>A enter:A key:A") << "Tab itself is a key for the new choice";
    input->setKeyState(MouseDispatcher::KEY_TAB, false);
}

TEST_F(MouseDispatcherTest, KeysGoToTheChoiceAndHiddenOrDisabledChoicesAreDropped)
{
    a->bUnderMouse = true;
    frame(true, 0.0f, 0.0f);
    frame(false, 0.0f, 0.0f);
    recorder.take();
    // A held key reaches the chosen A on a frame with the button up.
    input->setKeyState(30, true);
    frame(false, 0.0f, 0.0f);
    input->setKeyState(30, false);
    EXPECT_EQ(recorder.take(), "key:A");
    // Hiding the chosen object drops the choice on the next frame, with a leave to none.
    a->bHidden = true;
    frame(false, 0.0f, 0.0f);
    EXPECT_EQ(recorder.take(), "leave:A>none");
    a->bHidden = false;
    frame(true, 0.0f, 0.0f);
    frame(false, 0.0f, 0.0f);
    recorder.take();
    // Only the parent is disabled, not A itself.
    root.bDisabled = true;
    frame(false, 0.0f, 0.0f);
    EXPECT_EQ(dispatcher->pHovered.get(), nullptr) << "a disabled ancestor drops the choice";
    EXPECT_EQ(recorder.take(), "") << "and swallows the leave event";
}

TEST_F(MouseDispatcherTest, AChosenObjectThatDiesEmptiesThePointer)
{
    a->bUnderMouse = true;
    frame(true, 0.0f, 0.0f);
    EXPECT_EQ(dispatcher->pHovered.get(), a);
    delete a;
    // Both pointers are null right after the delete, before any further update, so they follow A's
    // lifetime.
    EXPECT_EQ(dispatcher->pHovered.get(), nullptr);
    EXPECT_EQ(dispatcher->pUnderMouse.get(), nullptr);
    // The next update must run with nothing chosen and no object under the mouse.
    frame(false, 0.0f, 0.0f);
}

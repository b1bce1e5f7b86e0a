#pragma once
#include "engine/ObjectPointer.h"
#include "engine/QelBase.h"
#include "engine/Vector3.h"

// Turns the input service's mouse and key state into events for the objects of
// the tree, once per frame after the context stack has ticked. The object under
// the mouse is found with findHit; a press chooses it (pHovered), and the
// chosen object receives leave, enter, click, drag, move and key events through
// the preview and bubble routing.
class MouseDispatcher : public QelBase {
public:
    static constexpr float CLICK_TOLERANCE = 2.0f;
    enum { KEY_TAB = 15 };

    MouseDispatcher();
    ~MouseDispatcher() override;

    // Makes pRole's role current, dispatches, and leaves no role current.
    void update(QelBase* root);
    // Changes the choice: a leave event to the old object (related: the new one),
    // then an enter event to the new one.
    void setHovered(QelBase* object);
    // Delivers an event of the type to the target; a null target means the
    // dispatcher itself.
    void sendEvent(int type, QelBase* source, QelBase* target);

    // A replication role made current while dispatching; set by the network code.
    ObjectPointer pRole{this};
    Vector3 pressPosition;
    ObjectPointer pHovered{this};
    ObjectPointer pUnderMouse{this};

private:
    void dispatch(QelBase* root);
};

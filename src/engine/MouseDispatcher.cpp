/*
 * Turns each frame's pointer and key state into events for a tree of objects. update makes pRole's
 * role current on the network around dispatch. dispatch finds the object under the pointer, moves
 * the hover choice on a fresh press, and sends click, move, drag and key events through sendEvent,
 * while setHovered wraps each change in leave and enter events.
 */
#include "engine/MouseDispatcher.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "net/QelNetwork.h"

MouseDispatcher::MouseDispatcher() = default;

MouseDispatcher::~MouseDispatcher()
{
    pRole.set(nullptr);
    pHovered.set(nullptr);
    pUnderMouse.set(nullptr);
}

void MouseDispatcher::update(QelBase* root)
{
    QelNetwork* net = qel ? qel->pQelNetwork.get() : nullptr;
    if (auto* role = dynamic_cast<NetRole*>(pRole.get()); net && role)
        net->THEROLE = role;
    dispatch(root);
    if (net)
        net->THEROLE = nullptr;
}

void MouseDispatcher::dispatch(QelBase* root)
{
    QelInput* input = qel ? qel->pQelInput.get() : nullptr;
    if (!input || !root)
        return;
    int count = input->isKeyDown(KEY_TAB) ? 1 : 0;
    pUnderMouse.set(root->findHit(&count));
    // A hidden or disabled hover choice is dropped first, so it gets a leave event and no further
    // input.
    if (QelBase* hovered = pHovered.get(); hovered && (hovered->bHidden || hovered->isDisabledInTree()))
        setHovered(nullptr);
    Vector3 pointer{input->pointerX, input->pointerY, input->pointerZ};
    bool bDown = input->isMouseButtonDown(0);
    bool bWasDown = input->wasMouseButtonDown(0);
    if (bDown && !bWasDown) {
        pressPosition = pointer;
        QelBase* under = pUnderMouse.get();
        // A press on empty space clears the choice, while a press on a disabled object keeps the
        // old one.
        if (under != pHovered.get() && !(under && under->isDisabledInTree()))
            setHovered(under);
    }
    // A release counts as a click only if the pointer moved less than CLICK_TOLERANCE since the
    // press: 1.5 units clicks, 3 does not. The click goes to the hovered object, or to the
    // dispatcher if there is none.
    if (!bDown && bWasDown && pressPosition.distance(pointer) < CLICK_TOLERANCE)
        sendEvent(Event::EVENT_MOUSE_CLICK, this, pHovered.get());
    if (input->pointerDelta.x != 0.0f || input->pointerDelta.y != 0.0f || input->pointerDelta.z != 0.0f) {
        sendEvent(Event::EVENT_MOUSE_MOVE, this, pHovered.get());
        if (bDown)
            sendEvent(Event::EVENT_MOUSE_DRAG, this, pHovered.get());
    }
    if (input->getKeyWithRepeat() != 0)
        sendEvent(Event::EVENT_KEY, this, pHovered.get());
}

void MouseDispatcher::setHovered(QelBase* object)
{
    QelBase* old = pHovered.get();
    if (object == old)
        return;
    if (old) {
        Event e;
        e.type = Event::EVENT_MOUSE_LEAVE;
        e.source = this;
        e.target = old;
        e.dispatcher = this;
        e.related = object;
        old->deliverEvent(&e);
    }
    pHovered.set(object);
    if (object)
        sendEvent(Event::EVENT_MOUSE_ENTER, this, object);
}

void MouseDispatcher::sendEvent(int type, QelBase* source, QelBase* target)
{
    Event e;
    e.type = type;
    e.source = source;
    e.target = target ? target : this;
    e.dispatcher = this;
    e.target->deliverEvent(&e);
}

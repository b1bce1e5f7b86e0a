#pragma once

class ObjectPointer;
class QelBase;

// What the event operations of engine objects receive: mouse and key events from
// the mouse dispatcher, and the notice that an object pointer lost its object.
struct Event {
    enum {
        EVENT_POINTER_CLEARED = 0,
        EVENT_MOUSE_LEAVE = 2,
        EVENT_MOUSE_ENTER = 3,
        EVENT_MOUSE_CLICK = 4,
        EVENT_MOUSE_DRAG = 5,
        EVENT_KEY = 6,
        EVENT_MOUSE_MOVE = 7,
    };

    int type = EVENT_POINTER_CLEARED;
    // The sender: the mouse dispatcher for mouse and key events, null for type 0.
    QelBase* source = nullptr;
    QelBase* target = nullptr;
    // The engine's mouse dispatcher.
    QelBase* dispatcher = nullptr;
    // Type 0: the pointer that lost its object.
    ObjectPointer* pointer = nullptr;
    // Type 2: the object entered instead, if any.
    QelBase* related = nullptr;
};

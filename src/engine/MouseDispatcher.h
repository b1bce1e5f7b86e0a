#pragma once

class Context;

// Sends mouse events to the objects under the pointer.
class MouseDispatcher {
public:
    MouseDispatcher();
    virtual ~MouseDispatcher();
    void update(Context* root);
};

#pragma once

// The debug console.
class Console {
public:
    Console();
    virtual ~Console();
    void tick(double time, double dt);
    void render();
};

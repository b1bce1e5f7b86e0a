#pragma once
#include "engine/Renderable.h"

class Quad;

// One letter of a message shown letter by letter: after its delay it flies in
// from the right, eight times as wide, and settles within a quarter second;
// in the last quarter second of its life it stretches away to the left and
// fades out. A space has no glyph and only keeps its place in the count.
class MessageLetter : public Renderable {
public:
    static constexpr double FLY_TIME = 0.25;

    MessageLetter(Quad* glyph, float x, float y, float z, double delay, double duration);

    void tick(double time, double dt) override;

    float baseX = 0.0f;
    float baseY = 0.0f;
    float baseZ = 0.0f;
    double delay = 0.0;
    double duration = 0.0;

private:
    void place(float stretch, float shift, float visible);
};

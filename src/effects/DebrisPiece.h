#pragma once
#include "engine/Renderable.h"

class Texture;

// A piece of debris falling under gravity; its tumbling is drawn by the frames
// of its sheet, not by rotation. It goes when it leaves the visible area or,
// with bFade, when it has shrunk away.
class DebrisPiece : public Renderable {
public:
    DebrisPiece(Texture* frames, float x, float y, float z, float angle, float speed, float scale, bool bFade,
                double rate, double startTime);
    ~DebrisPiece() override;
    void tick(double time, double dt) override;

    Texture* frames;
    Vector3 velocity;
    // The scale at full size.
    float fullScale;
    bool bFade;
    double rate;
    double fadeRate;
    // 0 <= phase < 1 picks the frame.
    float spinPhase;
    // Phase units per second.
    float spinRate;

private:
    Skin* currentFrame() const;
};

#pragma once
#include "waves/Wave.h"

class FormationAnchor;
class WaveBuilder;

// Campaign wave 6: three wandering posts, each held by one Vorlen at a time
// (the next of four flies in when it dies) and circled by a queue of chicks.
class WaveVorlensNChicks : public Wave {
public:
    static constexpr int POSTS = 3;
    static constexpr int GUARDS = 4;
    static constexpr int CHICKS = 4;

    WaveVorlensNChicks();
    const RuntimeClassRecord* getClass() const override;
    static const RuntimeClassRecord classRecord;

    void local_createWave() override;
    void rpc_local_createWave();

    // The wandering posts and the riders on them that the chicks circle,
    // shared with the later wave of the same posts.
    struct Post {
        FormationAnchor* wanderer = nullptr;
        FormationAnchor* rider = nullptr;
        float x = 0.0f;
    };
    static void buildPosts(WaveBuilder& build, Post (&posts)[POSTS]);
    // Where the crowds of post e come in from: above the play field.
    static float entryX(const WaveBuilder& build, int post);
};

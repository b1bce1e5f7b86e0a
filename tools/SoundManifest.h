#pragma once
#include "AudioClip.h"
#include <vector>

using SoundRecipe = AudioClip (*)(int variant);

// One sound file of the archive: resource name (the first name that loads
// it), file, recipe and variant, and what it sounds like.
struct SoundRow {
    const char* name;
    const char* file;
    SoundRecipe make;
    int variant;
    const char* what;
};

class SoundManifest {
public:
    static const std::vector<SoundRow>& sounds();
    // Music streams: recipes of MusicComposer.
    static const std::vector<SoundRow>& streams();
};

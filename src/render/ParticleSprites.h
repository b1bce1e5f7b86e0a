#pragma once
#include <string>

class Skin;
class Texture;

// The named sprites of particles and flashes, from the resource manager. They
// are the program's own resources: a missing one is fatal.
class ParticleSprites {
public:
    static Texture* texture(const std::string& name);
    // A sub-image, "name:index".
    static Skin* subImage(const std::string& name, int index);
};

#pragma once

// The map from resource names to textures, sounds, music streams and fonts.
class ResourceManager {
public:
    ResourceManager();
    virtual ~ResourceManager();
};

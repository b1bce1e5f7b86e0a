#pragma once
#include <string>

class QelBase;
class Texture;

// Loads a texture owned by owner and registers it with its sub-images as the
// resource catalogue does: "name", "name:0", "name:1", ...
Texture* addRegisteredTexture(QelBase& owner, const std::string& name, const std::string& file, int flags = 0);

#pragma once
#include "app/Catalogue.h"
#include <string>
#include <vector>

class QelBase;

// The data archive the build generates beside the program, as the tests use it.
namespace GeneratedArchive {
std::string path();
// The two textures loaded before the catalogue, then the catalogue's.
std::vector<CatalogueTexture> textures();
// The catalogue's load flags as the texture's flags.
int textureFlags(unsigned catalogueFlags);
// Loads the textures, glyph pages and fonts from the current archive and
// registers them by the catalogue's names (sub-images as "%s:%d", with the
// catalogue's alignments), as children of owner.
void registerCatalogue(QelBase& owner);
// Opens the archive in the engine's file manager, reads English texts, and
// builds a test global whose resource root holds the catalogue, with its five
// fonts set. The caller deletes global.
void startGlobal();
// The music, sounds and sound groups of the catalogue, as loading leaves them.
void loadSounds();
// startGlobal, then loadSounds: every resource the game's objects look up;
// the resource manager then counts the catalogue as loaded.
void startGlobalWithSounds();
}

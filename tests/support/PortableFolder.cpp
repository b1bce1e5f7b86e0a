/*
 * Sets the portable-drive variable for one object's life and refreshes the user data path after
 * each change.
 */
#include "support/PortableFolder.h"
#include "engine/Utilities.h"
#include <cstdlib>

PortableFolder::PortableFolder(const std::string& path)
{
    setenv("U3_APP_DATA_PATH", path.c_str(), 1);
    getUserDataPath();
}

PortableFolder::~PortableFolder()
{
    unsetenv("U3_APP_DATA_PATH");
    getUserDataPath();
}

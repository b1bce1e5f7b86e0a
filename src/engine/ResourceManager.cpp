#include "engine/ResourceManager.h"
#include "engine/ErrorManager.h"

ResourceManager::ResourceManager() { qelLog("ResourceManager::ResourceManager", "Starting..."); }
ResourceManager::~ResourceManager() = default;

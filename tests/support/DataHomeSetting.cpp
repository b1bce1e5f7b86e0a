/*
 * Sets HOME and XDG_DATA_HOME for its lifetime, looking the user folder up again both after
 * setting them and after restoring them.
 */
#include "support/DataHomeSetting.h"
#include "engine/Utilities.h"

DataHomeSetting::DataHomeSetting(const std::string& home, const char* xdg)
{
    homeVariable.emplace("HOME", home.c_str());
    xdgVariable.emplace("XDG_DATA_HOME", xdg);
    getUserDataPath();
}

DataHomeSetting::~DataHomeSetting()
{
    // Restored in the reverse order of setting.
    xdgVariable.reset();
    homeVariable.reset();
    getUserDataPath();
}

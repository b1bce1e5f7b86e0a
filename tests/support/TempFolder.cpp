/*
 * Gives a test a fresh folder made by mkdtemp and makes it both the working directory and the
 * data-home variable. The destructor restores the previous directory and deletes the folder. write
 * and read resolve names that do not start with '/' through file() and use names starting with '/'
 * as given.
 */
#include "support/TempFolder.h"
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "krt-test-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    previousDirectory = std::filesystem::current_path().string();
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    unsetenv("U3_APP_DATA_PATH");
    std::filesystem::current_path(folder);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::current_path(previousDirectory, ec);
    // The error_code overloads report failures there instead of throwing, so the destructor does
    // not throw.
    std::filesystem::remove_all(folder, ec);
}

void TempFolder::write(const std::string& name, const std::string& content) const
{
    // Parent folders are created before the file is opened, so nested names such as
    // "gfx/gui/x.tga" can be written directly.
    std::string path = name.rfind('/', 0) == 0 ? name : file(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out << content;
}

std::string TempFolder::read(const std::string& name) const
{
    std::ifstream in(name.rfind('/', 0) == 0 ? name : file(name), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string TempFolder::userDataFolder() const { return folder + "/Halvorn studios/KRT/4.00at/"; }

#pragma once
#include <string>

// A fresh folder under the system's temporary folder, removed at the end. It
// becomes the user data home (XDG_DATA_HOME) and the current directory, so a
// test's files never mix with another test's or the user's.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& path() const { return folder; }
    std::string file(const std::string& name) const { return folder + "/" + name; }
    // A name is inside the folder unless it is an absolute path.
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    // The engine's user data folder inside this home.
    std::string userDataFolder() const;

private:
    std::string folder;
    std::string previousDirectory;
};

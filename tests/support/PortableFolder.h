#pragma once
#include <string>

// The portable-drive folder (U3_APP_DATA_PATH) set for the life of this object,
// the user folder looked up with it; at the end the variable is cleared and the
// user folder looked up again, so that later tests find theirs in place.
class PortableFolder {
public:
    explicit PortableFolder(const std::string& path);
    ~PortableFolder();
    PortableFolder(const PortableFolder&) = delete;
    PortableFolder& operator=(const PortableFolder&) = delete;
};

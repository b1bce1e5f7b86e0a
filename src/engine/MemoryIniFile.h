#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

// One configuration text file held in memory: "[section]" lines and "key=value"
// lines. Getters of missing keys are fatal; readers of the user file first write
// their default with the setter when hasKey says no.
class MemoryIniFile {
public:
    explicit MemoryIniFile(const std::string& fileName);
    // Parses text directly (used for description files and tests).
    MemoryIniFile(const std::string& fileName, const std::string& content);
    virtual ~MemoryIniFile() = default;
    // The user's own configuration, always from disk: a missing file is empty;
    // one that cannot be read (no permission, a directory, too long) is
    // reported once, left alone and never saved over.
    static std::unique_ptr<MemoryIniFile> loadUserFile(const std::string& path);
    // Longer user files are refused.
    static constexpr int64_t MAX_USER_FILE_SIZE = 1024 * 1024;

    bool hasKey(const std::string& section, const std::string& key);
    std::string getString(const std::string& section, const std::string& key);
    int getInt(const std::string& section, const std::string& key);
    double getDouble(const std::string& section, const std::string& key);
    bool getBool(const std::string& section, const std::string& key);
    void setString(const std::string& section, const std::string& key, const std::string& value);
    void setInt(const std::string& section, const std::string& key, int value);
    void setDouble(const std::string& section, const std::string& key, double value);
    void setBool(const std::string& section, const std::string& key, bool value);
    void removeKey(const std::string& section, const std::string& key);
    // Writes the file (temporary file, then renamed into place); false on failure.
    bool save();
    std::string toText() const;

    using KeyMap = std::unordered_map<std::string, std::string>;
    std::string fileName;
    std::unordered_map<std::string, KeyMap> sections;
    // Set when the file on disk could not be read: save then writes nothing.
    bool bFileLeftAlone = false;

private:
    void parse(const std::string& content);
};

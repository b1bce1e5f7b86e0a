/*
 * Holds an INI-style configuration in memory as a map from section names to key-value maps. The
 * text comes from the file manager, from a given string, or from a user file on disk through
 * loadUserFile, and parse fills the sections line by line. Getters treat a missing key as fatal,
 * setters replace values, and toText and save write everything back as CR LF text. A user file
 * that exists but cannot be read is marked so that save refuses to overwrite it.
 */
#include "engine/MemoryIniFile.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/LoadedFile.h"
#include "engine/Qel.h"
#include "engine/Utilities.h"
#include "platform/Folders.h"

MemoryIniFile::MemoryIniFile(const std::string& name) : fileName(name)
{
    if (!qel || !qel->pFileManager || !qel->pFileManager->exists(name))
        return;
    LoadedFile file(name);
    parse(std::string(reinterpret_cast<const char*>(file.bytes()), static_cast<size_t>(file.size)));
}

MemoryIniFile::MemoryIniFile(const std::string& name, const std::string& content) : fileName(name)
{
    parse(content);
}

std::unique_ptr<MemoryIniFile> MemoryIniFile::loadUserFile(const std::string& path)
{
    // Starts empty, so a missing or refused file still yields an object whose defaults the caller
    // can fill in.
    auto file = std::make_unique<MemoryIniFile>(path, std::string());
    std::vector<uint8_t> bytes;
    Folders::FileCheck check = Folders::readRegularFile(path, MAX_USER_FILE_SIZE, bytes);
    if (check.status == Folders::FileCheck::OK)
        file->parse(std::string(bytes.begin(), bytes.end()));
    else if (check.status != Folders::FileCheck::MISSING) {
        file->bFileLeftAlone = true;
        FileManager::reportUserFile(path, check.reason + "; it is left as it is and the defaults are used");
    }
    return file;
}

void MemoryIniFile::parse(const std::string& content)
{
    static const char* BLANKS = " \t\r\n";
    std::string section;
    size_t start = 0;
    while (start < content.size()) {
        size_t lf = content.find('\n', start);
        size_t end = lf == std::string::npos ? content.size() : lf + 1;
        std::string line = content.substr(start, end - start);
        start = end;
        size_t first = line.find_first_not_of(BLANKS);
        if (first == std::string::npos)
            continue;
        // Trims leading and trailing spaces, tabs and line ends. For example, '  a = b\r\n'
        // becomes 'a = b', which gives the key 'a ' and the value ' b' with their inner spaces
        // kept.
        line = line.substr(first, line.find_last_not_of(BLANKS) - first + 1);
        size_t eq = line.find('=');
        // Any line without '=' counts as a header. So '[video]' names the section 'video', and a
        // bare word such as 'abc' switches to section 'b'.
        if (eq == std::string::npos) {
            // A header: the line without its first and last characters.
            section = line.size() >= 2 ? line.substr(1, line.size() - 2) : std::string();
            continue;
        }
        sections[section].emplace(line.substr(0, eq), line.substr(eq + 1)); // the first value wins
    }
}

bool MemoryIniFile::hasKey(const std::string& section, const std::string& key)
{
    // Uses operator[], so asking about an unknown section creates it empty, and toText will then
    // write a header for it.
    KeyMap& keys = sections[section];
    return keys.find(key) != keys.end();
}

std::string MemoryIniFile::getString(const std::string& section, const std::string& key)
{
    auto s = sections.find(section);
    if (s != sections.end()) {
        auto k = s->second.find(key);
        if (k != s->second.end())
            return k->second;
    }
    fatalError("MemoryIniFile::getString",
               formatString("Key '%s' could not be found in section '%s' of '%s'.", key.c_str(), section.c_str(),
                            fileName.c_str()));
}

int MemoryIniFile::getInt(const std::string& section, const std::string& key)
{
    return parseInt(getString(section, key));
}

double MemoryIniFile::getDouble(const std::string& section, const std::string& key)
{
    return parseDouble(getString(section, key));
}

bool MemoryIniFile::getBool(const std::string& section, const std::string& key)
{
    std::string v = getString(section, key);
    // Only a value starting with uppercase 'Y' is true. 'Yes' and 'Y' read true, while 'yes', 'No'
    // and an empty value read false.
    return !v.empty() && v[0] == 'Y';
}

void MemoryIniFile::setString(const std::string& section, const std::string& key, const std::string& value)
{
    removeKey(section, key);
    sections[section][key] = value;
}

void MemoryIniFile::setInt(const std::string& section, const std::string& key, int value)
{
    setString(section, key, formatString("%d", value));
}

void MemoryIniFile::setDouble(const std::string& section, const std::string& key, double value)
{
    // Keeps eight decimals; for example, 0.5 is stored as '0.50000000'.
    setString(section, key, formatString("%.8lf", value));
}

void MemoryIniFile::setBool(const std::string& section, const std::string& key, bool value)
{
    setString(section, key, value ? "Yes" : "No");
}

void MemoryIniFile::removeKey(const std::string& section, const std::string& key)
{
    auto s = sections.find(section);
    if (s != sections.end())
        s->second.erase(key);
}

std::string MemoryIniFile::toText() const
{
    std::string text;
    // Sections and keys come out in the hash maps' order, not in the order they were read.
    for (const auto& [name, keys] : sections) {
        text += "[" + name + "]\r\n";
        for (const auto& [key, value] : keys)
            text += key + "=" + value + "\r\n";
        text += "\r\n";
    }
    return text;
}

bool MemoryIniFile::save()
{
    if (bFileLeftAlone) {
        qelLog("MemoryIniFile::save", "Not writing '%s', which could not be read.", fileName.c_str());
        return false;
    }
    std::string text = toText();
    bool ok = Folders::writeFileAtomically(fileName, text.data(), text.size());
    if (!ok)
        qelLog("MemoryIniFile::save", "Could not write '%s'.", fileName.c_str());
    return ok;
}

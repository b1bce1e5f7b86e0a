#include "engine/Utilities.h"
#include "engine/UserFolder.h"
#include "engine/Md5.h"
#include "platform/Folders.h"
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>
#include <zlib.h>

std::string formatStringV(const char* format, va_list args)
{
    // Formats into a 64 KiB buffer like the rest of the engine expects, and
    // grows for longer results instead of writing past it.
    char buffer[65536];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    if (n < 0) {
        va_end(copy);
        return std::string();
    }
    if (static_cast<size_t>(n) < sizeof buffer) {
        va_end(copy);
        return std::string(buffer, static_cast<size_t>(n));
    }
    std::vector<char> big(static_cast<size_t>(n) + 1);
    std::vsnprintf(big.data(), big.size(), format, copy);
    va_end(copy);
    return std::string(big.data(), static_cast<size_t>(n));
}

std::string formatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string s = formatStringV(format, args);
    va_end(args);
    return s;
}

void formatStringInto(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    out = formatStringV(format, args);
    va_end(args);
}

void toLowerCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void toUpperCase(std::string& text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

std::string popLine(std::string& text)
{
    auto lf = text.find('\n');
    if (lf == std::string::npos) {
        std::string line;
        line.swap(text);
        return line;
    }
    std::string line = text.substr(0, lf);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    text.erase(0, lf + 1);
    return line;
}

double parseDouble(const std::string& text)
{
    double d = 0.0;
    if (std::sscanf(text.c_str(), "%lf", &d) != 1)
        return 0.0;
    return d;
}

int parseInt(const std::string& text)
{
    int i = 0;
    if (std::sscanf(text.c_str(), "%d", &i) != 1)
        return 0;
    return i;
}

std::string formatTimestamp(int64_t time)
{
    std::time_t t = static_cast<std::time_t>(time);
    std::tm tm{};
    if (!gmtime_r(&t, &tm))
        return std::string();
    char buffer[256];
    size_t n = std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H.%M.%S", &tm);
    return std::string(buffer, n);
}

namespace {
// The low eight bits of the value cut toward zero, for any float: a value
// beyond the integers' range keeps its low bits too, and one that is no
// number gives 0.
uint32_t lowByteOf(float x)
{
    if (!std::isfinite(x))
        return 0;
    if (std::fabs(x) < 2147483648.0f)
        return static_cast<uint32_t>(static_cast<int>(x)) & 0xFFu;
    double rest = std::fmod(std::trunc(static_cast<double>(x)), 256.0);
    return static_cast<uint32_t>(rest < 0.0 ? rest + 256.0 : rest) & 0xFFu;
}
}

uint32_t lerpColor(uint32_t a, uint32_t b, float t)
{
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        float ca = static_cast<float>((a >> shift) & 0xFF);
        float cb = static_cast<float>((b >> shift) & 0xFF);
        result |= lowByteOf(ca + (cb - ca) * t) << shift;
    }
    return result;
}

uint32_t crc32(const void* data, int length)
{
    if (length <= 0)
        return 0;
    return static_cast<uint32_t>(::crc32(0L, static_cast<const Bytef*>(data), static_cast<uInt>(length)));
}

void computeDigest(int length, uint8_t out[16], const void* data, uint32_t seed)
{
    uint8_t seedBytes[4] = {static_cast<uint8_t>(seed), static_cast<uint8_t>(seed >> 8),
                            static_cast<uint8_t>(seed >> 16), static_cast<uint8_t>(seed >> 24)};
    Md5 md5;
    md5.update(seedBytes, 4);
    if (length >= 1)
        md5.update(data, static_cast<size_t>(length));
    md5.finish(out);
}

bool digestsEqual(const uint8_t a[16], const uint8_t b[16])
{
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

std::string getExecutableFolder()
{
    std::string path = Folders::executablePath();
    auto slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(0, slash);
}

void setCurrentFolder(const std::string& path) { Folders::setCurrent(path); }

std::string getCurrentFolder()
{
    std::string folder = Folders::current();
    return folder.empty() ? std::string("Unknown") : folder;
}

std::string getCommonAppDataFolder(Folders::DataHome* found)
{
    Folders::DataHome home = Folders::dataHome();
    std::string folder = home.bUsable ? home.path : std::string(".");
    if (found)
        *found = std::move(home);
    return folder;
}

namespace {
// The system's reason when the last folder asked for could not be made.
std::string lastFolderFailure;
}

void createFolderForAllUsers(const std::string& path) { Folders::createFolder(path, &lastFolderFailure); }

namespace {
// What the last look for the user folder found: the folder the settings name
// when nothing can be kept, or when the files are kept in another one.
struct UserFolderFinding {
    std::string missing;
    std::string missingReason;
    std::string displaced;
    std::string displacedReason;
    std::string used;
};
UserFolderFinding finding;

// Every folder along the path that is not there yet, from the top down, so
// that a portable-drive path naming a folder not yet made still works.
void createMissingFolders(const std::string& path) { Folders::createFolders(path, &lastFolderFailure); }

// A user folder is in place only when it is a folder the program can write
// into: a file in its place, or a folder on a read-only place, keeps nothing.
// The reason is the system's, from making it where that failed.
bool usableUserFolder(const std::string& folder, std::string& reason)
{
    std::string unusable;
    if (Folders::isWritableFolder(folder, &unusable))
        return true;
    reason = lastFolderFailure.empty() ? unusable : lastFolderFailure;
    return false;
}

std::string checkedUserFolder(const std::string& folder)
{
    finding = {};
    std::string reason;
    if (!usableUserFolder(folder, reason)) {
        finding.missing = folder;
        finding.missingReason = reason;
    }
    return folder + "/";
}

// The user folder under the data home. When the settings' data home is not
// the one in use, the player is told which folder they name, why it is not
// used and where the files go instead, or, when that cannot be made either,
// that nothing is kept.
std::string userFolderInDataHome()
{
    Folders::DataHome home;
    std::string folder = getCommonAppDataFolder(&home);
    std::string tail = std::string("/") + COMPANY_FOLDER + "/" + PRODUCT_CODE + "/" + PRODUCT_VERSION;
    finding = {};
    if (!home.bUsable) {
        finding.missing = home.named + tail;
        finding.missingReason = home.reason;
        return home.path + tail + "/";
    }
    folder += std::string("/") + COMPANY_FOLDER;
    createFolderForAllUsers(folder);
    folder += std::string("/") + PRODUCT_CODE;
    createFolderForAllUsers(folder);
    folder += std::string("/") + PRODUCT_VERSION;
    createFolderForAllUsers(folder);
    std::string reason;
    bool bUsable = usableUserFolder(folder, reason);
    if (home.reason.empty()) {
        if (!bUsable) {
            finding.missing = folder;
            finding.missingReason = reason;
        }
    } else if (bUsable) {
        finding.displaced = home.named + tail;
        finding.displacedReason = home.reason;
        finding.used = folder;
    } else {
        finding.missing = home.named + tail;
        finding.missingReason = home.reason + "; " + folder + ": " + reason;
    }
    return folder + "/";
}
}

std::string missingUserFolder() { return finding.missing; }

std::string missingUserFolderReason() { return finding.missingReason; }

std::string displacedUserFolder() { return finding.displaced; }

std::string displacedUserFolderReason() { return finding.displacedReason; }

std::string userFolderInUse() { return finding.used; }

std::string getUserDataFolder(bool bAllowU3)
{
    lastFolderFailure.clear();
    const char* u3 = std::getenv("U3_APP_DATA_PATH");
    if (!u3)
        return userFolderInDataHome();
    if (!bAllowU3)
        return "./";
    std::string folder = std::string(u3) + "/" + PRODUCT_VERSION;
    createMissingFolders(folder);
    return checkedUserFolder(folder);
}

std::string getUserDataPath() { return getUserDataFolder(true); }

bool fileExists(const std::string& name) { return Folders::exists(name); }

void copyFile(const std::string& source, const std::string& destination) { Folders::copyFile(source, destination); }

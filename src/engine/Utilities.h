#pragma once
#include <cstdarg>
#include <cstdint>
#include <string>

namespace Folders {
struct DataHome;
}

// Small services shared by the whole program: text, colour, checksums, folders.

constexpr const char* PRODUCT_CODE = "KRT";
constexpr const char* PRODUCT_VERSION = "4.00at";
constexpr const char* PRODUCT_TITLE = "Quellix QZ";
constexpr const char* COMPANY_FOLDER = "Halvorn studios";

inline const char* getProductCode() { return PRODUCT_CODE; }

std::string formatStringV(const char* format, va_list args);
std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
void formatStringInto(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

void toLowerCase(std::string& text);
void toUpperCase(std::string& text);
// Takes the first line off the text (without its line feed and one carriage
// return before it); the text keeps the rest.
std::string popLine(std::string& text);
double parseDouble(const std::string& text);
int parseInt(const std::string& text);
// UTC, "%Y-%m-%d %H.%M.%S".
std::string formatTimestamp(int64_t time);

uint32_t lerpColor(uint32_t a, uint32_t b, float t);

// CRC-32 of IEEE 802.3; 0 for an empty or negative length.
uint32_t crc32(const void* data, int length);
// MD5 of the seed's four bytes (little endian) followed by the data.
void computeDigest(int length, uint8_t out[16], const void* data, uint32_t seed);
bool digestsEqual(const uint8_t a[16], const uint8_t b[16]);

std::string getExecutableFolder();
void setCurrentFolder(const std::string& path);
std::string getCurrentFolder();
// The per-user data home, "." when none can be used; *found, when given, gets
// the whole finding: the folder the settings name and why another is used.
std::string getCommonAppDataFolder(Folders::DataHome* found = nullptr);
void createFolderForAllUsers(const std::string& path);
std::string getUserDataFolder(bool bAllowU3);
std::string getUserDataPath();
bool fileExists(const std::string& name);
void copyFile(const std::string& source, const std::string& destination);

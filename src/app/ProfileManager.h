#pragma once
#include "app/ProfileData.h"
#include <cstdint>
#include <string>

// The ten profile slots and the current one (1,004,648 bytes as stored inside
// the compressed data file "KRT.pro").
class ProfileManager {
public:
    static constexpr int SLOTS = 10;
    static constexpr int RECORD_SIZE = 1004648;

    ProfileManager();
    ~ProfileManager();
    void load();
    bool save();
    void createProfile(const std::string& name);
    void resetProfile(int slot);
    void deleteProfile(int slot);
    int countProfiles() const;
    void onCurrentProfileChanged();
    ProfileData& current() { return profiles[currentProfile]; }

    static std::string getProfileFileName();
    // In the user data folder.
    static std::string getProfileFilePath();

    struct Record {
        int32_t newHighScoreSlot;
        int32_t currentProfile;
        ProfileData profiles[SLOTS];
    };

    int32_t& newHighScoreSlot;
    int32_t& currentProfile;
    ProfileData* profiles;
    // Set when the file on disk could not be read: save then writes nothing.
    bool bFileLeftAlone = false;

private:
    Record* record;
};
static_assert(sizeof(ProfileManager::Record) == ProfileManager::RECORD_SIZE);

/*
 * Keeps ten profile slots and the index of the current one in a single heap record, which is read
 * from and written to the user data folder as one fixed-size blob. The constructor zeroes the
 * record, binds the public references newHighScoreSlot and currentProfile and the profiles pointer
 * into it, and then loads. The destructor saves the record and then frees it. Loading puts
 * out-of-range indices back and lets each ProfileData validate itself. A load that leaves the file
 * alone sets bFileLeftAlone, and save then refuses to write.
 */
#include "app/ProfileManager.h"
#include "engine/FileManager.h"
#include "engine/ErrorManager.h"
#include "engine/Utilities.h"
#include <cstring>

namespace {
ProfileManager::Record* newRecord()
{
    auto* r = new ProfileManager::Record;
    // Every byte is cleared, so a record whose file does not load holds nothing but zeros apart
    // from the two indices the constructor sets.
    std::memset(static_cast<void*>(r), 0, sizeof *r);
    return r;
}
}

// Members are initialised in declaration order and record is declared last with no initializer of
// its own, so the pointer assigned inside the first initializer stands and the references bind to
// its fields.
ProfileManager::ProfileManager()
    : newHighScoreSlot((record = newRecord())->newHighScoreSlot), currentProfile(record->currentProfile),
      profiles(record->profiles)
{
    // These values are set before load, so they remain whenever the file does not load.
    currentProfile = 0;
    newHighScoreSlot = -1;
    load();
    // This call runs after load, so a new-high-score slot read from the file is always cleared to
    // -1.
    onCurrentProfileChanged();
}

ProfileManager::~ProfileManager()
{
    // save reads record, so it must run before the delete.
    save();
    delete record;
}

std::string ProfileManager::getProfileFileName() { return std::string(getProductCode()) + ".pro"; }

std::string ProfileManager::getProfileFilePath() { return getUserDataPath() + getProfileFileName(); }

void ProfileManager::load()
{
    // A file that does not load leaves the record as it was: ten free slots.
    FileManager::UserFileState state =
        FileManager::loadUserBlob(record, RECORD_SIZE, getUserDataPath(), getProfileFileName(), PRODUCT_VERSION);
    bFileLeftAlone = state == FileManager::USER_FILE_LEFT_ALONE;
    if (state != FileManager::USER_FILE_LOADED)
        return;
    int mended = 0;
    // current() indexes profiles with this value, so a bad value from the file would read outside
    // the array.
    if (currentProfile < 0 || currentProfile >= SLOTS) {
        currentProfile = 0;
        ++mended;
    }
    // -1 is the value that the constructor and onCurrentProfileChanged give it.
    if (newHighScoreSlot < -1 || newHighScoreSlot > 9) {
        newHighScoreSlot = -1;
        ++mended;
    }
    for (int i = 0; i < SLOTS; ++i)
        mended += profiles[i].validate();
    if (mended)
        qelLog("ProfileManager::load", "%d profile values were out of range and have been reset.", mended);
}

bool ProfileManager::save()
{
    std::string name = getProfileFileName();
    if (bFileLeftAlone) {
        qelLog("ProfileManager::save", "Not writing '%s', which could not be read.", (getUserDataPath() + name).c_str());
        return false;
    }
    bool ok = FileManager::saveBlob(record, RECORD_SIZE, getUserDataPath(), name, PRODUCT_VERSION);
    if (!ok)
        qelLog("ProfileManager::save", "Could not write '%s'.", (getUserDataPath() + name).c_str());
    return ok;
}

void ProfileManager::createProfile(const std::string& name)
{
    for (int i = 0; i < SLOTS; ++i) {
        if (!profiles[i].isFree())
            continue;
        resetProfile(i);
        // A name longer than 15 bytes is cut to 15. When no slot is free the loop ends and nothing
        // changes.
        std::memcpy(profiles[i].profileName, name.data(), name.size() < 15 ? name.size() : 15);
        currentProfile = i;
        onCurrentProfileChanged();
        return;
    }
}

// There is no range check, so the caller must pass 0 to SLOTS-1.
void ProfileManager::resetProfile(int slot) { profiles[slot].reset(); }

void ProfileManager::deleteProfile(int slot)
{
    if (slot < 0 || slot >= SLOTS)
        return;
    // Later slots move down one place: deleting slot 3 copies 4 into 3 and so on up to 9 into 8,
    // after which slot 9 is reset.
    for (int k = slot; k < SLOTS - 1; ++k)
        std::memcpy(static_cast<void*>(&profiles[k]), &profiles[k + 1], sizeof(ProfileData));
    resetProfile(SLOTS - 1);
    // Otherwise the index is kept, so it now names whichever profile moved into that slot.
    if (slot == currentProfile && profiles[slot].isFree())
        currentProfile = 0;
}

int ProfileManager::countProfiles() const
{
    int n = 0;
    for (int i = 0; i < SLOTS; ++i)
        n += profiles[i].isFree() ? 0 : 1;
    return n;
}

void ProfileManager::onCurrentProfileChanged()
{
    qelLog("ProfileManager::onCurrentProfileChanged", "Changing profile to '%s'...", profiles[currentProfile].profileName);
    newHighScoreSlot = -1;
}

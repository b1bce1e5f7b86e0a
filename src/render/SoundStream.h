#pragma once
#include "engine/LoadedFile.h"
#include "engine/QelBase.h"
#include "platform/AudioBackend.h"
#include <string>
#include <vector>

// Music streamed from a file held in memory for the stream's whole life, and
// decoded as it plays.
class SoundStream : public QelBase {
public:
    // Reads the named data file.
    SoundStream(const std::string& fileName, bool bLoop);
    // Takes a file already in memory; the name is for the log.
    SoundStream(const std::string& name, std::vector<uint8_t> data, bool bLoop);
    ~SoundStream() override;

    // 0..1 at once, or slid over the time; a slide to 0 stops the stream at its end.
    void setVolume(float volume, double seconds);
    // Starts from the beginning at full volume unless it is playing.
    void playIfInactive();

    LoadedFile file;
    AudioHandle pStream = 0;

private:
    void create(const std::string& name, bool bLoop);
};

#pragma once
#include "engine/QelBase.h"
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class DiskFile;
class NetRandom;
class Packet;

// Replays a recorded session (".net") into a client role: the header restores
// the recorded role's host id, tick period and shared random state, and each
// message becomes due in the rhythm it was recorded in, shifted so that the
// first one plays at once.
//
// The file, little-endian throughout:
//   0     32  application name, zero-terminated ("KRT")
//   32    16  version text, zero-terminated ("4.00at")
//   48     4  int32 host id of the recorded role
//   52     8  double network tick period in seconds
//   60     4  int32 size of the random state: 2500
//   64  2500  the shared random state, raw
//   2564   8  double time of the first record
// then records: int32 length n, n message bytes, double time of the next
// record (absent after the last).
//
// Everything read is checked: a damaged record ends the playback where it
// stands, a header of another program or version is refused with a reason.
class NetPlayback : public QelBase {
public:
    static constexpr int NAME_SIZE = 32;
    static constexpr int VERSION_SIZE = 16;
    static constexpr int OFFSET_HOST_UID = 48;
    static constexpr int OFFSET_TICK_PERIOD = 52;
    static constexpr int OFFSET_RANDOM_SIZE = 60;
    static constexpr int OFFSET_RANDOM = 64;
    static constexpr int RANDOM_SIZE = 2500;
    static constexpr int OFFSET_FIRST_TIME = 2564;
    static constexpr int HEADER_SIZE = 2572;
    // No message is longer than a packet's default capacity.
    static constexpr int MAX_MESSAGE_LENGTH = 0x40000;
    // A recorded tick period outside (0, MAX_TICK_PERIOD] is not a role's.
    static constexpr double MAX_TICK_PERIOD = 10.0;
    // The longest wait between two records that a recording may ask for.
    static constexpr double MAX_RECORD_GAP = 3600.0;

    explicit NetPlayback(const std::string& path);
    ~NetPlayback() override;

    // Reads the header into the role's random state, host id and tick period.
    // False (and the playback stays finished) when there is no file or the
    // header is not a recording of this program; getError() says why.
    bool playbackHeader(NetRandom* random, int32_t& hostUID, double& tickPeriod);
    bool playbackHeader(NetRandom* random, int32_t& hostUID, double& tickPeriod, double now);

    // The next message when it is due at engine time `now`; holding the
    // fast-forward key skips the wait. False when nothing is due or the
    // playback has ended.
    bool nextMessage(double now, bool bFastForward, std::vector<uint8_t>& message);
    // The same at the engine's time with the F11 key as the fast-forward key,
    // as a network packet ready for reading; null when nothing is due.
    std::unique_ptr<Packet> getNextPacket();
    static bool isFastForwardHeld();

    bool isFinished() const { return bFinished != 0; }
    const std::string& getError() const { return errorText; }
    double getNextRecordTime() const { return nextRecordTime; }

    uint8_t bFinished = 1;
    std::unique_ptr<DiskFile> playbackFile;
    double nextRecordTime = 0.0;
    double timeOffset = 0.0;

private:
    bool readExactly(void* to, int n);
    // Ends the playback because the file is damaged or cut off.
    void stop(const std::string& why);

    int32_t fileOffset = 0;
    bool bFirstPlayed = false;
    std::string errorText;
};

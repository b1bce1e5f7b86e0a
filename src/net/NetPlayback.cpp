#include "net/NetPlayback.h"
#include "engine/DiskFile.h"
#include "engine/ErrorManager.h"
#include "engine/KeyCode.h"
#include "engine/Packet.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "net/NetRandom.h"
#include <cmath>
#include <cstring>

namespace {
// A fixed-size text field must hold exactly the expected text and its zero.
bool fieldHolds(const char* field, int size, const char* expected)
{
    size_t n = std::strlen(expected);
    return n < static_cast<size_t>(size) && std::memcmp(field, expected, n + 1) == 0;
}

// The shared generator as the header stores it, raw.
NetRandom storedRandom(const uint8_t* header)
{
    NetRandom random;
    std::memcpy(static_cast<void*>(&random), header + NetPlayback::OFFSET_RANDOM, NetPlayback::RANDOM_SIZE);
    return random;
}

// A generator that gives 0 for ever once it renews its words: every bit the
// renewal reads (the top bit of the first word and all of the other words) is
// 0, and it is not about to seed itself. No seed makes such a state; only
// stored bytes can, and every loop that draws until a value differs would
// then run for ever.
bool isDegenerate(const NetRandom& random)
{
    if (random.index > static_cast<uint32_t>(NetRandom::N) || (random.state[0] & 0x80000000u))
        return false;
    for (int i = 1; i < NetRandom::N; ++i)
        if (random.state[i] != 0)
            return false;
    return true;
}
}

NetPlayback::NetPlayback(const std::string& path)
{
    playbackFile = std::make_unique<DiskFile>(path, DiskFile::MODE_READ);
    if (!playbackFile->bOk) {
        playbackFile.reset();
        errorText = "the recording could not be opened";
    }
}

NetPlayback::~NetPlayback() = default;

bool NetPlayback::readExactly(void* to, int n)
{
    if (!playbackFile || n < 0 || n > playbackFile->size - fileOffset)
        return false;
    int got = playbackFile->read(to, n);
    if (got != n)
        return false;
    fileOffset += n;
    return true;
}

void NetPlayback::stop(const std::string& why)
{
    if (!bFinished)
        qelLog("NetPlayback::getNextPacket", "Playback ends at offset %d: %s", fileOffset, why.c_str());
    errorText = why;
    bFinished = 1;
}

bool NetPlayback::playbackHeader(NetRandom* random, int32_t& hostUID, double& tickPeriod)
{
    return playbackHeader(random, hostUID, tickPeriod, qel ? qel->getTime() : 0.0);
}

bool NetPlayback::playbackHeader(NetRandom* random, int32_t& hostUID, double& tickPeriod, double now)
{
    if (!playbackFile)
        return false;
    uint8_t header[HEADER_SIZE];
    if (!readExactly(header, HEADER_SIZE)) {
        errorText = "the recording is shorter than its header";
        return false;
    }
    const char* name = reinterpret_cast<const char*>(header);
    const char* version = reinterpret_cast<const char*>(header + NAME_SIZE);
    int32_t randomSize, uid;
    double period, firstTime;
    std::memcpy(&uid, header + OFFSET_HOST_UID, 4);
    std::memcpy(&period, header + OFFSET_TICK_PERIOD, 8);
    std::memcpy(&randomSize, header + OFFSET_RANDOM_SIZE, 4);
    std::memcpy(&firstTime, header + OFFSET_FIRST_TIME, 8);
    if (!fieldHolds(name, NAME_SIZE, PRODUCT_CODE))
        errorText = "the recording is not one of this program";
    else if (!fieldHolds(version, VERSION_SIZE, PRODUCT_VERSION))
        errorText = "the recording is of another version";
    else if (randomSize != RANDOM_SIZE)
        errorText = "the recording's random state has another size";
    else if (!(period > 0.0 && period <= MAX_TICK_PERIOD))
        errorText = "the recording's tick period is not valid";
    else if (!std::isfinite(firstTime))
        errorText = "the recording's first time is not valid";
    else if (isDegenerate(storedRandom(header)))
        errorText = "the recording's random state is degenerate";
    if (!errorText.empty()) {
        qelLog("NetPlayback::playbackHeader", "Refused: %s.", errorText.c_str());
        return false;
    }
    hostUID = uid;
    tickPeriod = period;
    if (random)
        *random = storedRandom(header);
    bFinished = 0;
    timeOffset = now - firstTime;
    nextRecordTime = now;
    return true;
}

bool NetPlayback::nextMessage(double now, bool bFastForward, std::vector<uint8_t>& message)
{
    if (!playbackFile || bFinished || (now < nextRecordTime && !bFastForward))
        return false;
    // Fast-forwarding also cuts short a wait that began before the key was held.
    if (now < nextRecordTime) {
        timeOffset -= nextRecordTime - now;
        nextRecordTime = now;
    }
    if (!bFirstPlayed) {
        // The rhythm starts where the first message plays, not where the
        // header was read: the rest follow it exactly as recorded.
        timeOffset += now - nextRecordTime;
        nextRecordTime = now;
        bFirstPlayed = true;
    }
    int32_t length = 0;
    if (!readExactly(&length, 4)) {
        stop("end of the recording");
        return false;
    }
    if (length < 0 || length > MAX_MESSAGE_LENGTH || length > playbackFile->size - fileOffset) {
        stop(formatString("a record of %d bytes", static_cast<int>(length)));
        return false;
    }
    message.resize(static_cast<size_t>(length));
    if (!readExactly(message.data(), length)) {
        stop("the record could not be read");
        return false;
    }
    double nextTime = 0.0;
    if (!readExactly(&nextTime, 8) || !std::isfinite(nextTime)) {
        stop("end of the recording");
        return true;
    }
    // No session waits an hour between two messages: a time further ahead is
    // damaged and would hold the playback for ever.
    double wait = nextTime + timeOffset - now;
    if (!std::isfinite(wait) || wait > MAX_RECORD_GAP) {
        stop("a record time out of range");
        return true;
    }
    nextRecordTime = nextTime + timeOffset;
    if (bFastForward) {
        timeOffset -= nextRecordTime - now;
        nextRecordTime = now;
    }
    return true;
}

bool NetPlayback::isFastForwardHeld() { return qel && qel->pQelInput && qel->pQelInput->isKeyDown(DIK_F11); }

std::unique_ptr<Packet> NetPlayback::getNextPacket()
{
    double now = qel ? qel->getTime() : 0.0;
    bool bFastForward = isFastForwardHeld();
    std::vector<uint8_t> message;
    if (!nextMessage(now, bFastForward, message))
        return nullptr;
    int length = static_cast<int>(message.size());
    auto packet = std::make_unique<Packet>(Packet::PACKET_NETWORK, length);
    packet->doBytes(message.data(), length);
    packet->rewindToRead();
    return packet;
}

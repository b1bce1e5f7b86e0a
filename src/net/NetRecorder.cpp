/*
 * Writes session recordings in the layout NetPlayback reads. writeHeader must come first and stops
 * just before the first record's time. Each recordMessage then writes a time, a length and the
 * bytes. Playback reads the time after each message as the next record's time, so the first call's
 * time completes the header.
 */
#include "net/NetRecorder.h"
#include "engine/DiskFile.h"
#include "engine/Packet.h"
#include "engine/Utilities.h"
#include "net/NetPlayback.h"
#include "net/NetRandom.h"
#include <cstring>

NetRecorder::NetRecorder(const std::string& path) : file(std::make_unique<DiskFile>(path, DiskFile::MODE_WRITE)) {}

NetRecorder::~NetRecorder() { close(); }

bool NetRecorder::isOpen() const { return file && file->bOk; }

// The header up to (not including) the first record's time; see NetPlayback.
bool NetRecorder::writeHeader(int32_t hostUID, double tickPeriod, const NetRandom& random)
{
    // Zero-filled, so the name and version texts end in the zero that playback compares, and the
    // unused bytes are zero.
    uint8_t header[NetPlayback::OFFSET_FIRST_TIME] = {};
    std::memcpy(header, PRODUCT_CODE, std::strlen(PRODUCT_CODE));
    std::memcpy(header + NetPlayback::NAME_SIZE, PRODUCT_VERSION, std::strlen(PRODUCT_VERSION));
    int32_t randomSize = NetPlayback::RANDOM_SIZE;
    std::memcpy(header + NetPlayback::OFFSET_HOST_UID, &hostUID, 4);
    std::memcpy(header + NetPlayback::OFFSET_TICK_PERIOD, &tickPeriod, 8);
    std::memcpy(header + NetPlayback::OFFSET_RANDOM_SIZE, &randomSize, 4);
    // The generator is copied raw; its size is fixed at 2500 bytes by a static_assert.
    std::memcpy(header + NetPlayback::OFFSET_RANDOM, &random, NetPlayback::RANDOM_SIZE);
    return isOpen() && file->write(header, sizeof header);
}

bool NetRecorder::recordMessage(double time, const uint8_t* data, int length)
{
    if (!isOpen() || length < 0)
        return false;
    int32_t n = length;
    // The time goes before the length, so it lands where playback expects the previous message's
    // next-record time.
    bool bOk = file->write(&time, 8) && file->write(&n, 4);
    // A zero-length message writes only its time and length.
    if (bOk && length > 0)
        bOk = file->write(data, length);
    return bOk;
}

bool NetRecorder::close()
{
    if (!file)
        return true;
    bool bOk = file->close();
    // Resetting the file makes a second close, such as the destructor's, return true without
    // closing again.
    file.reset();
    return bOk;
}

bool NetRecorder::recordNetPacket(const Packet& packet)
{
    // The packet's own time stamp becomes the record time.
    return recordMessage(packet.time, packet.getData(), packet.getLength());
}

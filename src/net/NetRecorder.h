#pragma once
#include <cstdint>
#include <memory>
#include <string>

class DiskFile;
class NetRandom;
class Packet;

// Writes a session recording in the format NetPlayback reads: the header up to
// the first record's time, then for every processed message its time, its
// length and its bytes. The times of consecutive records thus sit between
// their messages, which is the reader's layout.
class NetRecorder {
public:
    explicit NetRecorder(const std::string& path);
    ~NetRecorder();

    bool isOpen() const;
    bool writeHeader(int32_t hostUID, double tickPeriod, const NetRandom& random);
    // One record: the message's time, its length and (when above 0) its bytes.
    bool recordMessage(double time, const uint8_t* data, int length);
    // A processed message: its receive time, its length (the written length
    // while it is being written) and its bytes.
    bool recordNetPacket(const Packet& packet);
    // False when anything written could not be stored.
    bool close();

private:
    std::unique_ptr<DiskFile> file;
};

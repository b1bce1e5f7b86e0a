// Fuzz target for session recordings: the input is a whole ".net" file, played
// to its end. Built into the unit tests, where the
// seed corpus is replayed through it, and into the fuzzer (KRT_FUZZ_RECORDING).
#include "net/NetPlayback.h"
#include "net/NetRandom.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

int fuzzRecording(const uint8_t* data, size_t size)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("krt-fuzz-" + std::to_string(getpid()) + ".net")).string();
    if (FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    NetPlayback playback(path);
    NetRandom random;
    int32_t hostUID = 0;
    double period = 0.0;
    bool bPlaying = playback.playbackHeader(&random, hostUID, period, 0.0);
    if (bPlaying && !(period > 0.0 && period <= NetPlayback::MAX_TICK_PERIOD))
        std::abort();
    random.next();
    // A few ticks far apart, then ticks at the time the next record is due with
    // the fast-forward key held: each of those takes one record, so the playback
    // ends within as many ticks as the file can hold records.
    std::vector<uint8_t> message;
    size_t delivered = 0;
    const int lastTick = 8 + static_cast<int>(size / 4) + 2;
    for (int tick = 0; !playback.isFinished(); ++tick) {
        if (tick > lastTick)
            std::abort();
        bool bFastForward = tick >= 8;
        double now = bFastForward ? std::max(8e6 + tick, playback.getNextRecordTime()) : tick * 1e6;
        if (playback.nextMessage(now, bFastForward, message))
            delivered += message.size();
        if (delivered > size)
            std::abort();
    }
    std::remove(path.c_str());
    return 0;
}

#ifdef KRT_FUZZ_RECORDING
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzzRecording(data, size); }
#endif

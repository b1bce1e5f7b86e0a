// Fuzz target for session recordings: the input is a whole ".net" file, played
// to its end with a clock that jumps ahead. Built into the unit tests, where the
// seed corpus is replayed through it, and into the fuzzer (KRT_FUZZ_RECORDING).
#include "net/NetPlayback.h"
#include "net/NetRandom.h"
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
    std::vector<uint8_t> message;
    size_t delivered = 0;
    for (int tick = 0; !playback.isFinished(); ++tick) {
        double now = tick * 1e6;
        while (playback.nextMessage(now, tick % 2 == 1, message))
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

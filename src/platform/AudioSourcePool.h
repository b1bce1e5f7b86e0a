#pragma once
#include <vector>

// The output's voices (OpenAL sources), handed to channels while they play and
// taken back when they stop, so that many more channels can exist than the
// output has voices.
class AudioSourcePool {
public:
    ~AudioSourcePool();
    // A voice set to plain defaults, or 0 when the output has none left.
    unsigned acquire();
    void release(unsigned source);
    void clear();

private:
    std::vector<unsigned> all;
    std::vector<unsigned> idle;
};

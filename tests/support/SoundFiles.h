#pragma once
#include <cstdint>
#include <vector>

// Sound files made on the spot for tests: sine tones as 16-bit PCM WAVE files
// and as Ogg Vorbis files.
namespace SoundFiles {
// A WAVE file of a sine of the given frequency; stereo files carry the same
// tone on both sides.
std::vector<uint8_t> sineWav(double hz, double seconds, int rate, int channels = 1, double amplitude = 0.5,
                             int bits = 16);
// An Ogg Vorbis file of the same sine.
std::vector<uint8_t> sineOgg(double hz, double seconds, int rate, int channels = 1, double amplitude = 0.5);
}

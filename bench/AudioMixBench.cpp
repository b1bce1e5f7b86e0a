#include "platform/OpenALAudioBackend.h"
#include "support/SoundFiles.h"
#include <benchmark/benchmark.h>
#include <cmath>
#include <ctime>
#include <vector>

namespace {
double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}
}

// The output's cost of mixing 32 channels at once plus a music stream decoded
// from Ogg Vorbis as it plays: one iteration is one second of sound at the
// output rate given, rendered through the loopback device in frames of 1/60 s,
// each with the per-frame update. "cpu_pct" is the share of one core it took.
static void BM_Mix32ChannelsAndMusic(benchmark::State& state)
{
    const int rate = static_cast<int>(state.range(0));
    OpenALAudioBackend out(OpenALAudioBackend::Output::LOOPBACK);
    if (!out.init(-1, rate)) {
        state.SkipWithError("no loopback output");
        return;
    }
    std::vector<AudioHandle> channels;
    for (int i = 0; i < 32; ++i) {
        auto wav = SoundFiles::sineWav(220.0 + 37.0 * i, 2.0, 22050);
        AudioHandle sample = out.sampleLoad(wav.data(), wav.size(), 1, AudioFlags::LOOP);
        AudioHandle channel = out.sampleGetChannel(sample);
        out.channelSetAttribute(channel, AudioAttribute::FREQUENCY, 22050.0f * (0.8f + 0.02f * i));
        out.channelSetAttribute(channel, AudioAttribute::PAN, -1.0f + i / 16.0f);
        out.channelSetAttribute(channel, AudioAttribute::VOLUME, 0.03f);
        out.channelPlay(channel, false);
        channels.push_back(channel);
    }
    auto ogg = SoundFiles::sineOgg(440.0, 5.0, 44100, 2, 0.3);
    AudioHandle music = out.streamCreate(ogg.data(), ogg.size(), AudioFlags::LOOP);
    out.channelPlay(music, true);

    const int frame = rate / 60;
    std::vector<float> buffer(2 * static_cast<size_t>(frame));
    double cpu = 0.0;
    double audio = 0.0;
    int n = 0;
    for (auto _ : state) {
        double start = threadCpuSeconds();
        for (int f = 0; f < 60; ++f) {
            // Keep some volume slides running, as a game does.
            AudioHandle c = channels[static_cast<size_t>(n++ % 32)];
            out.channelSlideAttribute(c, AudioAttribute::VOLUME, (n % 2) ? 0.01f : 0.03f, 250);
            out.update(100);
            out.render(buffer.data(), frame);
        }
        cpu += threadCpuSeconds() - start;
        audio += 60.0 * frame / rate;
        benchmark::DoNotOptimize(buffer.data());
    }
    int sounding = 0;
    for (AudioHandle c : channels)
        sounding += out.channelIsActive(c) == AudioChannelState::PLAYING;
    sounding += out.channelIsActive(music) == AudioChannelState::PLAYING;
    if (sounding != 33)
        state.SkipWithError("not every channel was playing");
    state.counters["cpu_pct"] = cpu / audio * 100.0;
}
BENCHMARK(BM_Mix32ChannelsAndMusic)->Arg(22050)->Arg(44100)->Unit(benchmark::kMillisecond);

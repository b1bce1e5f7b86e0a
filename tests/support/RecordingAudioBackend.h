#pragma once
#include "platform/OpenALAudioBackend.h"
#include <functional>
#include <map>
#include <vector>

// The loopback output that also notes which sample each channel it hands out
// plays and every attribute set or slid on a channel, so that a test can tell
// where, how loud and how high the game played a sound.
class RecordingAudioBackend : public OpenALAudioBackend {
public:
    struct Change {
        AudioHandle channel;
        AudioHandle sample;
        AudioAttribute attribute;
        float value;
        // 0 for a value set at once.
        int milliseconds;
    };

    RecordingAudioBackend() : OpenALAudioBackend(Output::LOOPBACK) {}

    AudioHandle sampleGetChannel(AudioHandle sample) override;
    bool channelSetAttribute(AudioHandle channel, AudioAttribute attribute, float value) override;
    bool channelSlideAttribute(AudioHandle channel, AudioAttribute attribute, float value, int milliseconds) override;

    // The changes of that attribute on the channels of the sample, in order.
    std::vector<Change> changesOfSample(AudioHandle sample, AudioAttribute attribute) const;
    // The same on one channel.
    std::vector<Change> changesOfChannel(AudioHandle channel, AudioAttribute attribute) const;

    std::vector<Change> changes;

private:
    void note(AudioHandle channel, AudioAttribute attribute, float value, int milliseconds);
    std::vector<Change> changesWhere(const std::function<bool(const Change&)>& wanted) const;

    std::map<AudioHandle, AudioHandle> sampleOfChannel;
};

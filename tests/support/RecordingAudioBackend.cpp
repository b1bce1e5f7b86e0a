/*
 * Wraps the loopback OpenAL back end so that it logs audio changes: each channel it hands out is
 * mapped to its sample, and every set or slide of an attribute is appended to changes, with that
 * sample, before the base call runs. The queries filter this log by sample or by channel together
 * with an attribute, and keep the order of the log.
 */
#include "support/RecordingAudioBackend.h"
#include <algorithm>
#include <iterator>

AudioHandle RecordingAudioBackend::sampleGetChannel(AudioHandle sample)
{
    AudioHandle channel = OpenALAudioBackend::sampleGetChannel(sample);
    // When a channel handle is handed out again, it is mapped to the newest sample, so later
    // changes count toward that sample.
    sampleOfChannel[channel] = sample;
    return channel;
}

bool RecordingAudioBackend::channelSetAttribute(AudioHandle channel, AudioAttribute attribute, float value)
{
    // The change is logged even when the base call then fails.
    note(channel, attribute, value, 0);
    return OpenALAudioBackend::channelSetAttribute(channel, attribute, value);
}

bool RecordingAudioBackend::channelSlideAttribute(AudioHandle channel, AudioAttribute attribute, float value,
                                                  int milliseconds)
{
    note(channel, attribute, value, milliseconds);
    return OpenALAudioBackend::channelSlideAttribute(channel, attribute, value, milliseconds);
}

void RecordingAudioBackend::note(AudioHandle channel, AudioAttribute attribute, float value, int milliseconds)
{
    auto it = sampleOfChannel.find(channel);
    // A channel that did not come through sampleGetChannel is logged with sample 0.
    changes.push_back({channel, it == sampleOfChannel.end() ? 0 : it->second, attribute, value, milliseconds});
}

std::vector<RecordingAudioBackend::Change>
RecordingAudioBackend::changesWhere(const std::function<bool(const Change&)>& wanted) const
{
    std::vector<Change> found;
    std::copy_if(changes.begin(), changes.end(), std::back_inserter(found), wanted);
    return found;
}

std::vector<RecordingAudioBackend::Change> RecordingAudioBackend::changesOfSample(AudioHandle sample,
                                                                                 AudioAttribute attribute) const
{
    return changesWhere([&](const Change& c) { return c.sample == sample && c.attribute == attribute; });
}

std::vector<RecordingAudioBackend::Change> RecordingAudioBackend::changesOfChannel(AudioHandle channel,
                                                                                  AudioAttribute attribute) const
{
    return changesWhere([&](const Change& c) { return c.channel == channel && c.attribute == attribute; });
}

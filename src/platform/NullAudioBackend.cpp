/*
 * Implements the silent backend: device 0 is the no-sound output and devices 1 to n are the
 * entries of listedDevices. Each call stores its outcome in lastError for errorCode. init succeeds
 * only for device 0, so the audio service can try the other devices, see them fail and end up on
 * silence. Playback calls fail through fail, which reports INIT before init and HANDLE after it.
 */
#include "platform/NullAudioBackend.h"

bool NullAudioBackend::getDeviceInfo(int device, AudioDeviceInfo& info)
{
    // Device numbers run from 0 to listedDevices.size(), so with two listed devices 2 is valid and
    // maps to listedDevices[1].
    if (device < 0 || device > static_cast<int>(listedDevices.size())) {
        lastError = AudioError::DEVICE;
        return false;
    }
    info = AudioDeviceInfo();
    info.name = device == 0 ? "No sound" : listedDevices[device - 1];
    info.flags = AudioDeviceInfo::ENABLED;
    // INIT marks the device that init opened, until free.
    if (bInitialised && device == initialisedDevice)
        info.flags |= AudioDeviceInfo::INIT;
    lastError = AudioError::OK;
    return true;
}

bool NullAudioBackend::init(int device, int frequency)
{
    // Recorded before any check, so tests also see failed and repeated attempts.
    initAttempts.push_back(device);
    if (bInitialised) {
        lastError = AudioError::ALREADY;
        return false;
    }
    // -1 is in range but, like every nonzero number, fails below with realDeviceError.
    if (device < -1 || device > static_cast<int>(listedDevices.size())) {
        lastError = AudioError::DEVICE;
        return false;
    }
    if (device != 0) {
        lastError = realDeviceError;
        return false;
    }
    bInitialised = true;
    initialisedDevice = device;
    initialisedFrequency = frequency;
    lastError = AudioError::OK;
    return true;
}

void NullAudioBackend::free()
{
    bInitialised = false;
    lastError = AudioError::OK;
}

bool NullAudioBackend::getInfo(AudioOutputInfo& info)
{
    if (!bInitialised) {
        lastError = AudioError::INIT;
        return false;
    }
    info = AudioOutputInfo();
    lastError = AudioError::OK;
    return true;
}

bool NullAudioBackend::setPaused(bool b)
{
    if (!bInitialised) {
        lastError = AudioError::INIT;
        return false;
    }
    bPaused = b;
    lastError = AudioError::OK;
    return true;
}

bool NullAudioBackend::setGlobalVolume(AudioVolume which, int volume)
{
    // Volumes run from 0 to 10000; a value outside that is rejected and the stored one is kept.
    if (volume < 0 || volume > 10000) {
        lastError = AudioError::ILLPARAM;
        return false;
    }
    volumes[static_cast<int>(which)] = volume;
    lastError = AudioError::OK;
    return true;
}

int NullAudioBackend::getGlobalVolume(AudioVolume which) const { return volumes[static_cast<int>(which)]; }

AudioChannelState NullAudioBackend::channelIsActive(AudioHandle)
{
    // fail only sets the error code; the channel always reads as stopped.
    fail();
    return AudioChannelState::STOPPED;
}

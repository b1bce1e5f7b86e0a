#include "render/QelAudio.h"
#include "engine/ErrorManager.h"
#include "platform/AudioBackend.h"

QelAudio::QelAudio(AudioBackend& b) : backend(b)
{
    qelLog("QelAudio::QelAudio", "Starting... (%s output)", backend.backendName());
}

QelAudio::~QelAudio() = default;

void QelAudio::update() { backend.update(100); }

void QelAudio::onQELmodeChange(int oldMode, int newMode)
{
    if (oldMode == 3 && newMode == 2)
        backend.pause();
    else if (oldMode == 2 && newMode == 3)
        backend.resume();
}

double QelAudio::getCPU() const { return backend.cpuLoad(); }

#include "render/QelGraphics.h"
#include "engine/ErrorManager.h"
#include "platform/GraphicsDevice.h"

QelGraphics::QelGraphics(GraphicsDevice& d) : device(d)
{
    qelLog("QelGraphics::QelGraphics", "Starting... (%s device)", device.backendName());
}

QelGraphics::~QelGraphics() = default;

int32_t QelGraphics::testCooperativeLevel() { return device.testCooperativeLevel(); }

bool QelGraphics::restorePresentation() { return device.reset() >= 0; }

void QelGraphics::clear(uint32_t argb) { device.clear(argb); }

void QelGraphics::beginScene() { device.beginScene(); }

void QelGraphics::endScene() { device.endScene(); }

void QelGraphics::flip() { device.present(); }

bool QelGraphics::saveScreenshot(const std::string& name, Context*)
{
    qelLog("QelGraphics::saveScreenshot", "Screenshot '%s' not written: no image writer yet.", name.c_str());
    return false;
}

void QelGraphics::onQELmodeChange(int, int) {}

void QelGraphics::onFatalError(const std::string&) {}

/*
 * Network test setup: the engine started, the class table built and rand seeded, after which tests
 * step the engine clock and choose emulated or real local links.
 */
#include "support/NetFixture.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "net/QelNetwork.h"
#include <cstdlib>

void NetFixture::SetUp()
{
    EngineFixture::SetUp();
    startEngine();
    RuntimeClassManager::getInstance().buildClassArray();
    // Seed 1 makes every rand draw repeat from run to run.
    std::srand(1);
}

void NetFixture::advance(double dt)
{
    qel->timer.previousTime = qel->timer.lastTime;
    qel->timer.lastTime += dt;
}

void NetFixture::setEmulation(bool bOn) { qel->pQelNetwork->bEmulateLocalhost = bOn; }

#include "support/StartupFixture.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"

void TestGlobal::onPostLoad()
{
    if (pFirstScreen)
        contextManager->addContext(pFirstScreen);
}

void StartupFixture::TearDown()
{
    stopGlobal();
    EngineFixture::TearDown();
}

void StartupFixture::startGlobal()
{
    startEngine();
    Loader::loadStep = 0;
    global = new TestGlobal;
}

void StartupFixture::stopGlobal()
{
    delete global;
    global = nullptr;
}

/*
 * Pushes the first screen a test set, if any, once loading ends.
 */
#include "support/TestGlobal.h"
#include "engine/ContextManager.h"

void TestGlobal::onPostLoad()
{
    if (pFirstScreen)
        contextManager->addContext(pFirstScreen);
}

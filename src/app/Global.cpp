#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/QelRandom.h"

Global* global = nullptr;

Global::Global() = default;

Global::~Global()
{
    delete contextManager;
    contextManager = nullptr;
}

void Global::initPreLoader()
{
    qelLog("Global::initPreLoader", "Starting...");
    contextManager = new ContextManager;
}

uint32_t randomWord()
{
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i)
        word = (word << 8) | (static_cast<uint32_t>(qelRand()) & 0xFFu);
    return word;
}

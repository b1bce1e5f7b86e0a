#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"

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

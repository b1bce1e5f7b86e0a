#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/RuntimeClassManager.h"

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
    RuntimeClassManager* m = &RuntimeClassManager::getInstance();
    m->buildClassArray();
    for (const std::string& problem : m->problems)
        qelLog("Global::initPreLoader", "%s", problem.c_str());
    qelAssert(!m->bBadClasses, "!m->bBadClasses", "Global::initPreLoader");
    contextManager = new ContextManager;
}

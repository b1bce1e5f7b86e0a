#pragma once
#include <string>

class ContextManager;

// The application-wide object: settings, profiles, fonts, the context stack.
class Global {
public:
    Global();
    virtual ~Global();
    void initPreLoader();
    virtual void onPostLoad() {}

    ContextManager* contextManager = nullptr;
    std::string linkToOpen;
};

extern Global* global;

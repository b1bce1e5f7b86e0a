#pragma once
#include <cstdint>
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

// Four draws of the program's random generator, each keeping its low 8 bits,
// the first draw becoming the most significant byte.
uint32_t randomWord();

#pragma once
#include "app/ProfileManager.h"
#include "app/Settings.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <string>

class ContextManager;
class QelBase;

// The application-wide object: settings, profiles, fonts, the context stack and
// the root of every loaded resource. Always the game's subclass.
class Global {
public:
    Global();
    virtual ~Global();
    virtual void onPostLoad() = 0;

    void initPreLoader();
    void initPostLoader();
    void applySettings();

    Settings settings;
    ProfileManager profileManager;
    ContextManager* contextManager = nullptr;
    QelBase* resourceRoot = nullptr;
    std::string linkToOpen;
};

extern Global* global;

// Four draws of the program's random generator, each keeping its low 8 bits,
// the first draw becoming the most significant byte.
uint32_t randomWord();

// The value in decimal with the separator between groups of three digits; the
// one-argument form uses the current language's separator.
std::string formatThousands(int value, const std::string& separator);
std::string formatThousands(int value);
std::string getDataArchivePath();
Vector3 vectorFromAngle(float a);
Vector3 vectorFromYawPitch(float yaw, float pitch);
void yawPitchFromVector(float x, float y, float z, float* yaw, float* pitch);
// The signed shortest turn from a to b, in (-pi, pi].
float angleDifference(float a, float b);
// Where the ray from (x, y) in direction angle leaves the rectangle (left, top,
// right, bottom; y up); z is copied.
Vector3 rayToRectEdge(float x, float y, float z, float angle, float left, float top, float right, float bottom);

#pragma once
#include "app/ProfileManager.h"
#include "app/Settings.h"
#include "engine/Vector3.h"
#include <cstdint>
#include <memory>
#include <string>

class Context;
class ContextManager;
class ContextPlain;
class FontQuad;
class GUIthemeMinimal;
class GUIthemeStandard;
class GlobalStackServices;
class QelBase;
class ContextNetManager;
class FrontEndScreens;

// The application-wide object: settings, profiles, fonts, the context stack, the
// front end's shared screens and style tables, and the root that owns every
// loaded resource. Always the game's subclass.
class Global {
public:
    // Settings (defaults, then the file), then profiles (the file).
    Global();
    // Screens, themes, contexts and resources, then the profiles are saved and
    // last the settings.
    virtual ~Global();
    // The game pushes its first screen.
    virtual void onPostLoad() = 0;

    // Just enough to show the loading screen, which then runs the catalogue.
    void initPreLoader();
    // The first screens, called by the catalogue's last step.
    void initPostLoader();
    // Pushes the settings into the engine's services.
    void applySettings();

    Settings settings;
    ProfileManager profileManager;
    // Set by the catalogue's font steps; owned by the resource root.
    FontQuad* fontTiny = nullptr;
    FontQuad* fontSmall = nullptr;
    FontQuad* fontSmallOutline = nullptr;
    FontQuad* fontMedium = nullptr;
    FontQuad* fontLarge = nullptr;
    ContextManager* contextManager = nullptr;
    // Drawn under the menu screens and the intro; never on the stack itself.
    Context* menuBackground = nullptr;
    // Drawn over the menu screens.
    ContextPlain* menuTopLayer = nullptr;
    GUIthemeStandard* themeStandard = nullptr;
    GUIthemeMinimal* themeMinimal = nullptr;
    QelBase* resourceRoot = nullptr;
    // A file or web address to open once the program has closed.
    std::string linkToOpen;
    // The session manager while a game is set up or played: it enters itself
    // when it is made and leaves when it is deleted.
    ContextNetManager* netManager = nullptr;
    // Where start-up gets the front end's screens; the front end installs its own.
    std::unique_ptr<FrontEndScreens> pFrontEndScreens;
    // The mouse pointer, ring effect, fire keys and frame-rate display of the
    // context stack.
    std::unique_ptr<GlobalStackServices> pStackServices;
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
// The output rate of an audio quality setting: 0 -> 11025, 1 -> 22050, 2 -> 44100 Hz.
int audioQualityFrequency(int audioQuality);
struct DisplaySize {
    int width;
    int height;
};
// The display size of a video mode: 320x240, 640x480, 800x600, 1024x768, or
// (mode 4) the desktop's.
DisplaySize videoModeSize(int videoMode, int desktopWidth, int desktopHeight);
// A volume setting 0 .. 24 as an output volume 0 .. 10000.
int volumeSettingToOutput(int setting);
Vector3 vectorFromAngle(float a);
Vector3 vectorFromYawPitch(float yaw, float pitch);
void yawPitchFromVector(float x, float y, float z, float* yaw, float* pitch);
// The signed shortest turn from a to b, in (-pi, pi].
float angleDifference(float a, float b);
// Where the ray from (x, y) in direction angle leaves the rectangle (left, top,
// right, bottom; y up); z is copied.
Vector3 rayToRectEdge(float x, float y, float z, float angle, float left, float top, float right, float bottom);

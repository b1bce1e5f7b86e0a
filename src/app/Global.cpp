/*
 * Holds the game-wide Global object and its start-up. initPreLoader builds the runtime class
 * table, opens the data archive, loads the preloaded textures and starts the context stack with
 * the Loader. initPostLoader builds the themes from fontSmall and fontTiny, then queues the
 * front-end screens, at most one user-folder notice and the display test. applySettings pushes the
 * stored settings into the engine's timer, audio, graphics and input. The free helpers convert
 * settings to engine values, group digits, and do angle and vector math in radians.
 */
#include "app/Global.h"
#include "app/Catalogue.h"
#include "app/GlobalStackServices.h"
#include "app/Loader.h"
#include "app/FrontEndScreens.h"
#include "engine/Console.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelBase.h"
#include "engine/QelRandom.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Utilities.h"
#include "engine/QelInput.h"
#include "engine/TimeKeeper.h"
#include "menus/ContextPlain.h"
#include "menus/GUIthemeMinimal.h"
#include "menus/GUIthemeStandard.h"
#include "render/ContextAutoConfigure.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "render/Texture.h"
#include "engine/FileManager.h"
#include "engine/OutsideText.h"
#include "engine/UserFolder.h"
#include "text/Language.h"
#include <algorithm>
#include <cmath>

Global* global = nullptr;

namespace {
constexpr float PI = 3.14159265358979f;
constexpr float TWO_PI = 2.0f * PI;
constexpr const char* UNSAVED_TITLE = "Nothing will be saved";
constexpr const char* UNSAVED_TEXT = "The folder for your settings, profiles and saved games|could not be made:|%s|"
                                     "%s.|You can play, but your progress will not be saved.";
constexpr const char* DISPLACED_TITLE = "Your progress is kept elsewhere";
constexpr const char* DISPLACED_TEXT = "The folder for your settings, profiles and saved games|is not used:|%s|"
                                       "%s.|They are kept in this folder instead:|%s";

// The folders' paths come from the environment: their control bytes are left
// out, so that they cannot change the look of the rest of the text.
std::string shownFolder(const std::string& folder) { return OutsideText::stripped(folder, folder.size()); }

std::string unsavedNoticeText()
{
    // An empty reason is shown as "Reason unknown", so the sentence never ends in a bare full
    // stop.
    std::string reason = missingUserFolderReason();
    return formatString(UNSAVED_TEXT, shownFolder(missingUserFolder()).c_str(),
                        reason.empty() ? "Reason unknown" : shownFolder(reason).c_str());
}

std::string displacedNoticeText()
{
    return formatString(DISPLACED_TEXT, shownFolder(displacedUserFolder()).c_str(),
                        shownFolder(displacedUserFolderReason()).c_str(), shownFolder(userFolderInUse()).c_str());
}
}

// A default FrontEndScreens is always installed, so initPostLoader can call it without a null
// check; the screens it lacks come back null.
Global::Global()
    : pFrontEndScreens(std::make_unique<FrontEndScreens>()), pStackServices(std::make_unique<GlobalStackServices>())
{
}

namespace {
template <class T> void deleteAndClear(T*& p)
{
    delete p;
    p = nullptr;
}
}

Global::~Global()
{
    deleteAndClear(menuBackground);
    deleteAndClear(menuTopLayer);
    deleteAndClear(themeStandard);
    deleteAndClear(themeMinimal);
    deleteAndClear(contextManager);
    deleteAndClear(resourceRoot);
    linkToOpen.clear();
    // The members go last: the profiles are saved first, then the settings.
}

void Global::initPreLoader()
{
    RuntimeClassManager* m = &RuntimeClassManager::getInstance();
    m->buildClassArray();
    for (const std::string& problem : m->problems)
        qelLog("Global::initPreLoader", "%s", problem.c_str());
    // Each problem is logged before the assertion, so a failed start shows what was wrong.
    qelAssert(!m->bBadClasses, "!m->bBadClasses", "Global::initPreLoader", ErrorPlace{"Global", 91});
    if (!qel->bDebugLocked)
        for (size_t i = 0; i < m->classArray.size(); ++i)
            qel->pConsole->printf("%d (%08x): %s", static_cast<int>(i), m->classArray[i]->id, m->classArray[i]->name);
    resourceRoot = new QelBase;
    // The archive is opened before the preloaded textures are read.
    qel->pFileManager->useWad(getDataArchivePath());
    for (const CatalogueTexture& t : Catalogue::preloadedTextures())
        Loader::addTexture(t.name, new Texture(t.file, static_cast<int>(t.flags)));
    contextManager = new ContextManager;
    // The services are set before the first context is added.
    contextManager->setServices(pStackServices.get());
    contextManager->addContext(new Loader);
}

void Global::initPostLoader()
{
    themeStandard = new GUIthemeStandard(fontSmall);
    themeMinimal = new GUIthemeMinimal(fontTiny);
    menuBackground = pFrontEndScreens->createMenuBackground();
    menuTopLayer = new ContextPlain;
    onPostLoad();
    // The intro closes on any key, deletes itself when done and is drawn over menuBackground,
    // which may be null.
    if (Context* intro = pFrontEndScreens->createIntro()) {
        intro->bDeleteWhenDone = true;
        intro->bAnyKeyCloses = true;
        intro->bShowMousePointer = false;
        intro->pUnderLayer = menuBackground;
        contextManager->addContext(intro);
    }
    if (Context* splash = pFrontEndScreens->createSplash())
        contextManager->addContext(splash);
    // A player who could lose every bit of progress, or whose progress is
    // kept in another folder than the settings name, learns it on the first
    // screen after the display test, and may play on.
    Context* notice = nullptr;
    // A missing folder takes precedence over a displaced one, so at most one notice is queued.
    if (!missingUserFolder().empty())
        notice = pFrontEndScreens->createNotice(UNSAVED_TITLE, unsavedNoticeText());
    else if (!displacedUserFolder().empty())
        notice = pFrontEndScreens->createNotice(DISPLACED_TITLE, displacedNoticeText());
    if (notice)
        contextManager->addContext(notice);
    contextManager->addContext(new ContextAutoConfigure);
    qelLog("Global::initPostLoader", "Global initialization complete at t=%.3lf sec.", qel->pTimeKeeper->getTime());
}

void Global::applySettings()
{
    QelTimer& timer = qel->timer;
    // Both times are set to now, so the time spent before the settings changed is not measured as
    // one long frame; maxFps 60 gives a period of about 0.0167 s.
    timer.lastTime = timer.previousTime = qel->pTimeKeeper->getTime();
    timer.period = 1.0 / settings.maxFps;
    QelAudio& audio = *qel->pQelAudio;
    audio.frequency = audioQualityFrequency(settings.audioQuality);
    audio.backend.setGlobalVolume(AudioVolume::SAMPLE, volumeSettingToOutput(settings.soundVolume));
    // One music level drives both the MUSIC and the STREAM volume.
    int music = volumeSettingToOutput(settings.musicVolume);
    audio.backend.setGlobalVolume(AudioVolume::MUSIC, music);
    audio.backend.setGlobalVolume(AudioVolume::STREAM, music);
    QelGraphics& graphics = *qel->pQelGraphics;
    DisplaySize size = videoModeSize(settings.videoMode, graphics.desktopWidth, graphics.desktopHeight);
    graphics.changePresentationParameters(size.width, size.height, settings.bFullScreen != 0,
                                          settings.bBilinearFilter != 0, settings.bUseVSync != 0);
    // Shadows need a working alpha operation and a detail level of at least 1.
    graphics.bAllowShadows = !graphics.bBrokenAlphaOp && settings.detailLevel >= 1;
    // Sensitivity 0 gives a scale of 0.5, 2 gives 1.0 and 6 gives 2.0.
    qel->pQelInput->mouseScale = static_cast<float>(settings.sensitivity) / 4.0f + 0.5f;
}

DisplaySize videoModeSize(int videoMode, int desktopWidth, int desktopHeight)
{
    static constexpr DisplaySize MODES[4] = {{320, 240}, {640, 480}, {800, 600}, {1024, 768}};
    // Modes 0 to 3 are fixed sizes; any other value, such as 4 or -1, takes the desktop size.
    if (videoMode >= 0 && videoMode < 4)
        return MODES[videoMode];
    return DisplaySize{desktopWidth, desktopHeight};
}

int audioQualityFrequency(int audioQuality)
{
    static constexpr int RATES[3] = {11025, 22050, 44100};
    // Out-of-range qualities are clamped: 5 gives 44100 and -1 gives 11025.
    return RATES[std::clamp(audioQuality, 0, 2)];
}

// The fraction is taken in single precision before the scaling, then truncated.
int volumeSettingToOutput(int setting) { return static_cast<int>(static_cast<float>(setting) / 24.0f * 10000.0f); }

uint32_t randomWord()
{
    uint32_t word = 0;
    // The low byte of each of four qelRand calls is taken; the first call ends up as the top byte.
    for (int i = 0; i < 4; ++i)
        word = (word << 8) | (static_cast<uint32_t>(qelRand()) & 0xFFu);
    return word;
}

// The digits are grouped without the sign, so that a negative number of 3, 6
// or 9 digits gets no separator after its minus.
std::string formatThousands(int value, const std::string& separator)
{
    // Widening before negating keeps the most negative int representable.
    long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
    std::string digits = formatString("%lld", magnitude);
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes before each digit with a multiple of three digits after it: for
        // "1234567" it lands before '2' and before '5', giving "1,234,567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
    return value < 0 ? "-" + text : text;
}

std::string formatThousands(int value)
{
    // The separator comes from the current language's text table.
    return formatThousands(value, qel->pLanguage->text(Language::TEXT_THOUSANDSEPARATOR));
}

std::string getDataArchivePath() { return std::string("./") + getProductCode() + ".dat"; }

// Angle 0 points along +x, and the angle grows towards +y.
Vector3 vectorFromAngle(float a) { return Vector3{std::cos(a), std::sin(a), 0.0f}; }

Vector3 vectorFromYawPitch(float yaw, float pitch)
{
    // (0, 0, -1) turned by pitch about the x axis, then by -yaw about the y axis.
    float y = std::sin(pitch);
    float zPitched = -std::cos(pitch);
    float turn = -yaw;
    // Yaw 0 and pitch 0 give (0, 0, -1); yaw PI/2 gives (1, 0, 0).
    return Vector3{zPitched * std::sin(turn), y, zPitched * std::cos(turn)};
}

void yawPitchFromVector(float x, float y, float z, float* yaw, float* pitch)
{
    // The yaw is wrapped into (-PI, PI] and inverts vectorFromYawPitch: (0, 0, -1) gives yaw 0 and
    // (1, 0, 0) gives PI/2. The pitch needs a unit vector, since asin only takes y in [-1, 1].
    float a = std::atan2(z, x) + PI / 2.0f;
    if (a > PI)
        a -= TWO_PI;
    else if (a <= -PI)
        a += TWO_PI;
    *yaw = a;
    *pitch = std::asin(y);
}

float angleDifference(float a, float b)
{
    auto wrap = [](float v) {
        while (v < 0.0f)
            v += TWO_PI;
        while (v >= TWO_PI)
            v -= TWO_PI;
        return v;
    };
    // Both angles are brought into [0, 2PI); the result is the signed turn from a to b, and its
    // size is at most PI. For example, a 0.1 and b 6.2 give about -0.183.
    a = wrap(a);
    b = wrap(b);
    if (a == b)
        return 0.0f;
    if (b > a)
        return b - a < PI ? b - a : b - (a + TWO_PI);
    return a - b < PI ? b - a : (b + TWO_PI) - a;
}

Vector3 rayToRectEdge(float x, float y, float z, float angle, float left, float top, float right, float bottom)
{
    while (angle > PI)
        angle -= TWO_PI;
    while (angle < -PI)
        angle += TWO_PI;
    // With the point inside a rectangle whose top is above its bottom, the four corner directions
    // split the circle into the ray's exit sides; the last branch is the left side, around PI.
    // From (0, 0) in a square of half-size 10, angle 0 gives (10, 0) and PI/2 gives (0, 10).
    float toTopRight = std::atan2(top - y, right - x);
    float toTopLeft = std::atan2(top - y, left - x);
    float toBottomLeft = std::atan2(bottom - y, left - x);
    float toBottomRight = std::atan2(bottom - y, right - x);
    float t;
    if (angle >= toBottomRight && angle <= toTopRight)
        t = (right - x) / std::cos(angle);
    else if (angle > toTopRight && angle <= toTopLeft)
        t = (top - y) / std::sin(angle);
    else if (angle >= toBottomLeft && angle < toBottomRight)
        t = (bottom - y) / std::sin(angle);
    else
        t = (left - x) / std::cos(angle);
    t = std::fabs(t);
    return Vector3{x + std::cos(angle) * t, y + std::sin(angle) * t, z};
}

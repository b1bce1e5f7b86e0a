#pragma once
#include "engine/BasicLink.h"
#include "engine/QelTimer.h"
#include "engine/RuntimeClassRecord.h"
#include "platform/AudioBackend.h"
#include "platform/Clock.h"
#include "platform/GraphicsDevice.h"
#include "platform/InputBackend.h"
#include <cstdint>
#include <memory>
#include <string>

class Console;
class Context;
class ErrorManager;
class FileManager;
class FontGDI;
class Language;
class Logger;
class MemoryIniFile;
class MouseDispatcher;
class PlatformWindow;
class QelAudio;
class QelGraphics;
class QelInput;
class QelNetwork;
class ResourceManager;
class TimeKeeper;

// What the engine runs on: the window, the clock and the device back ends.
struct QelPlatform {
    PlatformWindow* window = nullptr;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<GraphicsDevice> graphicsDevice;
    std::unique_ptr<AudioBackend> audioBackend;
    // Null: the input service reads idle scripted devices.
    std::unique_ptr<InputBackend> inputBackend;
    bool bHeadless = false;
    double fixedFrameTime = 0.0;

    // The back ends a run asks for: null devices and, with a fixed frame time, a
    // virtual clock when headless (the OpenGL device there too with
    // bHeadlessGL); the real ones otherwise.
    static QelPlatform forRun(PlatformWindow* window, bool bHeadless, double fixedFrameTime, bool bHeadlessGL = false);
};

// The engine object: builds, owns and shuts down every engine service.
class Qel {
public:
    enum { MODE_FROZEN = 1, MODE_PAUSED = 2, MODE_OK = 3 };
    static constexpr int DEBUG_ACCESS_CODE_DEFAULT = 73806;

    explicit Qel(QelPlatform platform);
    virtual ~Qel();
    virtual const RuntimeClassRecord* getClass() const;

    bool frame(Context* root);
    void changeQELmode(int mode);
    double getTime() const { return timer.lastTime; }
    double getDelta() const;
    void dumpSystemInfo();

    static std::string getStaticConfigPath();
    static std::string getUserConfigPath();

    static const RuntimeClassRecord classRecord;

    QelPlatform platform;
    std::unique_ptr<Logger> pLogger;
    std::unique_ptr<ErrorManager> pErrorManager;
    std::unique_ptr<QelInput> pQelInput;
    std::unique_ptr<QelGraphics> pQelGraphics;
    std::unique_ptr<QelAudio> pQelAudio;
    std::unique_ptr<QelNetwork> pQelNetwork;
    std::unique_ptr<FileManager> pFileManager;
    std::unique_ptr<ResourceManager> pResourceManager;
    TimeKeeper* pTimeKeeper = nullptr;
    std::unique_ptr<Console> pConsole;
    QelTimer timer;
    std::unique_ptr<FontGDI> pFontGDI;
    std::unique_ptr<MouseDispatcher> pMouseDispatcher;
    std::unique_ptr<Language> pLanguage;
    std::unique_ptr<MemoryIniFile> pUserConfig;
    bool bDebugLocked = false;
    int debugLevel = 0;
    std::string osName = "unknown";
    int defaultLanguage = -1;
    bool bTickWhilePaused = false;
    double maxFrameDuration = 0.5;
    double frameRate = 0.0;
    double unpacedFrameRate = 0.0;
    bool bShutdown = false;
    bool bMultilanguage = false;
    int singleLanguage = 0;
    bool bHoliday = false;
    int ditherDepth = 0;
    double hardwareMouseScaling = 1.0;
    bool bFocus = true;
    bool bPresentationChanged = false;
    int frameCount = 0;
    int statRenderablesTested = 0;
    int statRenderablesDrawn = 0;
    int statVertices = 0;
    int statTexturesUsed = 0;
    int statTexturePixels = 0;
    int statCollisions = 0;
    int statVertexBufferWrites = 0;
    int statVisualUpdates = 0;
    int statInverseTransforms = 0;
    int frameRateHistory[512] = {};
    BasicLink objectList;
    double lastFrameEnd = 0.0;
    double totalBusyTime = 0.0;
    Context* currentContext = nullptr;
    int qelMode = MODE_OK;
    // The code "debugCode" must match to unlock the debug features.
    int debugAccessCode = DEBUG_ACCESS_CODE_DEFAULT;

private:
    void readUserKeys();
    void readStaticConfig();
    void buildServices();
    bool handleMode();
    void takeScreenshot(Context* root);
    void drawDiagnostics();
    void resetStatistics();

    double stamps[9] = {};
    double previousStamps[9] = {};
};

extern Qel* qel;

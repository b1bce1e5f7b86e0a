/*
 * Builds and runs the engine object. QelPlatform::forRun picks the clock and device back ends, and
 * Qel's constructor takes them over, reads the user and static configuration files and creates the
 * services in a fixed order; the destructor releases them in reverse and saves the user file. Each
 * frame call first lets handleMode move between the FROZEN, PAUSED and OK modes by device state
 * and focus, then ticks, renders, presents and paces one frame. Mode changes reach audio, graphics
 * and every object in objectList one step at a time.
 */
#include "engine/Qel.h"
#include "engine/Console.h"
#include "engine/Context.h"
#include "engine/ErrorManager.h"
#include "engine/FileManager.h"
#include "engine/Logger.h"
#include "engine/MemoryIniFile.h"
#include "engine/MouseDispatcher.h"
#include "engine/QelInput.h"
#include "engine/QelRandom.h"
#include "engine/RegisteredClass.h"
#include "engine/ResourceManager.h"
#include "engine/TimeKeeper.h"
#include "engine/Utilities.h"
#include "engine/UserFolder.h"
#include "net/QelNetwork.h"
#include "platform/AudioBackend.h"
#include "platform/GlGraphicsDevice.h"
#include "platform/GraphicsDevice.h"
#include "platform/NullAudioBackend.h"
#include "platform/NullGraphicsDevice.h"
#include "platform/OpenALAudioBackend.h"
#include "platform/PlatformWindow.h"
#include "platform/SdlInputBackend.h"
#include "platform/RealClock.h"
#include "platform/SystemInfo.h"
#include "platform/VirtualClock.h"
#include "render/FontGDI.h"
#include "render/QelAudio.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include <algorithm>
#include <ctime>
#include <map>
#include <vector>

// Set by Qel's constructor and cleared by its destructor only while it still points at that
// engine; QelBase's constructor joins objectList through it.
Qel* qel = nullptr;

const RuntimeClassRecord Qel::classRecord = registeredClassWithoutFactory<Qel>("Qel");

const RuntimeClassRecord* Qel::getClass() const { return &classRecord; }

// The frame time picks the clock and headless picks the devices, each on its own. Example:
// forRun(w, true, 1.0/60) gives a VirtualClock, NullGraphicsDevice and NullAudioBackend with no
// input back end; forRun(w, false, 0) gives a RealClock, the OpenGL device, OpenAL and SDL input.
QelPlatform QelPlatform::forRun(PlatformWindow* window, bool bHeadless, double fixedFrameTime, bool bHeadlessGL)
{
    QelPlatform p;
    p.window = window;
    p.bHeadless = bHeadless;
    p.fixedFrameTime = fixedFrameTime;
    if (fixedFrameTime > 0.0)
        p.clock = std::make_unique<VirtualClock>();
    else
        p.clock = std::make_unique<RealClock>();
    if (bHeadless && !bHeadlessGL)
        p.graphicsDevice = std::make_unique<NullGraphicsDevice>();
    else
        p.graphicsDevice = std::make_unique<GlGraphicsDevice>(window);
    if (bHeadless)
        p.audioBackend = std::make_unique<NullAudioBackend>();
    else
        p.audioBackend = std::make_unique<OpenALAudioBackend>();
    if (!bHeadless && window)
        p.inputBackend = std::make_unique<SdlInputBackend>(window->handle());
    return p;
}

std::string Qel::getStaticConfigPath() { return std::string("./") + PRODUCT_CODE + ".cfg.static"; }

std::string Qel::getUserConfigPath() { return getUserDataPath() + PRODUCT_CODE + ".cfg"; }

// Order matters: qel is set first so objects built from here on join objectList, the logger exists
// before the first qelLog, and the file manager and user file exist before readUserKeys, which
// buildServices and readStaticConfig follow.
Qel::Qel(QelPlatform p) : platform(std::move(p))
{
    const char* F = "Qel::Qel";
    qel = this;
    qelSrand(platform.clock->milliseconds());
    Clock* clock = platform.clock.get();
    // The logger holds a raw clock pointer; platform owns the clock and outlives the logger, since
    // the destructor body resets pLogger before members are destroyed.
    pLogger = std::make_unique<Logger>([clock] { return clock->milliseconds(); });
    qelLog(F, "%s %s engine starting.", PRODUCT_TITLE, PRODUCT_VERSION);
    qelLog(F, "Version: QelXX build %s %s", __TIME__, __DATE__);
    dumpSystemInfo();
    pErrorManager = std::make_unique<ErrorManager>();
    pTimeKeeper = new TimeKeeper(*platform.clock);
    timer.fixedFrameTime = platform.fixedFrameTime;
    pFileManager = std::make_unique<FileManager>();
    pUserConfig = MemoryIniFile::loadUserFile(getUserConfigPath());
    if (!missingUserFolder().empty())
        qelLog(F, "WARNING: the user folder '%s' could not be made (%s): configuration, settings, high scores and "
                  "profiles cannot be saved.", missingUserFolder().c_str(), missingUserFolderReason().c_str());
    if (!displacedUserFolder().empty())
        qelLog(F, "WARNING: the user folder '%s' is not used (%s): configuration, settings, high scores and "
                  "profiles are kept in '%s'.", displacedUserFolder().c_str(), displacedUserFolderReason().c_str(),
               userFolderInUse().c_str());
    readUserKeys();
    buildServices();
    timer.lastTime = timer.previousTime = pTimeKeeper->getTime();
    timer.period = 0.001;
    std::fill(std::begin(frameRateHistory), std::end(frameRateHistory), 0);
    readStaticConfig();
    qelLog(F, "Started.");
}

// Each missing key is first written with its default, so the saved user file lists every key.
// Debug features unlock only when debugCode equals debugAccessCode; with both defaults (1 against
// DEBUG_ACCESS_CODE_DEFAULT) the engine stays locked and debugLevel is forced to 0.
void Qel::readUserKeys()
{
    MemoryIniFile& cfg = *pUserConfig;
    const char* S = "Qel";
    if (!cfg.hasKey(S, "warning"))
        cfg.setString(S, "warning", "Do NOT modify this file unless you are explicitly instructed to do so!");
    cfg.getString(S, "warning");
    if (!cfg.hasKey(S, "debugLevel"))
        cfg.setInt(S, "debugLevel", 0);
    debugLevel = cfg.getInt(S, "debugLevel");
    if (!cfg.hasKey(S, "debugCode"))
        cfg.setInt(S, "debugCode", 1);
    int debugCode = cfg.getInt(S, "debugCode");
    // The access code is a setting of the static file (section "Qel", key
    // "debugAccessCode"); it keeps its default when the file does not name it.
    pFileManager->bForceDisk = true;
    // The static file is optional here; readStaticConfig verifies it later.
    if (pFileManager->exists(getStaticConfigPath())) {
        MemoryIniFile staticFile(getStaticConfigPath());
        if (staticFile.hasKey(S, "debugAccessCode"))
            debugAccessCode = staticFile.getInt(S, "debugAccessCode");
    }
    pFileManager->bForceDisk = false;
    bDebugLocked = debugCode != debugAccessCode;
    if (bDebugLocked)
        debugLevel = 0;
    if (!cfg.hasKey(S, "maxFrameDuration"))
        cfg.setDouble(S, "maxFrameDuration", 0.5);
    maxFrameDuration = cfg.getDouble(S, "maxFrameDuration");
    if (!cfg.hasKey(S, "defaultLanguage"))
        cfg.setInt(S, "defaultLanguage", -1);
    defaultLanguage = cfg.getInt(S, "defaultLanguage");
    if (!cfg.hasKey(S, "bTickWhilePaused"))
        cfg.setBool(S, "bTickWhilePaused", false);
    bTickWhilePaused = cfg.getBool(S, "bTickWhilePaused");
}

// Services are created in the opposite order to the destructor's resets; QelInput gets the input
// back end, which is null for headless or windowless runs.
void Qel::buildServices()
{
    pResourceManager = std::make_unique<ResourceManager>();
    pMouseDispatcher = std::make_unique<MouseDispatcher>();
    pQelInput = std::make_unique<QelInput>(platform.inputBackend.get());
    pQelGraphics = std::make_unique<QelGraphics>(*platform.graphicsDevice);
    pQelInput->resetPointer();
    pQelAudio = std::make_unique<QelAudio>(*platform.audioBackend);
    pFontGDI = std::make_unique<FontGDI>();
    pConsole = std::make_unique<Console>();
    pQelNetwork = std::make_unique<QelNetwork>();
    pLanguage = std::make_unique<Language>();
}

// bForceDisk stays on for the whole read, with verifyFile run first. A singleLanguage outside
// 0..LANGUAGE_MAX-1 falls back to 0: both -1 and LANGUAGE_MAX become 0.
void Qel::readStaticConfig()
{
    pFileManager->bForceDisk = true;
    pFileManager->verifyFile(getStaticConfigPath());
    {
        // The inner block closes the file before bForceDisk is cleared.
        MemoryIniFile staticFile(getStaticConfigPath());
        bMultilanguage = staticFile.getBool("Language", "bMultilanguage");
        singleLanguage = staticFile.getInt("Language", "singleLanguage");
        if (singleLanguage < 0 || singleLanguage >= Language::LANGUAGE_MAX)
            singleLanguage = 0;
        bHoliday = staticFile.getBool("Edition", "bHoliday");
        ditherDepth = staticFile.getInt("Graphics", "ditherDepth");
        hardwareMouseScaling = staticFile.getDouble("Input", "hardwareMouseScaling");
    }
    pFileManager->bForceDisk = false;
}

// bShutdown is set first so mode changes asked for during teardown are dropped. Services go in
// reverse of buildServices, then the user file (saved with the current defaultLanguage), file
// manager, TimeKeeper and error manager; the numbered log steps show how far shutdown got.
Qel::~Qel()
{
    const char* F = "Qel::~Qel";
    qelLog(F, "Initiating shutdown...");
    bShutdown = true;
    // Skips the average when no frame ticked, so there is no division by zero.
    if (frameCount > 0)
        qelLog(F, "Rendered %d frames, avg=%.1lfms.", frameCount, totalBusyTime * 1000.0 / frameCount);
    auto step = [F](int n) { qelLog(F, "%d...", n); };
    step(1);
    pLanguage.reset();
    step(2);
    pQelNetwork.reset();
    step(3);
    pConsole.reset();
    step(4);
    pFontGDI.reset();
    step(5);
    pQelAudio.reset();
    step(6);
    pQelGraphics.reset();
    step(7);
    pQelInput.reset();
    step(8);
    pMouseDispatcher.reset();
    step(9);
    pResourceManager.reset();
    step(10);
    pUserConfig->setInt("Qel", "defaultLanguage", defaultLanguage);
    pUserConfig->save();
    pUserConfig.reset();
    step(11);
    pFileManager.reset();
    step(12);
    delete pTimeKeeper;
    pTimeKeeper = nullptr;
    step(13);
    pErrorManager.reset();
    step(14);
    // Surviving objects are listed by class name only with debug unlocked.
    if (!bDebugLocked) {
        qelLog(F, "Objects still allocated (memory leaks?):");
        for (BasicLinkIterator it(&objectList, 0); !it.bDone; it.next()) {
            auto* node = static_cast<ObjectListNode*>(it.current);
            qelLog(F, "%s", node->target->getClass()->name);
        }
    }
    if (missingUserFolder().empty())
        qelLog(F, "Done. Clean exit.");
    else
        qelLog(F, "Done. Nothing was saved: the user folder '%s' could not be made.", missingUserFolder().c_str());
    pLogger.reset();
    // Objects still alive forget the list; they are not deleted here.
    while (BasicLink* node = objectList.firstChild)
        objectList.removeChild(node);
    if (qel == this)
        qel = nullptr;
}

// With debug unlocked, holding F11 speeds time five times and F10 slows it ten times, F11 winning
// when both are down: a 0.02 s delta becomes 0.1 or 0.002.
double Qel::getDelta() const
{
    double delta = timer.lastTime - timer.previousTime;
    if (!bDebugLocked && pQelInput) {
        if (pQelInput->isKeyDown(QelInput::KEY_F11))
            delta *= 5.0;
        else if (pQelInput->isKeyDown(QelInput::KEY_F10))
            delta /= 10.0;
    }
    return delta;
}

namespace {
// A process of the system report, with the processes it started below it.
struct ProcessEntry {
    SystemInfo::Process process;
    std::vector<std::unique_ptr<ProcessEntry>> children;

    // Depth-first search of this entry and everything below it; returns the first entry with that
    // pid, or null.
    ProcessEntry* find(int pid)
    {
        if (process.pid == pid)
            return this;
        for (auto& c : children)
            if (ProcessEntry* f = c->find(pid))
                return f;
        return nullptr;
    }

    // One line per entry after the "|_" mark; children are indented by "| " while a later sibling
    // follows and by two spaces after the last one.
    void dump(const std::string& prefix, bool bHasNext) const
    {
        qelLog("QelProcessEntry::dump", "%s%s %s", prefix.c_str(), "|_", process.exeName.c_str());
        std::string inner = prefix + (bHasNext ? "| " : "  ");
        for (size_t i = 0; i < children.size(); ++i)
            children[i]->dump(inner, i + 1 < children.size());
    }
};
}

// osName keeps "unknown" when the system gives no name, and memory sizes print in KB by shifting
// bytes right by 10, so 2097152 bytes prints 2048K. Processes may come in any order, so each new
// entry first gathers the root-level entries that name it as parent, then goes under its own
// parent if already in the tree, else under root.
void Qel::dumpSystemInfo()
{
    const char* F = "Qel::dumpSystemInfo";
    SystemInfo::OsVersion v = SystemInfo::osVersion();
    if (!v.name.empty())
        osName = v.name;
    qelLog(F, "Operating system version : %s", osName.c_str());
    qelLog(F, "dwMajorVersion: %08x", v.major);
    qelLog(F, "dwMinorVersion: %08x", v.minor);
    qelLog(F, "dwBuildNumber: %08x", v.build);
    qelLog(F, "szCSDVersion: %s", v.detail.c_str());
    SystemInfo::Memory m = SystemInfo::memory();
    qelLog(F, "Memory information:");
    qelLog(F, "dwMemoryLoad: %d", static_cast<int>(m.loadPercent));
    qelLog(F, "dwTotalPhys: %dK", static_cast<int>(m.totalPhys >> 10));
    qelLog(F, "dwAvailPhys: %dK", static_cast<int>(m.availPhys >> 10));
    qelLog(F, "dwTotalPageFile: %dK", static_cast<int>(m.totalSwap >> 10));
    qelLog(F, "dwAvailPageFile: %dK", static_cast<int>(m.availSwap >> 10));
    qelLog(F, "dwTotalVirtual: %dK", static_cast<int>(m.totalVirtual >> 10));
    qelLog(F, "dwAvailVirtual: %dK", static_cast<int>(m.availVirtual >> 10));
    std::vector<SystemInfo::Process> list;
    if (!SystemInfo::processes(list))
        return;
    qelLog(F, "Process tree:");
    ProcessEntry root;
    // Example: pid 5 (parent 3) comes first and lands under root; when pid 3 (parent 1) arrives, 5
    // moves under it, and 3 goes under root unless 1 is already there.
    for (const auto& proc : list) {
        auto entry = std::make_unique<ProcessEntry>();
        entry->process = proc;
        // Children listed before their parent move under it.
        auto& rootKids = root.children;
        for (auto it = rootKids.begin(); it != rootKids.end();) {
            if ((*it)->process.parentPid == proc.pid) {
                entry->children.push_back(std::move(*it));
                it = rootKids.erase(it);
            } else {
                ++it;
            }
        }
        ProcessEntry* parent = root.find(proc.parentPid);
        (parent ? parent : &root)->children.push_back(std::move(entry));
    }
    root.dump("", false);
}

// Modes move one step at a time, each step announced to audio, graphics and every listed object;
// going from OK (3) to FROZEN (1) makes two rounds, 3 to 2 and then 2 to 1. Null services are
// skipped.
void Qel::changeQELmode(int mode)
{
    const char* F = "Qel::changeQELmode";
    double t = pTimeKeeper ? pTimeKeeper->getTime() : 0.0;
    qelLog(F, "Change request from %d to %d (t=%.3lf).", qelMode, mode, t);
    if (bShutdown) {
        qelLog(F, "Shutdown in progress -- ignoring.");
        return;
    }
    while (qelMode != mode) {
        int oldMode = qelMode;
        qelMode += mode > qelMode ? 1 : -1;
        qelLog(F, "Changing mode from %d to %d.", oldMode, qelMode);
        if (pQelAudio)
            pQelAudio->onQELmodeChange(oldMode, qelMode);
        if (pQelGraphics)
            pQelGraphics->onQELmodeChange(oldMode, qelMode);
        qelLog(F, "Notifying %d objects.", objectList.countChildren());
        for (BasicLinkIterator it(&objectList, 0); !it.bDone; it.next())
            static_cast<ObjectListNode*>(it.current)->target->onQELmodeChange(oldMode, qelMode);
    }
    qelLog(F, "Mode change complete.");
}

// Returns true only when the frame should go on: in OK with a working device and focus, or in
// PAUSED with a working device and no focus. Any mode change returns false so the next frame
// starts in the new mode; recovery runs FROZEN to PAUSED, then PAUSED to OK once focus is back.
bool Qel::handleMode()
{
    const char* F = "Qel::frame";
    Clock& clock = *platform.clock;
    if (qelMode == MODE_OK) {
        int32_t r = pQelGraphics->testCooperativeLevel();
        if (r < 0) {
            qelLog(F, "OK dxDevice->TestCooperativeLevel() returned %s.", hresult2string(r).c_str());
            changeQELmode(MODE_FROZEN);
            return false;
        }
        if (!bFocus) {
            changeQELmode(MODE_PAUSED);
            return false;
        }
        return true;
    }
    if (qelMode == MODE_PAUSED) {
        int32_t r = pQelGraphics->testCooperativeLevel();
        if (r < 0) {
            qelLog(F, "PAUSED dxDevice->TestCooperativeLevel() returned %s.", hresult2string(r).c_str());
            changeQELmode(MODE_FROZEN);
            return false;
        }
        if (bFocus) {
            changeQELmode(MODE_OK);
            return false;
        }
        // Unless ticking while paused, a paused frame waits 500 ms, then frame draws without
        // ticking.
        if (!bTickWhilePaused)
            clock.sleepMs(500);
        return true;
    }
    // MODE_FROZEN
    if (!bFocus) {
        clock.sleepMs(100);
        return false;
    }
    int32_t r = pQelGraphics->testCooperativeLevel();
    // DEVICENOTRESET counts as restorable; any other failure stays FROZEN and retries after a
    // second.
    if (r >= 0 || r == DeviceResult::DEVICENOTRESET) {
        if (pQelGraphics->restorePresentation()) {
            changeQELmode(MODE_PAUSED);
        } else {
            qelLog(F, "restorePresentation() failed. Aborting...");
            clock.sleepMs(1000);
        }
        return false;
    }
    qelLog(F, "FROZEN dxDevice->TestCooperativeLevel() returned %s.", hresult2string(r).c_str());
    clock.sleepMs(1000);
    return false;
}

void Qel::resetStatistics()
{
    statRenderablesTested = statRenderablesDrawn = statVertices = statTexturesUsed = statTexturePixels = 0;
    statCollisions = statVertexBufferWrites = statVisualUpdates = statInverseTransforms = 0;
}

// Ticking runs in OK, or in PAUSED with bTickWhilePaused; otherwise the scene is still drawn and
// flipped while time stands still. stamps are taken in order: 1 and 2 at start, 3 after the tree
// tick, 4 after the console tick, 5 after the scene, 6 after the overlays, 7 after flip and 8
// after the timer wait; previousStamps keeps the last frame's set.
bool Qel::frame(Context* root)
{
    if (!handleMode())
        return false;
    bool bTicking = qelMode == MODE_OK || (qelMode == MODE_PAUSED && bTickWhilePaused);
    resetStatistics();
    double* t = stamps;
    if (bTicking) {
        std::copy(std::begin(stamps), std::end(stamps), std::begin(previousStamps));
        ++frameCount;
        pQelInput->poll();
        pQelAudio->update();
        t[1] = t[2] = pTimeKeeper->getTime();
        if (lastFrameEnd == 0.0)
            lastFrameEnd = t[2];
        if (root)
            root->tickAsLayer(0.0, 0.0);
        pMouseDispatcher->update(root);
        t[3] = pTimeKeeper->getTime();
        pConsole->tick(0.0, 0.0);
        t[4] = pTimeKeeper->getTime();
    }
    if (!bDebugLocked)
        pQelGraphics->clear(0xFFFF0000);
    pQelGraphics->beginScene();
    if (root)
        root->renderAsLayer();
    pQelGraphics->endScene();
    if (bTicking) {
        t[5] = pTimeKeeper->getTime();
        takeScreenshot(root);
        pConsole->render();
        // Both durations are floored at 0.00001 s, so the rates stay finite (at most 100000); work
        // of 0.004 s gives an unpaced rate of 250.
        double frameTime = std::max(t[5] - lastFrameEnd, 0.00001);
        double workTime = std::max(t[5] - t[2], 0.00001);
        lastFrameEnd = t[5];
        totalBusyTime += workTime;
        frameRate = 1.0 / frameTime;
        unpacedFrameRate = 1.0 / workTime;
        // A ring of 512 slots indexed by frame count.
        frameRateHistory[frameCount % 512] = static_cast<int>(unpacedFrameRate);
        drawDiagnostics();
        t[6] = pTimeKeeper->getTime();
    }
    pQelGraphics->flip();
    if (bTicking) {
        t[7] = pTimeKeeper->getTime();
        timer.wait(*platform.clock, *pTimeKeeper, false);
        t[8] = pTimeKeeper->getTime();
    }
    // A presentation change seen during the frame freezes the engine after this flip; the next
    // frame's handleMode then tries to restore the device.
    if (bPresentationChanged) {
        qelAssert(qelMode == MODE_OK, "qelMode==MODE_OK", "Qel::frame");
        changeQELmode(MODE_FROZEN);
        bPresentationChanged = false;
    }
    return true;
}

// F9 saves a capture, as TGA while right Shift is held and BMP otherwise, named from the user data
// path, product code, wall-clock timestamp and engine time to three decimals. frame calls it after
// endScene and before the console and diagnostics are drawn.
void Qel::takeScreenshot(Context* root)
{
    if (!pQelInput->wasKeyPressed(QelInput::KEY_F9))
        return;
    const char* extension = pQelInput->isKeyDown(QelInput::KEY_RSHIFT) ? "tga" : "bmp";
    std::string name = formatString("%s%s %s %.3lf.%s", getUserDataPath().c_str(), PRODUCT_CODE,
                                    formatTimestamp(static_cast<int64_t>(std::time(nullptr))).c_str(), getTime(),
                                    extension);
    pQelGraphics->saveScreenshot(name, root);
}

// Bit 1 of debugLevel prints the frame-rate line, bit 2 the timing, statistics and mouse lines,
// ten pixels apart; 3 shows both. frameCount is at least 1 here, since only ticking frames call
// this, after incrementing it.
void Qel::drawDiagnostics()
{
    const double* t = stamps;
    const double* p = previousStamps;
    if (debugLevel & 1) {
        pFontGDI->print(0, 0,
                        formatString("frame: fps=%.1lf(forced=%.1lf), avg=%.1lfms, accuracy=%.1lfms, audio=%.2lf%%",
                                     unpacedFrameRate, frameRate, totalBusyTime * 1000.0 / frameCount,
                                     timer.accuracy * 1000.0, pQelAudio->getCPU()));
    }
    if (debugLevel & 2) {
        auto ms = [](double d) { return static_cast<int>(d * 1000.0); };
        pFontGDI->print(0, 10, formatString("global clock: %.3lf , delta %.3lf", getTime(), getDelta()));
        // The hud, present and wait figures come from previousStamps because this frame's stamps 6
        // to 8 are not taken yet; misc spans from the previous wait's end to this frame's start.
        pFontGDI->print(0, 20,
                        formatString("tick(%2dms), console(%2dms), render(%2dms), hud(%2dms), present(%2dms), "
                                     "timerwait(%2dms), misc(%2dms)",
                                     ms(t[3] - t[2]), ms(t[4] - t[3]), ms(t[5] - t[4]), ms(p[6] - p[5]),
                                     ms(p[7] - p[6]), ms(p[8] - p[7]), ms(t[1] - p[8])));
        pFontGDI->print(0, 30,
                        formatString("%d/%d renderables, %d vertices, %d vbuffer writes, %d update visuals, "
                                     "%d invXforms, %d collisions",
                                     statRenderablesDrawn, statRenderablesTested, statVertices,
                                     statVertexBufferWrites, statVisualUpdates, statInverseTransforms,
                                     statCollisions));
        pFontGDI->print(0, 40, formatString("%d textures used (%dKpixels) ", statTexturesUsed, statTexturePixels / 1024));
        pFontGDI->print(0, 50, formatString("mouse: %lf,%lf,%lf", pQelInput->pointerX, pQelInput->pointerY,
                                            pQelInput->pointerZ));
    }
}

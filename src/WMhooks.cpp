/*
 * Runs the window shell. run takes the single-instance lock and opens the window, then loops: it
 * drains every pending window event and takes one frame with doFrame, until a close event arrives
 * or doFrame returns false. The engine and game globals are built lazily inside the first frame
 * taken while the window is in the foreground, so the focus and mouse handlers check qel before
 * touching it. closeApplication deletes global before qel and opens any pending link after both
 * are gone. mainWindow and launchOptions point into run's own frame and are only valid while run
 * is active.
 */
#include "WMhooks.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/ErrorManager.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Utilities.h"
#include "engine/UserFolder.h"
#include "game/GameGlobal.h"
#include "platform/InstanceLock.h"
#include "platform/LaunchOptions.h"
#include "platform/LinkOpener.h"
#include "platform/PlatformWindow.h"
#include <chrono>
#include <cstdio>
#include <exception>
#include <thread>

namespace {
PlatformWindow* mainWindow = nullptr;
const LaunchOptions* launchOptions = nullptr;

// The lock file sits in the user data folder under the product code, so a second launch with
// "-U3stop" finds the file held by the running one.
std::string lockPath() { return getUserDataPath() + PRODUCT_CODE + ".lock"; }

bool frameBody()
{
    // Before the first foreground frame there is no engine; background frames return true and do
    // nothing, which keeps the loop alive.
    if (!qel) {
        if (!mainWindow->isForeground())
            return true;
        // getDataArchivePath and the other relative paths resolve against the working folder, so
        // that folder is set before the engine starts.
        setCurrentFolder(getExecutableFolder());
        auto platform = QelPlatform::forRun(mainWindow, launchOptions->bHeadless, launchOptions->fixedFrameTime,
                                             launchOptions->bHeadlessGL);
        new Qel(std::move(platform));
        global = new GameGlobal;
        // Queues the Loader context; the frame below is the first to run it.
        global->initPreLoader();
        qelLog("WMhooks::doFrame", "Entering game loop.");
    }
    qel->frame(global->contextManager);
    // With frameLimit 100, the frame that brings frameCount to 100 ends the loop; a limit of 0 or
    // less never does.
    if (launchOptions->frameLimit > 0 && qel->frameCount >= launchOptions->frameLimit)
        return false;
    return !global->contextManager->bQuit;
}
}

namespace WMhooks {

bool doFrame()
{
    // An exception escaping a frame goes to fatalError, with its message when it is a
    // std::exception.
    try {
        return frameBody();
    } catch (const std::exception& e) {
        fatalError("WMhooks::doFrame", formatString("Unhandled exception: %s", e.what()));
    } catch (...) {
        fatalError("WMhooks::doFrame", "Unhandled exception.");
    }
}

void windowFocusLost()
{
    // Focus changes before the engine exists are ignored; the first frame only builds the engine
    // while the window is in the foreground.
    if (!qel)
        return;
    qelLog("WMhooks::windowFocusLost", "Window focus lost.");
    qel->bFocus = false;
}

void windowFocusGained()
{
    if (!qel)
        return;
    qelLog("WMhooks::windowFocusGained", "Window focus gained.");
    qel->bFocus = true;
}

void closeApplication()
{
    if (!global)
        return;
    // The link is copied first because it lives inside global, which is deleted next.
    std::string link = global->linkToOpen;
    delete global;
    global = nullptr;
    delete qel;
    qel = nullptr;
    if (!link.empty())
        LinkOpener::open(link);
}

int run(const LaunchOptions& options)
{
    launchOptions = &options;
    InstanceLock lock(lockPath());
    // "-U3stop" signals the running instance, gives it two seconds, and exits with 0 without
    // opening a window.
    if (options.hasSwitch("-U3stop")) {
        if (lock.signalRunningInstance())
            std::this_thread::sleep_for(std::chrono::milliseconds(2000));
        return 0;
    }
    PlatformWindow window;
    std::string error;
    if (!window.create(PRODUCT_TITLE, 800, 600, options.bHeadless, error)) {
        std::fprintf(stderr, "%s: could not open the window: %s\n", PRODUCT_TITLE, error.c_str());
        return 1;
    }
    mainWindow = &window;
    // The lock is taken only once the window exists; a failed window returns 1 without holding it.
    lock.acquire();
    bool bRunning = true;
    while (bRunning) {
        PlatformWindow::Event event;
        bool bClose = false;
        while (window.pollEvent(event)) {
            switch (event.type) {
            case PlatformWindow::EventType::FocusGained: windowFocusGained(); break;
            case PlatformWindow::EventType::FocusLost: windowFocusLost(); break;
            case PlatformWindow::EventType::MouseDown:
                if (qel && qel->pQelInput)
                    qel->pQelInput->setMouseAcquired(true, event.x, event.y, 0.0f);
                break;
            case PlatformWindow::EventType::Close: bClose = true; break;
            default: break;
            }
        }
        // A close event ends the loop without taking another frame.
        if (bClose || !doFrame())
            bRunning = false;
    }
    closeApplication();
    mainWindow = nullptr;
    // A run whose files could not be kept does not end as a clean one; one
    // whose files were kept elsewhere says where.
    if (std::string missing = missingUserFolder(); !missing.empty()) {
        std::fprintf(stderr, "%s: nothing was saved: the user folder '%s' could not be made: %s.\n", PRODUCT_TITLE,
                     missing.c_str(), missingUserFolderReason().c_str());
        return 1;
    }
    if (std::string displaced = displacedUserFolder(); !displaced.empty())
        std::fprintf(stderr, "%s: the user folder '%s' was not used: %s; your files were kept in '%s'.\n",
                     PRODUCT_TITLE, displaced.c_str(), displacedUserFolderReason().c_str(), userFolderInUse().c_str());
    return 0;
}
}

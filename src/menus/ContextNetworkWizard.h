#pragma once
#include "menus/ContextPlain.h"
#include <cstdint>
#include <string>

class HttpRequest;
class MenuItemButton;
class MenuItemToggle;
class MessageViewer;

// The network set-up's first page: one request to the game's web server tests
// the internet connection, and its reply names the master server. The test can
// run in a window; the full-screen option comes back when the page goes on or
// is deleted. Next then opens the speed test.
class ContextNetworkWizard : public ContextPlain {
public:
    // The game's web server and the test's path on it.
    static constexpr const char* WEB_HOST = "www.halvornstudios.com";
    static constexpr const char* TEST_PATH = "/krt/nettest.php";
    // Bound once before the test so that a firewall asks for access then.
    static constexpr uint16_t LAN_PORT = 23016;

    ContextNetworkWizard();
    // A request still running is left to its worker thread.
    ~ContextNetworkWizard() override;
    void tickContents(double time, double dt) override;

    MessageViewer* pMessages = nullptr;
    // Owned; null until the test starts.
    HttpRequest* pRequest = nullptr;
    MenuItemButton* pNextButton = nullptr;
    MenuItemButton* pHelpButton = nullptr;
    MenuItemToggle* pDesktopToggle = nullptr;
    bool savedFullScreen = false;
    bool bRunOnDesktop = false;
    // Where the test goes; tests point it at a local server.
    std::string webHost = WEB_HOST;

private:
    void onNext();
    void startTest();
    void onRequestFinished(int requestState);
    void addText(int textId);
    void restoreFullScreen();
};

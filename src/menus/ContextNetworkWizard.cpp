/*
 * Runs the network test page through successive Next clicks. The first click can move a
 * full-screen game into a window. The next click starts an HTTP request, which tickContents polls
 * until it ends. When it ends, the page shows the outcome, writes the master-server address into
 * the settings record and re-enables Next. After that, Next restores the saved full-screen option
 * and opens the speed test. The constructor captures the full-screen option, and both moving on
 * and the destructor write it back.
 */
#include "menus/ContextNetworkWizard.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/Utilities.h"
#include "menus/ContextFpsTest.h"
#include "menus/ContextHelp.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemToggle.h"
#include "menus/MessageViewer.h"
#include "menus/SettingsScreenLayout.h"
#include "net/HttpRequest.h"
#include "net/NetAddress.h"
#include "net/NetConnection.h"
#include "net/QelNetwork.h"
#include "engine/Qel.h"
#include <cstring>
#include <memory>

namespace {
using Layout = SettingsScreenLayout;
// The Help button is given this width.
constexpr int CORNER_BUTTON_WIDTH = 160;

// The settings record's master-server address: family 2 (2 bytes, little
// endian), port (big endian), IPv4 (big endian), 8 zero bytes. A cleared address
// is 0.0.0.0:0.
void storeMasterServer(const NetAddress& address)
{
    // Clearing all 16 bytes first leaves the unused bytes and the trailing 8 bytes zero.
    uint8_t* a = global->settings.masterServerAddress;
    std::memset(a, 0, 16);
    a[0] = 2;
    // Port 23016 (0x59E8) is stored as a[2] = 0x59 and a[3] = 0xE8.
    a[2] = static_cast<uint8_t>(address.getPort() >> 8);
    a[3] = static_cast<uint8_t>(address.getPort());
    // The top byte of getIP goes to a[4] and the lowest byte to a[7].
    for (int i = 0; i < 4; ++i)
        a[4 + i] = static_cast<uint8_t>(address.getIP() >> (24 - 8 * i));
}

// A text field of the record: up to its terminator or its end.
std::string recordText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }
}

ContextNetworkWizard::ContextNetworkWizard()
{
    Layout::prepareScreen(*this);
    Settings& s = global->settings;
    savedFullScreen = s.bFullScreen != 0;
    // Running in a window is preselected only while no world-map position has been stored.
    bRunOnDesktop = s.bWorldMapPositionSet == 0;
    Layout::addTitle(*this, textid::NETWORKWIZARD);
    pMessages = Layout::addPageMessages(*this);
    // 0 stands for a line of one space.
    const int intro[] = {textid::NETTESTINTRO1, 0, textid::NETTESTINTRO2, textid::NETTESTINTRO3, textid::NETTESTINTRO4};
    for (int id : intro)
        pMessages->addMessage(id ? Layout::text(id) : " ");
    Layout::addCloseButton(*this, Layout::TEXT_CANCEL);
    pNextButton = Layout::addNextButton(*this, Layout::TEXT_NEXT);
    // The Help button sits 50 above the bottom edge of the screen.
    pHelpButton = new MenuItemButton(0.0f, 50.0f - Layout::halfHeight(), 0.0f, Layout::text(textid::HELP), "");
    pHelpButton->setWidth(CORNER_BUTTON_WIDTH);
    addChild(pHelpButton);
    pDesktopToggle = new MenuItemToggle(Layout::halfWidth() - 100.0f, 100.0f - Layout::halfHeight(), 0.0f,
                                        Layout::text(textid::RUNTESTONDESKTOP), Layout::text(textid::RUNTESTONDESKTOP + 1),
                                        &bRunOnDesktop);
    addChild(pDesktopToggle);
    // In windowed mode the choice has no effect, so the toggle is both hidden and disabled.
    if (!s.bFullScreen)
        pDesktopToggle->bDisabled = pDesktopToggle->bHidden = true;
}

ContextNetworkWizard::~ContextNetworkWizard()
{
    // A request still running is left to its worker thread: deleting it would
    // wait here, on the main thread, for the worker to end. The network
    // service lets it go once it has finished.
    std::unique_ptr<HttpRequest> request(pRequest);
    // The member is cleared before the hand-off. The unique_ptr deletes the request here when it
    // is not running or there is no network service.
    pRequest = nullptr;
    if (request && request->getState() == HttpRequest::STATE_RUNNING && qel->pQelNetwork)
        qel->pQelNetwork->keepUntilFinished(std::move(request));
    // This runs on Cancel too, so leaving the page any way brings the full-screen option back.
    restoreFullScreen();
}

void ContextNetworkWizard::restoreFullScreen()
{
    global->settings.bFullScreen = savedFullScreen ? 1 : 0;
    global->applySettings();
}

void ContextNetworkWizard::addText(int textId) { pMessages->addMessage(Layout::text(textId)); }

void ContextNetworkWizard::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    if (pRequest) {
        // Only the FAILED and DONE states end the polling. Any other state leaves the request
        // alone.
        int requestState = pRequest->getState();
        if (requestState == HttpRequest::STATE_FAILED || requestState == HttpRequest::STATE_DONE) {
            // Resetting the state stops the next tick from reporting the same result again.
            // pRequest stays non-null, which onNext takes to mean the test has run.
            pRequest->resetState();
            onRequestFinished(requestState);
        }
    }
    if (pNextButton->takeClicked())
        onNext();
    if (pHelpButton->takeClicked())
        global->contextManager->addContext(new ContextHelp);
}

void ContextNetworkWizard::onRequestFinished(int requestState)
{
    if (requestState == HttpRequest::STATE_DONE) {
        addText(textid::NETTESTSUCCESS);
        if (NetAddress::isAddressText(pRequest->replyText)) {
            storeMasterServer(NetAddress::fromText(pRequest->replyText));
        } else {
            for (const std::string& line : pRequest->replyLines)
                pMessages->addMessage(line);
            storeMasterServer(NetAddress());
        }
        addText(textid::DONEDOT);
    } else {
        // On failure the page shows the request's error text and the hints, and the address is
        // cleared.
        pMessages->addMessage(pRequest->errorText);
        addText(textid::CHECKCONNECTION);
        addText(textid::NETTESTFAIL1);
        storeMasterServer(NetAddress());
    }
    // Next is re-enabled after either outcome. It has been disabled since startTest.
    pNextButton->bDisabled = false;
}

void ContextNetworkWizard::onNext()
{
    // A request exists only after startTest, and Next is disabled until it finishes, so this
    // branch is the move on to the speed test.
    if (pRequest) {
        bDone = true;
        restoreFullScreen();
        Layout::openScreen(new ContextFpsTest);
        return;
    }
    // The desktop choice is locked as soon as the first Next is clicked.
    pDesktopToggle->bDisabled = pDesktopToggle->bHidden = true;
    // This returns without testing. On the following Next, bFullScreen is 0, so the code falls
    // through to startTest.
    if (bRunOnDesktop && global->settings.bFullScreen) {
        // Into a window first; the test starts at the next Next.
        global->settings.bFullScreen = 0;
        global->applySettings();
        return;
    }
    startTest();
}

void ContextNetworkWizard::startTest()
{
    pNextButton->bDisabled = true;
    addText(textid::STARTINGDOTS);
    {
        // The block closes the connection at once; only the bind on the port matters.
        NetConnection firewallProbe(NetAddress::fromIpAndPort(0, LAN_PORT));
    }
    const Settings& s = global->settings;
    // The request goes to webHost, which defaults to WEB_HOST.
    pRequest = new HttpRequest(webHost, TEST_PATH);
    // Both fields are read no further than their array size, so a field with no terminator is
    // still bounded.
    std::string name = recordText(s.productCode, sizeof s.productCode);
    std::string version = recordText(s.versionTag, sizeof s.versionTag);
    pRequest->addFormPart("gameName", "", name.data(), static_cast<int>(name.size()));
    pRequest->addFormPart("gameVersion", "", version.data(), static_cast<int>(version.size()));
    // From here, tickContents polls the request's state on every tick.
    pRequest->start();
}

/*
 * Shows a comment overlay over the frozen game: a titled panel, a holder for the wrapped text, and
 * Send and Cancel buttons. Each tick reads one key, edits the comment string and rebuilds the
 * text. Send runs upload, shows a thank-you message and closes; Cancel only closes. upload saves a
 * screenshot, stops the net recording and posts an HTTP form with the installation id and the two
 * files, then hands the request to the network object to finish.
 */
#include "effects/OverlayBetaComment.h"
#include "app/Global.h"
#include "engine/ErrorManager.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "menus/MenuItemButton.h"
#include "menus/TitledPanel.h"
#include "net/ContextNetManager.h"
#include "net/HttpRequest.h"
#include "net/QelNetwork.h"
#include "platform/Folders.h"
#include "render/QelGraphics.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include "render/TextLabelBlock.h"
#include <memory>
#include <vector>

// Registers the class under its game class id with ContextOverlay as its base, which is the record
// getClass returns.
const RuntimeClassRecord OverlayBetaComment::classRecord =
    registeredClassById<OverlayBetaComment, ContextOverlay, gameclassid::OVERLAYBETACOMMENT>("OverlayBetaComment");

const RuntimeClassRecord* OverlayBetaComment::getClass() const { return &classRecord; }

namespace {

constexpr const char* CAPTION = "Type in your comment here:";
constexpr const char* SEND_CAPTION = "Send comment";
// Character 2 is the font's cross symbol.
constexpr const char* CANCEL_CAPTION = "\x02 Cancel";
constexpr const char* THANKS = "Thank you!";
constexpr float BACKSPACE_PITCH = 0.5f;

Sound* popSound() { return Sound::find("pop"); }

// A file of the user data folder whole, or false with a log line.
bool readPart(const std::string& path, std::vector<uint8_t>& bytes)
{
    // Any status other than OK leaves the part out of the form and logs the check's reason; the
    // upload goes on without it.
    Folders::FileCheck check = Folders::readRegularFile(path, OverlayBetaComment::LARGEST_PART, bytes);
    if (check.status == Folders::FileCheck::OK)
        return true;
    qelLog("OverlayBetaComment::upload", "'%s' %s: left out of the upload.", path.c_str(), check.reason.c_str());
    return false;
}

}

OverlayBetaComment::OverlayBetaComment()
{
    addChild(new TitledPanel(0.0f, PANEL_Y, 0.0f, CAPTION, PANEL_WIDTH, PANEL_HEIGHT, false));
    pTextHolder = new QelBase;
    addChild(pTextHolder);
    pSendButton = new MenuItemButton(-BUTTON_X, BUTTON_Y, 0.0f, SEND_CAPTION, "");
    addChild(pSendButton);
    pCancelButton = new MenuItemButton(BUTTON_X, BUTTON_Y, 0.0f, CANCEL_CAPTION, "");
    addChild(pCancelButton);
    // The text is built only after pTextHolder exists; at first it shows just the cursor mark.
    rebuildText();
}

void OverlayBetaComment::tickContents(double time, double dt)
{
    if (qel->pQelInput)
        qel->pQelInput->bReleaseMouseAtEdge = true;
    ContextOverlay::tickContents(time, dt);
    // takeClicked is read once per tick. The thanks message and closing follow even when upload
    // found no host and sent nothing.
    if (pSendButton->takeClicked()) {
        upload();
        if (GameController* gc = GameController::current())
            gc->local_setMessage(THANKS_LINE, 0, THANKS, THANKS_SECONDS);
        bDone = true;
    }
    if (pCancelButton->takeClicked())
        bDone = true;
    // Keys are still read on the tick the overlay closes.
    typeCharacter();
}

void OverlayBetaComment::typeCharacter()
{
    if (!qel->pQelInput)
        return;
    QelInput& input = *qel->pQelInput;
    // Going through unsigned char keeps codes above 127 from turning negative.
    int c = static_cast<unsigned char>(input.keyToAscii(input.getKeyWithRepeat()));
    Sound* pop = popSound();
    // Backspace on an empty comment does nothing, not even a sound. Otherwise it plays the pop at
    // half pitch and drops the last character.
    if (c == KEY_BACKSPACE) {
        if (comment.empty())
            return;
        if (pop)
            pop->playAtFrequency(BACKSPACE_PITCH);
        comment.pop_back();
        rebuildText();
        return;
    }
    if (!isAllowedCharacter(c))
        return;
    if (pop)
        pop->play();
    comment += static_cast<char>(c);
    rebuildText();
}

// Only the space and the codes 33 to 125, less the backquote, are accepted. This rules out 126,
// control codes and everything above 127.
bool OverlayBetaComment::isAllowedCharacter(int c) { return c == ' ' || (c >= 33 && c <= 125 && c != '`'); }

void OverlayBetaComment::rebuildText()
{
    // The old text is deleted first, so nothing remains shown if the font is missing.
    pTextHolder->local_deleteChildren();
    if (!global || !global->fontSmall)
        return;
    int wrapWidth = static_cast<int>(WRAP_SHARE * static_cast<float>(qel->pQelGraphics->logicalWidth));
    // The trailing underscore acts as the cursor. The label starts at the left edge of a block
    // WRAP_SHARE of the screen wide; a share of 0.5 on a screen 1280 wide gives a 640-wide block
    // starting at x = −320.
    TextLabel model(-static_cast<float>(wrapWidth) / 2.0f, TEXT_TOP, 0.0f, comment + "_", global->fontSmall,
                    0xFFFFFFFF);
    model.alignment = 0;
    model.bShadow = false;
    model.bAutoDelete = false;
    pTextHolder->addChild(new TextLabelBlock(&model, wrapWidth, -1));
}

void OverlayBetaComment::renderContents() { renderOverFrozenGame(); }

std::string OverlayBetaComment::uploadBaseName(int wave)
{
    // Wave 7 gives "W007." followed by the product code, a dot and the version.
    return formatString("W%03d.%s.%s", wave, PRODUCT_CODE, PRODUCT_VERSION);
}

// The form's parts, in order: "id" (the installation id as "%08x", no file
// name), "screenshot" (<base>.betacomment.jpg) and "netTraffic" (<base>.net).
void OverlayBetaComment::upload()
{
    const char* F = "OverlayBetaComment::upload";
    // With no network object or an empty host, nothing is saved, stopped or sent.
    const std::string host = qel->pQelNetwork ? qel->pQelNetwork->commentUploadHost : "";
    if (host.empty()) {
        qelLog(F, "No comment host is set: nothing sent.");
        return;
    }
    GameController* gc = GameController::current();
    std::string base = uploadBaseName(gc ? gc->wave : 0);
    std::string screenshotName = base + ".betacomment.jpg";
    std::string screenshotPath = getUserDataFolder(false) + screenshotName;
    // An older picture of the same name must not go out in place of this one.
    Folders::removeFile(screenshotPath);
    // The screenshot is saved here and then read back below as the screenshot part.
    qel->pQelGraphics->saveScreenshot(screenshotPath, nullptr);
    // The recording is stopped before its file is read into the form.
    if (NetRole* role = theRole())
        role->stopRecording();

    auto request = std::make_unique<HttpRequest>(host, UPLOAD_PATH);
    // The id is eight lowercase hex digits, zero-padded, and 0 when there is no global object.
    std::string id = formatString("%08x", global ? global->settings.installationId : 0u);
    request->addFormPart("id", "", id.data(), static_cast<int>(id.size()));
    std::vector<uint8_t> bytes;
    if (readPart(screenshotPath, bytes))
        request->addFormPart("screenshot", screenshotName, bytes.data(), static_cast<int>(bytes.size()));
    // The same byte vector is filled again for the net recording, after the screenshot part has
    // been added.
    if (readPart(ContextNetManager::getNetRecordingPath(), bytes))
        request->addFormPart("netTraffic", base + ".net", bytes.data(), static_cast<int>(bytes.size()));
    request->start();
    qelLog(F, "Uploading the comment to %s.", request->getUrl().c_str());
    // The request is handed to the network object to keep until it finishes. pQelNetwork is
    // non-null here because the host check above needed it.
    qel->pQelNetwork->keepUntilFinished(std::move(request));
}

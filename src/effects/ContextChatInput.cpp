/*
 * One-line chat box for a running game. The constructor spans a titled panel across the bottom of
 * the screen and places a text entry that writes into chatText, at most MAX_TYPED characters.
 * tickContents ticks the children first, then acts on released keys: Return sends non-empty text
 * as the chat message of the player found by the role's hostUID and ends the context, Escape ends
 * it without sending.
 */
#include "effects/ContextChatInput.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "menus/MenuItemTextEntry.h"
#include "menus/TitledPanel.h"
#include "render/QelGraphics.h"
#include "text/Language.h"
#include "text/TextIds.h"

ContextChatInput::ContextChatInput()
{
    float w = static_cast<float>(qel->pQelGraphics->logicalWidth);
    float h = static_cast<float>(qel->pQelGraphics->logicalHeight);
    addChild(new TitledPanel(0.0f, -h / 2, 0.0f, "", w - PANEL_MARGIN, PANEL_HEIGHT, false));
    pEntry = new MenuItemTextEntry(ENTRY_X, ENTRY_RAISE - h / 2, 0.0f, qel->pLanguage->text(textid::SENDCHATMESSAGE),
                                   "", chatText, MAX_TYPED);
    pEntry->setWidth(static_cast<int>(w / 2));
    pEntry->bForceHover = true;
    addChild(pEntry);
}

ContextChatInput::~ContextChatInput() = default;

void ContextChatInput::tickContents(double time, double dt)
{
    Context::tickContents(time, dt);
    // Without an input device no key is read and the box stays open.
    if (!qel->pQelInput)
        return;
    QelInput& input = *qel->pQelInput;
    if (input.wasKeyReleased(KEY_RETURN)) {
        MyRootObject* root = MyRootObject::current();
        PlayerInfo* player = root ? root->findPlayerInfo(theRole()->hostUID) : nullptr;
        // Empty text or no matching player sends nothing, yet Return still closes the box below.
        if (chatText[0] != '\0' && player)
            player->rpc_local_sendChatMessage(chatText);
        bDone = true;
    }
    if (input.wasKeyReleased(KEY_ESCAPE))
        bDone = true;
}

/*
 * Shows the pause page for a running game and turns its two buttons into actions. The constructor
 * builds a titled panel with Resume above and Quit below its centre. Each tick releases the mouse
 * at the screen edge, runs the base overlay tick, then reads the buttons: Resume finishes the
 * page, and Quit sets the session's quit reason once the page has been open past the guard time.
 * Drawing puts the frozen game first, then the pointers and names of players on other machines.
 */
#include "effects/OverlayPause.h"
#include "app/Global.h"
#include "effects/EffectTools.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RegisteredClass.h"
#include "game/GameClassIds.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "menus/MenuItemButton.h"
#include "menus/TitledPanel.h"
#include "render/FontQuad.h"
#include "engine/Renderable.h"
#include "render/Quad.h"
#include "text/Language.h"
#include "text/TextIds.h"

const RuntimeClassRecord OverlayPause::classRecord =
    registeredClassById<OverlayPause, ContextOverlay, gameclassid::OVERLAYPAUSE>("OverlayPause");

const RuntimeClassRecord* OverlayPause::getClass() const { return &classRecord; }

namespace {

std::string text(int id) { return qel->pLanguage->text(id); }

}

OverlayPause::OverlayPause()
{
    addChild(new TitledPanel(0.0f, 0.0f, 0.0f, text(textid::PAUSED), PANEL_WIDTH, PANEL_HEIGHT, true));
    pResumeButton = new MenuItemButton(0.0f, BUTTON_Y, 0.0f, text(textid::RESUME), text(textid::RESUMEHINT));
    addChild(pResumeButton);
    pQuitButton = new MenuItemButton(0.0f, -BUTTON_Y, 0.0f, text(textid::QUITGAME), text(textid::QUITGAMEHINT));
    addChild(pQuitButton);
}

void OverlayPause::tickContents(double time, double dt)
{
    // This is set before the base tick runs, so that tick already sees the mouse released at the
    // edge.
    if (qel->pQelInput)
        qel->pQelInput->bReleaseMouseAtEdge = true;
    ContextOverlay::tickContents(time, dt);
    if (pResumeButton->takeClicked())
        bDone = true;
    // The button's click is taken even while the guard time has not passed, so an early click is
    // dropped rather than held for later.
    if (pQuitButton->takeClicked() && timeInState > CLOSE_GUARD)
        if (NetRole* role = theRole())
            role->quitReason = NetRole::QUIT_USER;
}

void OverlayPause::renderContents()
{
    renderOverFrozenGame();
    renderOtherPlayers();
}

// In network games and playbacks each player's pointer and name; a playback
// shows the local player's too.
void OverlayPause::renderOtherPlayers()
{
    NetRole* role = theRole();
    MyRootObject* root = MyRootObject::current();
    // Local one- and two-player games return here, as does anything with a missing role, root,
    // player list or small font.
    if (!role || !root || !root->playerInfoList || role->gameType == NetRole::GAME_LOCAL ||
        role->gameType == NetRole::GAME_LOCAL_TWO_PLAYERS || !global || !global->fontSmall)
        return;
    Renderable marker;
    marker.setSkin(EffectTools::frame("mousePointer", 0));
    for (BasicLink* node = root->playerInfoList->firstChild; node; node = node->nextSibling) {
        auto* player = dynamic_cast<PlayerInfo*>(node);
        // A playback shows every player, including the local one, because it is watching a
        // recording; live games skip the local player, who already has the real pointer.
        if (!player || node->bRemoved || (player->isLocal() && role->gameType != NetRole::GAME_PLAYBACK))
            continue;
        const Vector3& at = player->pointerPosition;
        marker.setPosition(at.x, at.y, at.z);
        marker.render();
        // The name is drawn only for ids from 0 up to MAX_PLAYERS minus one, so that the colour
        // lookup gets an id it can use; the marker is still drawn for other ids.
        if (player->playerID >= 0 && player->playerID < MyRootObject::MAX_PLAYERS)
            global->fontSmall->print(at.x + NAME_OFFSET_X, at.y + NAME_OFFSET_Y, at.z, player->playerID2color(),
                                     player->name, 0);
    }
}

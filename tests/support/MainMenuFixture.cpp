/*
 * Adds the resources the front-end screens look up on top of the menu fixture, and drives screens
 * as a user would. A click presses at the item's position and runs a frame, and typing searches
 * the input service's key slots for the one that maps to the character.
 */
#include "support/MainMenuFixture.h"
#include "app/Global.h"
#include "app/Loader.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "menus/ContextMessageBox.h"
#include "menus/MenuItem.h"
#include "menus/MenuItemButton.h"
#include "render/Sound.h"
#include <gtest/gtest.h>

void MainMenuFixture::SetUp()
{
    MenuFixture::SetUp();
    for (const char* name : {"logo", "godcorona1", "godcorona2"})
        addFrameTexture(name);
    beepSound = new Sound("messageBeep", {}, false, 3);
    Loader::addResource(beepSound, "messageBeep");
    // The Sound here is not built by addSilentSound, so this call puts it into the not-played
    // state that later checks compare against.
    played(beepSound);
}

void MainMenuFixture::click(const MenuItem& item)
{
    clickAt(item.position.x, item.position.y);
    frame();
}

void MainMenuFixture::typeChar(char c)
{
    // The unshifted pass comes first, so a character that either state types uses the plain key;
    // the frame polls the new shift state before the slots are mapped.
    for (bool bShift : {false, true}) {
        input->setKeyState(DIK_LSHIFT, bShift);
        frame();
        // Slot 0 and the shift slot itself are never tapped.
        for (int slot = 1; slot < 256; ++slot) {
            if (slot == DIK_LSHIFT || input->keyToAscii(slot) != c)
                continue;
            tapKey(slot);
            input->setKeyState(DIK_LSHIFT, false);
            frame();
            return;
        }
    }
    input->setKeyState(DIK_LSHIFT, false);
    // Reached only when no slot types the character in either shift state; the failure reports its
    // character code.
    ADD_FAILURE() << "no key types " << static_cast<int>(c);
}

void MainMenuFixture::typeText(const std::string& text)
{
    for (char c : text)
        typeChar(c);
}

void MainMenuFixture::answerConfirmation(bool bYes)
{
    auto* box = top<ContextMessageBox>();
    ASSERT_NE(box, nullptr) << "a confirmation box";
    // The first button is taken as Yes and the second as No.
    click(bYes ? *box->pButton1 : *box->pButton2);
}

void MainMenuFixture::addProfiles(std::initializer_list<const char*> names)
{
    for (const char* name : names)
        global->profileManager.createProfile(name);
}

/*
 * Default dialogs: both build the menus' ContextMessageBox from the engine's language texts; a
 * notice has an empty second button and no answer pointer.
 */
#include "app/FrontEndScreens.h"
#include "engine/Qel.h"
#include "menus/ContextMessageBox.h"
#include "text/Language.h"
#include "text/TextIds.h"

Context* FrontEndScreens::createMessageBox(int textId, int firstButtonTextId, int secondButtonTextId, int* pAnswer)
{
    const Language& texts = *qel->pLanguage;
    return ContextMessageBox::create("", texts.text(textId), texts.text(firstButtonTextId),
                                     texts.text(secondButtonTextId), pAnswer);
}

Context* FrontEndScreens::createNotice(const std::string& title, const std::string& text)
{
    return ContextMessageBox::create(title, text, qel->pLanguage->text(textid::OK), "", nullptr);
}

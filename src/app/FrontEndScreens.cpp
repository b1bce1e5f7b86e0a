#include "app/FrontEndScreens.h"
#include "engine/Qel.h"
#include "menus/ContextMessageBox.h"
#include "text/Language.h"

Context* FrontEndScreens::createMessageBox(int textId, int firstButtonTextId, int secondButtonTextId, int* pAnswer)
{
    const Language& texts = *qel->pLanguage;
    return ContextMessageBox::create("", texts.text(textId), texts.text(firstButtonTextId),
                                     texts.text(secondButtonTextId), pAnswer);
}

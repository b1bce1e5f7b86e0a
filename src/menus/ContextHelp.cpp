/*
 * Builds the help page: a title, one link per LINKS row carrying its caption, hint and target, and
 * Back in the bottom left corner. It draws over the menu background and deletes itself when done.
 */
#include "menus/ContextHelp.h"
#include "app/Global.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/MenuItemLink.h"
#include "menus/ScreenLayout.h"
#include "render/TextLabel.h"
#include "text/TextIds.h"

namespace {
struct Link {
    int caption;
    int hint;
    float y;
    const char* target;
};
// Fifty units apart, the documentation link above.
constexpr Link LINKS[] = {
    {textid::DOCUMENTATION, textid::DOCUMENTATIONHINT, 50.0f, ContextHelp::DOCUMENTATION},
    {textid::ONLINEHELP,    textid::ONLINEHELPHINT,    0.0f,  ContextHelp::ONLINE_HELP},
};
}

ContextHelp::ContextHelp()
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    addChild(ScreenLayout::makeTitle(ScreenLayout::text(textid::HELPTITLE)));
    for (const Link& l : LINKS) {
        auto* link = new MenuItemLink(0.0f, l.y, 0.0f, ScreenLayout::text(l.caption), ScreenLayout::text(l.hint));
        link->target = l.target;
        addChild(link);
    }
    addChild(ScreenLayout::makeCloseButton(ScreenLayout::bottomLeft(), ScreenLayout::text(textid::BACK)));
}

ContextHelp::~ContextHelp() = default;

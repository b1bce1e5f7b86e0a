/*
 * Shows the Hall of Fame. The constructor adds the title, OK and a button that pushes the
 * high-score options over this screen. Each tick recomputes the pulsing highlight colour. Each
 * render draws the children, then rebuilds every row from the settings and prints its name, level
 * and score.
 */
#include "menus/ContextHighScores.h"
#include "text/TextIds.h"
#include "app/Global.h"
#include "engine/ContextManager.h"
#include "engine/Utilities.h"
#include "menus/ContextHighScoreOptions.h"
#include "menus/MenuItemButton.h"
#include "menus/MenuItemCloseButton.h"
#include "menus/ScreenLayout.h"
#include "render/TextLabel.h"
#include "render/FontQuad.h"
#include "render/FontText.h"
#include <cmath>
#include <cstring>

namespace {
constexpr UColor WHITE = 0xFFFFFFFFu;
constexpr float MORE_OPTIONS_INSET = 148.0f;
constexpr double PULSE_RATE = 16.0;

// Rows from y = 150 downwards, 30 units apart; name from the left, level and
// score ending at their columns.
constexpr float FIRST_ROW = 150.0f;
constexpr float ROW_STEP = 30.0f;
constexpr float NAME_X = -250.0f;
constexpr float LEVEL_X = 100.0f;
constexpr float SCORE_X = 250.0f;
constexpr int ALIGN_NAME = 0x102;
}

ContextHighScores::ContextHighScores()
{
    bDeleteWhenDone = true;
    pUnderLayer = global->menuBackground;
    addChild(ScreenLayout::makeTitle(ScreenLayout::text(textid::HIGHSCORES)));
    Vector3 corner = ScreenLayout::bottomLeft();
    addChild(ScreenLayout::makeCloseButton(corner, ScreenLayout::text(textid::OK)));
    // Inset from the right edge by MORE_OPTIONS_INSET, level with OK.
    pMoreOptionsButton = new MenuItemButton(ScreenLayout::screenWidth() / 2 - MORE_OPTIONS_INSET, corner.y, 0.0f,
                                            ScreenLayout::text(textid::HIGHSCOREOPTIONSDOTS), "");
    addChild(pMoreOptionsButton);
}

ContextHighScores::~ContextHighScores() = default;

void ContextHighScores::tickContents(double time, double dt)
{
    ContextPlain::tickContents(time, dt);
    // The sine is mapped to 0..1 with a period of 2π/16, about 0.39 s; at totalTime 0, t is 0.5,
    // halfway between the colours.
    auto t = static_cast<float>(std::sin(PULSE_RATE * totalTime) * 0.5 + 0.5);
    highlightColor = lerpColor(PULSE_FROM, PULSE_TO, t);
    if (pMoreOptionsButton->takeClicked())
        global->contextManager->addContext(new ContextHighScoreOptions);
}

ContextHighScores::Row ContextHighScores::row(int k) const
{
    const HighScoreEntry& entry = global->settings.highScores[k];
    Row r;
    // strnlen stops at the array's end, so a name filling the whole array without a terminator is
    // still read only within it.
    r.name.assign(entry.playerName, strnlen(entry.playerName, sizeof entry.playerName));
    if (r.name.empty())
        r.name = "...";
    // LEVEL_WON stands for a won game and shows the won text instead of a number.
    r.level = entry.waveReached == LEVEL_WON ? ScreenLayout::text(textid::HIGHSCOREWON)
                                              : std::to_string(entry.waveReached);
    r.score = formatThousands(entry.score);
    // A slot of -1 matches no row, so every row is white.
    r.colour = k == global->profileManager.newHighScoreSlot ? highlightColor : WHITE;
    return r;
}

void ContextHighScores::renderContents()
{
    ContextPlain::renderContents();
    FontQuad& font = *global->fontMedium;
    for (int k = 0; k < Settings::HIGHSCORES; ++k) {
        Row r = row(k);
        float y = FIRST_ROW - ROW_STEP * static_cast<float>(k);
        font.print(NAME_X, y, 0.0f, r.colour, r.name, ALIGN_NAME);
        font.print(LEVEL_X, y, 0.0f, r.colour, r.level, FONT_RIGHT);
        font.print(SCORE_X, y, 0.0f, r.colour, r.score, FONT_RIGHT);
    }
}

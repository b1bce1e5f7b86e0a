/*
 * Heads-up display of a client's game. The constructor builds the message areas, heat bar
 * segments, wave progress bar, destruction meter and its label, and layout fixes their places once
 * for the side picked from the role. Each tick, only for a client role with a local player, rolls
 * the shown score toward the player's score, sets the heat from the ship, feeds damage into the
 * destruction meter, reads wave progress from the controller, sounds the overheat beep and ticks
 * the messages. renderContents then draws bonus labels, panels, the scoreboard of network games,
 * optional debug lines and, unless the role is silent, the messages.
 */
#include "effects/ContextHud.h"
#include "engine/TreeLimits.h"
#include "player/PlayerObject.h"
#include "player/Weapon.h"
#include "app/Global.h"
#include "app/Statistics.h"
#include "effects/BonusLabel.h"
#include "effects/DamageSample.h"
#include "effects/MessageArea.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RegisteredClass.h"
#include "engine/ResourceManager.h"
#include "engine/Utilities.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/GameObject.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "menus/ProgressBar.h"
#include "render/FontQuad.h"
#include "render/QelGraphics.h"
#include "render/Skin.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include "render/Texture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include <algorithm>

namespace {
// Font alignment flags.
constexpr int CENTRE_X = 0x04;
constexpr int RIGHT_END = 0x08;
constexpr int CENTRE_Y = 0x10;
constexpr int BOTTOM = 0x20;
constexpr int LEFT_MIDDLE = 0x12;
constexpr int RIGHT_MIDDLE = 0x18;

constexpr UColor WHITE = 0xFFFFFFFF;
constexpr UColor HEAT_OVERHEATED = 0xFF808080;
constexpr UColor COUNTER_COLOUR = 0xC0FFFFFF;
constexpr UColor SCOREBOARD_COLOUR = 0x7FBF80FF;
constexpr UColor DEBUG_DIM = 0x80FFFFFF;
constexpr UColor METER_LOW = 0xFF8000FF;
constexpr UColor METER_HIGH = 0xFF80FF00;
// The debug level bit of the controller's debug lines.
constexpr int DEBUG_CONTROLLER = 0x100;
constexpr int SCOREBOARD_ROW = 24;
constexpr int NAME_WIDTH = 128;
// The destruction meter's floor and its full scale in damage per second.
constexpr float METER_FLOOR = 0.025f;
constexpr float METER_FULL = 8000.0f;
// The overheat warning sounds below the first energy and re-arms above the second.
constexpr float BEEP_BELOW = 0.15f;
constexpr float BEEP_REARM = 0.3f;

// A missing controller counts as locked.
bool isUnlocked(const GameController* gc, int unlockable) { return gc && gc->unlocks[unlockable]; }

PlayerInfo* localPlayer()
{
    MyRootObject* root = MyRootObject::current();
    return root ? root->findLocalPlayerInfo() : nullptr;
}

// Resources are looked up by name and cast to the wanted type without a type check.
Texture* texture(const char* name) { return static_cast<Texture*>(qel->pResourceManager->find(name, true)); }
Skin* sprite(const char* name) { return static_cast<Skin*>(qel->pResourceManager->find(name, true)); }

// The whole screen in pixels.
int screenWidth() { return qel->pQelGraphics->logicalWidth; }
int screenHeight() { return qel->pQelGraphics->logicalHeight; }
}

const RuntimeClassRecord ContextHud::classRecord =
    registeredClassById<ContextHud, Context, gameclassid::CONTEXTHUD>("ContextHud");
const RuntimeClassRecord* ContextHud::getClass() const { return &classRecord; }

ContextHud::ContextHud()
{
    treelimits::keep(this, &bonusLabels);
    treelimits::keep(this, &damageSamples);
    NetRole* role = theRole();
    // -1 builds the HUD from the left screen edge and +1 from the right; a silent role gets the
    // right side, any other role or none the left.
    side = role && role->bSilent ? 1 : -1;
    int w = screenWidth(), h = screenHeight();
    const int centred = MessageArea::ALIGN_CENTRE_X | MessageArea::ALIGN_CENTRE_Y;
    messenger1 = std::make_unique<MessageArea>(global->fontMedium, 0.0f, 105.0f, 0.0f, true, centred);
    messenger2 = std::make_unique<MessageArea>(global->fontLarge, 0.0f, 50.0f, 0.0f, true, centred);
    messenger3 = std::make_unique<MessageArea>(global->fontMedium, 0.0f, 10.0f, 0.0f, true, centred);
    // The fourth area sits on the bottom edge, aligned to its bottom; the others are centred at
    // fixed heights above the screen centre.
    messenger9 = std::make_unique<MessageArea>(global->fontSmall, 0.0f, static_cast<float>(-(h / 2)), 0.0f, false,
                                               MessageArea::ALIGN_CENTRE_X | MessageArea::ALIGN_BOTTOM);
    for (int k = 0; k < HEAT_SEGMENTS; ++k)
        heatSegments[k] = std::make_unique<ProgressBar>(texture("hudHeat"), -1, k, false);
    waveProgressBar = std::make_unique<ProgressBar>(texture("progressBoss"), 0, 1, false);
    damageMeter = std::make_unique<ProgressBar>(texture("hudDestruction"), 0, 1, true);
    damageLabel = std::make_unique<TextLabel>(0.0f, 0.0f, 0.0f, "", global->fontSmall, WHITE);
    layout(w, h);
}

ContextHud::~ContextHud() = default;

// Fixed for the HUD's life; the right HUD's bars are the left ones mirrored.
void ContextHud::layout(int w, int h)
{
    auto s = static_cast<float>(side);
    // Just under the top edge: a height of 600 gives y = 285.
    waveProgressBar->setPosition(0.0f, static_cast<float>(h / 2 - 15), 0.0f);
    for (MessageArea* area : {messenger1.get(), messenger2.get(), messenger3.get(), messenger9.get()})
        area->bRemoveWhenEmpty = false;
    messenger9->width = static_cast<float>(w - 400);
    // For w = 800 the left HUD puts segment 0 at -400 + 168 = -232 and the right one at 232; the x
    // scale of -s makes the right bars the left ones mirrored.
    heatSegments[0]->setPosition(static_cast<float>((w * side) / 2 - 168 * side), static_cast<float>(h / 2 - 16),
                                 0.0f);
    heatSegments[0]->setScaleXYZ(-s, 1.0f, 1.0f);
    for (int k = 1; k < HEAT_SEGMENTS; ++k) {
        // All segments share segment 0's place and differ only in how far setHeat fills each.
        heatSegments[k]->setPosition(heatSegments[0]->position.x, heatSegments[0]->position.y, 0.0f);
        heatSegments[k]->setScaleXYZ(-s, 1.0f, 1.0f);
    }
    // The meter stands 10 units in from its screen edge, centred vertically: -390 on the left of
    // an 800-wide screen.
    damageMeter->setPosition(static_cast<float>((w / 2 - 10) * side), 0.0f, 0.0f);
    damageMeter->setScaleXYZ(-s, 1.0f, 1.0f);
    // The label aligns toward the screen centre: right-aligned on the right HUD, left-aligned on
    // the left, so its text never runs off the edge.
    damageLabel->alignment = side >= 0 ? RIGHT_MIDDLE : LEFT_MIDDLE;
    damageLabel->bShadow = false;
}

void ContextHud::tickContents(double time, double dt)
{
    // Off a client role neither the children nor any gauge is ticked.
    if (!isClientRole())
        return;
    Context::tickContents(time, dt);
    PlayerInfo* player = localPlayer();
    if (!player)
        return;
    GameController* gc = GameController::current();
    int w = screenWidth(), h = screenHeight();
    // Cycles 0, 1, 2 every three seconds to pick the scoreboard column: time 7.5 gives 2 and time
    // 9 gives 0.
    infoPhase = static_cast<int>(time / 3.0) % 3;
    tickBonusLabels(time, dt, w, h);
    float target = static_cast<float>(player->score.get()) + 3.0f;
    // The target is reset only when the score changes, so a roll in progress is not restarted
    // every frame.
    if (scoreRoll.target != target)
        scoreRoll.setTarget(target, 0.0f);
    scoreRoll.tick(time, dt);
    ShipGauge gauge = readShipGauge(*player);
    setHeat(gauge.energy, gauge.bOverheated);
    if (isUnlocked(gc, GameController::UNLOCKABLEDESTRUCTIONMETER))
        tickDestructionMeter(*player, time, dt);
    // Skipped until some hit points have spawned, which avoids dividing by zero; the bar keeps its
    // last value meanwhile.
    if (gc && gc->waveStats.hitPointsSpawned.get() >= 1)
        waveProgressBar->setValue(static_cast<float>(gc->waveStats.damageDealt.get()) /
                                  static_cast<float>(gc->waveStats.hitPointsSpawned.get()));
    tickOverheatBeep(gauge.energy);
    tickMessages(time, dt);
}

// Every label stays at least a second in the top slot; the column then moves
// up one row per second and the top label goes.
void ContextHud::tickBonusLabels(double time, double dt, int w, int h)
{
    int i = 0;
    for (BasicLinkIterator it(&bonusLabels, BasicLinkIterator::ITER_DELETE_REMOVED);
         !it.bDone && i < SHOWN_BONUS_LABELS; it.next(), ++i) {
        auto* label = static_cast<BonusLabel*>(it.current);
        label->baseX = static_cast<float>((w * side) / 2);
        // Label i sits BONUS_ROW * i below the top slot and bonusScroll lifts the whole column;
        // with h = 600 and no scroll the first is at 250.
        label->baseY = static_cast<float>(h / 2 + static_cast<int>(bonusScroll) - 50) - BONUS_ROW * static_cast<float>(i);
        label->baseZ = 0.0f;
        label->tick(time, dt);
    }
    auto* first = static_cast<BonusLabel*>(bonusLabels.firstChild);
    if (!first || first->timeInState <= 1.0)
        return;
    bonusScroll += BONUS_ROW * static_cast<float>(dt);
    // After a full row of scroll the offset resets and the top label goes, so every remaining
    // label moves up one index and ends exactly where the scroll had carried it, with no jump.
    if (bonusScroll > BONUS_ROW) {
        bonusScroll = 0.0f;
        delete first;
    }
}

void ContextHud::setHeat(float energy, bool bOverheated)
{
    float u = 1.0f - energy;
    for (int k = 0; k < HEAT_SEGMENTS; ++k) {
        auto fk = static_cast<float>(k);
        // Segment k fills from u = 1 - energy: at energy 0.5 segment 0 gets 0.5 / 0.96, about
        // 0.52, and segment 1 gets 0.4 / 0.87, about 0.46.
        heatSegments[k]->setValue((u - 0.1f * fk) / (0.96f - 0.09f * fk));
        heatSegments[k]->color = bOverheated ? HEAT_OVERHEATED : WHITE;
    }
}

// A float counts whole points exactly only up to 2^24: once the roll has
// arrived the score itself is shown, so large scores end exact too.
int ContextHud::displayedScore(const PlayerInfo& player) const
{
    // While rolling the shown value never runs ahead of the real score.
    if (scoreRoll.progress >= 1.0f)
        return player.score.get();
    return std::min(static_cast<int>(scoreRoll.value), player.score.get());
}

// The damage per second over the last quarter second: the meter jumps up to it
// and falls to its floor within a quarter second when nothing more comes.
void ContextHud::tickDestructionMeter(PlayerInfo& player, double time, double dt)
{
    // Moving the pending damage into a sample and zeroing it counts each amount once.
    if (player.pendingDamage >= 1) {
        damageSamples.addChild(new DamageSample(static_cast<float>(player.pendingDamage), time));
        player.pendingDamage = 0;
    }
    float sum = 0.0f;
    for (BasicLinkIterator it(&damageSamples, BasicLinkIterator::ITER_DELETE_REMOVED); !it.bDone; it.next()) {
        auto* sample = static_cast<DamageSample*>(it.current);
        // Samples older than DAMAGE_WINDOW are flagged and the ITER_DELETE_REMOVED iterator drops
        // them; only the rest add to the sum.
        if (sample->time < time - DAMAGE_WINDOW)
            sample->bRemoved = true;
        else
            sum += sample->amount;
    }
    // Times four turns the total of a quarter-second window into damage per second.
    sum *= 4.0f;
    damageMeterLevel.tick(time, dt);
    // Example: 2000 per second gives 2000 / 8000 + 0.025 = 0.275, capped at 1.
    float level = std::min(1.0f, sum / METER_FULL + METER_FLOOR);
    // The meter only jumps upward; a higher level is set at once and the fall toward 0 starts
    // again from there.
    if (damageMeterLevel.value < level) {
        damageMeterLevel.setValue(level);
        damageMeterLevel.setTarget(0.0f, 0.0f);
    }
    damageMeter->setValue(damageMeterLevel.value);
    damageLabel->text.clear();
    if (sum > 0.0f)
        damageLabel->text = formatString(side < 0 ? "\x04%d" : "%d\x03", static_cast<int>(sum));
    // The colour blends from METER_LOW at an empty meter to METER_HIGH at a full one.
    damageLabel->color = lerpColor(METER_LOW, METER_HIGH, damageMeter->value);
    float frameHeight = damageMeter->pSkin ? damageMeter->pSkin->height : 0.0f;
    // The label follows the meter's fill one unit toward the centre; the clamp keeps it between
    // half a frame height below the meter's centre and 0.45 above, so at a value of 0.8 it sits
    // 0.3 frame heights up.
    damageLabel->setPosition(damageMeter->position.x - static_cast<float>(side),
                             damageMeter->position.y + frameHeight * std::clamp(damageMeter->value - 0.5f, -0.5f, 0.45f),
                             damageMeter->position.z);
}

// Once per fall below 0.15; armed again only above 0.3.
void ContextHud::tickOverheatBeep(float energy)
{
    // Example: energy falling to 0.1 beeps once; rising to 0.2 and falling again stays silent
    // until energy has gone above 0.3.
    if (energy > BEEP_REARM)
        overheatBeepArmed = true;
    if (energy < BEEP_BELOW && overheatBeepArmed) {
        clientPlaySound(static_cast<Sound*>(qel->pResourceManager->find("overheatBeep", true)));
        overheatBeepArmed = false;
    }
}

void ContextHud::tickMessages(double time, double dt)
{
    for (MessageArea* area : {messenger1.get(), messenger2.get(), messenger3.get(), messenger9.get()})
        area->tick(time, dt);
}

ContextHud::ShipGauge ContextHud::readShipGauge(const PlayerInfo& player)
{
    ShipGauge gauge;
    // Without a ship, or one that is not a PlayerObject, the gauge's defaults are returned.
    auto* ship = dynamic_cast<PlayerObject*>(player.ship.get());
    if (!ship)
        return gauge;
    gauge.energy = ship->energy;
    gauge.bOverheated = ship->bOverheated;
    if (ship->weapon)
        gauge.powerLevel = std::max(0, static_cast<int>(ship->weapon->powerLevel));
    return gauge;
}

void ContextHud::renderContents()
{
    if (!isClientRole())
        return;
    Context::renderContents();
    PlayerInfo* player = localPlayer();
    if (!player)
        return;
    GameController* gc = GameController::current();
    int w = screenWidth(), h = screenHeight();
    for (BasicLinkIterator it(&bonusLabels, 0); !it.bDone; it.next())
        if (auto* label = static_cast<BonusLabel*>(it.current); label->timeInState != 0.0)
            label->render();
    drawPanels(*player, gc, w, h);
    NetRole* role = theRole();
    // Local one- and two-player games get no scoreboard.
    if (role->gameType != NetHost::GAME_LOCAL && role->gameType != NetHost::GAME_LOCAL_TWO_PLAYERS)
        drawScoreboard(w, h);
    // Debug lines need both a controller and the DEBUG_CONTROLLER bit in the debug level.
    if (gc && (qel->debugLevel & DEBUG_CONTROLLER))
        drawDebugLines(*gc);
    if (!role->bSilent)
        for (MessageArea* area : {messenger1.get(), messenger2.get(), messenger3.get(), messenger9.get()})
            area->render();
}

void ContextHud::drawSprite(Skin* image, float x, float y, float scaleX)
{
    // A temporary Renderable draws the skin once at the point, with scaleX of -1 mirroring it.
    Renderable r;
    r.setSkin(image);
    r.setPosition(x, y, 0.0f);
    r.setScaleXYZ(scaleX, 1.0f, 1.0f);
    r.render();
}

void ContextHud::drawPanels(const PlayerInfo& player, const GameController* gc, int w, int h)
{
    auto s = static_cast<float>(side);
    FontQuad* small = global->fontSmall;
    // The top corner on the HUD's own side, from which the top panel and score are placed.
    float topX = static_cast<float>((w * side) / 2), topY = static_cast<float>(h / 2);
    drawSprite(sprite("hud:0"), topX, topY, -s);
    global->fontMedium->print(topX - 92.0f * s, topY - 1.0f, 0.0f, WHITE, formatThousands(displayedScore(player)),
                              side < 0 ? 9 : 3);
    for (auto& segment : heatSegments)
        segment->render();
    if (isUnlocked(gc, GameController::UNLOCKABLEDESTRUCTIONMETER)) {
        damageMeter->render();
        damageLabel->render();
    }
    // The wave progress bar belongs to the left HUD only.
    if (side < 0 && gc && gc->isProgressIndicatorShown()) {
        waveProgressBar->render();
        if (waveProgressBar->value > 0.0f)
            small->drawText(waveProgressBar.get(), CENTRE_X | CENTRE_Y,
                            formatString("%.2lf%%", static_cast<double>(waveProgressBar->value) * 100.0));
    }
    // The bottom panel is centred 66 units beyond the edge: -466 on the left of an 800-wide
    // screen.
    float bottomX = static_cast<float>((w / 2 + 66) * side), bottomY = static_cast<float>(-(h / 2));
    drawSprite(sprite(side < 0 ? "hud:1" : "hud:2"), bottomX, bottomY, 1.0f);
    float a = side < 0 ? bottomX + 92.0f : bottomX - 204.0f;
    ShipGauge gauge = readShipGauge(player);
    // The four counters run 40 units apart from a: lives, missiles, weapon power level and food.
    const int counters[] = {player.lives.get(), player.missiles.get(), gauge.powerLevel, player.food.get()};
    for (int i = 0; i < 4; ++i)
        small->print(a + 40.0f * static_cast<float>(i), bottomY + 14.0f, 0.0f, COUNTER_COLOUR,
                     formatString("%d", counters[i]), LEFT_MIDDLE);
}

// Network games only: every player's score, lives or ping, the column
// changing every 3 seconds.
void ContextHud::drawScoreboard(int w, int h)
{
    MyRootObject* root = MyRootObject::current();
    FontQuad* small = global->fontSmall;
    // The board's sprite drops one row per player plus the heading row: three players on a
    // 600-high screen give 300 - 24 * 4 = 204.
    drawSprite(sprite("gui-game-scoreboard:0"), static_cast<float>(w / 2 - 210),
               static_cast<float>(h / 2 - SCOREBOARD_ROW * (root->countPlayers() + 1)), 1.0f);
    Renderable text;
    text.color = SCOREBOARD_COLOUR;
    const int headings[3] = {textid::SCORE, textid::LIVES, textid::PING};
    text.setPosition(static_cast<float>(w / 2 - 201), static_cast<float>(h / 2 - 2), 0.0f);
    small->drawText(&text, 3, qel->pLanguage->text(headings[infoPhase]));
    int y = h / 2 - 26;
    for (BasicLinkIterator it(root->playerInfoList, 0); !it.bDone; it.next()) {
        auto* player = dynamic_cast<PlayerInfo*>(it.current);
        // Entries that are not PlayerInfo or are disabled take no row.
        if (!player || player->bDisabled)
            continue;
        std::string name = player->name;
        if (small->measureText(name).width > NAME_WIDTH)
            name = name.substr(0, name.size() / 2) + "...";
        text.setPosition(static_cast<float>(w / 2 - 201), static_cast<float>(y), 0.0f);
        small->drawText(&text, 3, name);
        std::string value = infoPhase == 0   ? formatThousands(player->score.get())
                            : infoPhase == 1 ? formatString("%d", player->lives.get())
                                             : formatString("%dms", static_cast<int>(player->ping * 1000.0f));
        text.setPosition(static_cast<float>(w / 2 - 1), static_cast<float>(y), 0.0f);
        small->drawText(&text, 9, value);
        y -= SCOREBOARD_ROW;
    }
}

void ContextHud::drawDebugLines(const GameController& gc)
{
    FontQuad* small = global->fontSmall;
    small->print(0, 290, 0, WHITE,
                 formatString("planet %d (%.2lf%%)", gc.planet, static_cast<double>(gc.planetProgress) * 100.0), CENTRE_X);
    small->print(0, 270, 0, WHITE,
                 formatString("wave %d (%.2lf%%)", gc.wave, static_cast<double>(gc.waveProgress) * 100.0), CENTRE_X);
    small->print(0, 250, 0, WHITE, formatString("waveInPlanet %d-%d", gc.planet, gc.waveInPlanet), CENTRE_X);
    small->print(0, 230, 0, DEBUG_DIM, formatString("primaryEnemies %d", gc.essentialCount), CENTRE_X);
    small->print(0, 210, 0, DEBUG_DIM, formatString("secondaryEnemies %d", gc.nonEssentialCount), CENTRE_X);
}

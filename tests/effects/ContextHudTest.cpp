#include "app/Global.h"
#include "app/Loader.h"
#include "effects/BonusLabel.h"
#include "effects/ContextHud.h"
#include "effects/MessageArea.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameClassIds.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "menus/ProgressBar.h"
#include "render/Sound.h"
#include "render/TextLabel.h"
#include "support/GameRoles.h"
#include "support/GeneratedArchive.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr double DT = 0.01;

// The HUD of the client role over a one-player game on the generated art: the
// local player's record on both roles, the 800 x 600 screen.
class ContextHudTest : public GameRoles {
protected:
    void SetUp() override
    {
        GameRoles::SetUp();
        if (!std::filesystem::exists(GeneratedArchive::path()))
            GTEST_SKIP() << "no generated data archive";
        GeneratedArchive::startGlobal();
        beep = new Sound("overheatBeep", {}, false, 3);
        Loader::addResource(beep, "overheatBeep");
        client->hostUID = 0x4711;
        auto pair = addPlayer(client->hostUID, 0);
        player = pair.second;
        use(*client);
        hud = std::make_unique<ContextHud>();
    }
    void TearDown() override
    {
        hud.reset();
        delete global;
        global = nullptr;
        GameRoles::TearDown();
    }
    // Ticks the HUD in the client role from time `from` for n steps of DT.
    double tickFor(int n, double from)
    {
        use(*client);
        double t = from;
        for (int i = 0; i < n; ++i) {
            t += DT;
            hud->tickContents(t, DT);
        }
        return t;
    }
    std::unique_ptr<ContextHud> makeHudOn(NetRole& role)
    {
        use(role);
        auto made = std::make_unique<ContextHud>();
        use(*client);
        return made;
    }
    std::vector<BonusLabel*> labels() const
    {
        std::vector<BonusLabel*> found;
        for (BasicLink* c = hud->bonusLabels.firstChild; c; c = c->nextSibling)
            found.push_back(static_cast<BonusLabel*>(c));
        return found;
    }

    // Whether the sound was played since the last question.
    static bool played(Sound* sound)
    {
        bool bPlayed = sound->lastPlayTime != NOT_PLAYED;
        sound->lastPlayTime = NOT_PLAYED;
        return bPlayed;
    }
    static constexpr double NOT_PLAYED = -1e9;

    PlayerInfo* player = nullptr;
    Sound* beep = nullptr;
    std::unique_ptr<ContextHud> hud;
};
}

TEST_F(ContextHudTest, IsAGameClassMadeByItsFactory)
{
    const RuntimeClassRecord* record = RuntimeClassManager::getInstance().findById(gameclassid::CONTEXTHUD);
    ASSERT_EQ(record, &ContextHud::classRecord);
    EXPECT_EQ(record->getName(), std::string("_eabb5ce6"));
    EXPECT_EQ(record->parent, &Context::classRecord);
    std::unique_ptr<QelBase> made(RuntimeClassManager::getInstance().createById<QelBase>(gameclassid::CONTEXTHUD));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getClass(), &ContextHud::classRecord);
}

// One local player: the left HUD. The second player of a two-player game on
// one machine (the muted role): the right HUD, its bars mirrored.
TEST_F(ContextHudTest, LayoutForTheLeftAndTheRightHud)
{
    client->bSilent = true;
    std::unique_ptr<ContextHud> right = makeHudOn(*client);
    client->bSilent = false;
    const struct {
        ContextHud* hud;
        int side;
        float heatX, meterX;
        int labelFlags;
    } cases[] = {{hud.get(), -1, -232.0f, -390.0f, 0x12}, {right.get(), 1, 232.0f, 390.0f, 0x18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        EXPECT_EQ(c.hud->side, c.side);
        for (const auto& segment : c.hud->heatSegments) {
            EXPECT_EQ(segment->position.x, c.heatX);
            EXPECT_EQ(segment->position.y, 284.0f);
            EXPECT_EQ(segment->scale.x, float(-c.side));
        }
        EXPECT_EQ(c.hud->damageMeter->position.x, c.meterX);
        EXPECT_EQ(c.hud->damageMeter->position.y, 0.0f);
        EXPECT_EQ(c.hud->damageMeter->scale.x, float(-c.side));
        EXPECT_TRUE(c.hud->damageMeter->bVertical);
        EXPECT_EQ(c.hud->damageLabel->alignment, c.labelFlags);
        EXPECT_FALSE(c.hud->damageLabel->bShadow);
        EXPECT_EQ(c.hud->waveProgressBar->position.y, 285.0f);
        EXPECT_EQ(c.hud->messenger1->y, 105.0f);
        EXPECT_EQ(c.hud->messenger2->y, 50.0f);
        EXPECT_EQ(c.hud->messenger3->y, 10.0f);
        EXPECT_EQ(c.hud->messenger9->y, -300.0f);
        EXPECT_EQ(c.hud->messenger9->width, 400.0f);
        EXPECT_EQ(c.hud->messenger1->width, 800.0f);
        EXPECT_FALSE(c.hud->messenger9->bPerLetter);
        EXPECT_EQ(c.hud->messenger9->alignment, MessageArea::ALIGN_CENTRE_X | MessageArea::ALIGN_BOTTOM);
        for (MessageArea* area : {c.hud->messenger1.get(), c.hud->messenger2.get(), c.hud->messenger3.get(),
                                  c.hud->messenger9.get()})
            EXPECT_FALSE(area->bRemoveWhenEmpty);
    }
    EXPECT_EQ(hud->messenger2->font, global->fontLarge);
    EXPECT_EQ(hud->messenger9->font, global->fontSmall);
}

// The roll runs linearly towards score + 3 in 0.8 s and is cut at the score:
// 1,000 shows after 0.8 s, not before; a fall shows at once.
TEST_F(ContextHudTest, ScoreRollsUpToTheScoreInAboutEightTenthsOfASecond)
{
    player->score.set(1000);
    double t = tickFor(40, 0.0);
    EXPECT_EQ(hud->displayedScore(*player), 501);
    t = tickFor(39, t);
    EXPECT_LT(hud->displayedScore(*player), 1000);
    t = tickFor(1, t);
    EXPECT_EQ(hud->displayedScore(*player), 1000);
    t = tickFor(50, t);
    EXPECT_EQ(hud->displayedScore(*player), 1000);
    player->score.set(400);
    t = tickFor(1, t);
    EXPECT_EQ(hud->displayedScore(*player), 400);
    // Beyond the points a float counts exactly the roll still ends on the score.
    for (int score : {100000001, 123456789, 2000000005}) {
        player->score.set(score);
        t = tickFor(100, t);
        EXPECT_EQ(hud->displayedScore(*player), score);
    }
}

TEST_F(ContextHudTest, HeatSegmentsFillWithTheSpentEnergy)
{
    const struct {
        float energy;
        float values[ContextHud::HEAT_SEGMENTS];
    } cases[] = {
        {1.0f, {0, 0, 0, 0, 0}},
        {0.5f, {0.5208f, 0.4598f, 0.3846f, 0.2899f, 0.1667f}},
        {0.0f, {1, 1, 1, 1, 1}},
        {0.3f, {0.7292f, 0.6897f, 0.6410f, 0.5797f, 0.5f}},
    };
    for (const auto& c : cases)
        for (bool bOverheated : {false, true}) {
            hud->setHeat(c.energy, bOverheated);
            for (int k = 0; k < ContextHud::HEAT_SEGMENTS; ++k) {
                EXPECT_NEAR(hud->heatSegments[k]->value, c.values[k], 1e-4) << "energy " << c.energy << " k " << k;
                EXPECT_EQ(hud->heatSegments[k]->color, bOverheated ? 0xFF808080u : 0xFFFFFFFFu);
            }
        }
}

// Once per fall below 0.15, armed again only above 0.3.
TEST_F(ContextHudTest, OverheatWarningSoundsOncePerFall)
{
    const struct {
        float energy;
        bool bBeeps;
        bool bArmedAfter;
    } steps[] = {{1.0f, false, true},  {0.2f, false, true},  {0.1f, true, false}, {0.0f, false, false},
                 {0.25f, false, false}, {0.1f, false, false}, {0.31f, false, true}, {0.14f, true, false}};
    played(beep);
    for (const auto& s : steps) {
        hud->tickOverheatBeep(s.energy);
        EXPECT_EQ(played(beep), s.bBeeps) << "energy " << s.energy;
        EXPECT_EQ(hud->overheatBeepArmed, s.bArmedAfter) << "energy " << s.energy;
    }
}

// Five labels at a time, 30 units apart below the top; the first stays a
// second, the column then scrolls a row in a second and the first goes, so the
// sixth shows two seconds after the first.
TEST_F(ContextHudTest, BonusLabelsShowFiveAtATimeAndScrollUp)
{
    for (int i = 0; i < 7; ++i)
        hud->bonusLabels.addChild(new BonusLabel("Bonus", std::to_string(i), 0xFFFFFFFF, hud->side));
    std::vector<BonusLabel*> queued = labels();
    double t = tickFor(1, 0.0);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(queued[i]->timeInState > 0.0, i < 5) << i;
        if (i < 5) {
            EXPECT_EQ(queued[i]->baseX, -400.0f);
            EXPECT_EQ(queued[i]->baseY, 250.0f - 30.0f * float(i));
        }
    }
    t = tickFor(150, t);
    EXPECT_EQ(labels().size(), 7u);
    EXPECT_GT(hud->bonusScroll, 10.0f);
    EXPECT_EQ(queued[5]->timeInState, 0.0);
    t = tickFor(60, t);
    ASSERT_EQ(labels().size(), 6u) << "the first has gone after about two seconds";
    EXPECT_EQ(labels().front(), queued[1]);
    EXPECT_LT(hud->bonusScroll, 10.0f);
    tickFor(1, t);
    EXPECT_GT(queued[5]->timeInState, 0.0);
    EXPECT_EQ(queued[6]->timeInState, 0.0);
}

// 2,000 damage in one frame is 8,000 per second over the quarter second: a
// full meter and the number with the left HUD's symbol; then the meter falls
// to its floor within a quarter second and the number goes.
TEST_F(ContextHudTest, DestructionMeterShowsTheDamageOfTheLastQuarterSecond)
{
    onClient.controller->unlocks[GameController::UNLOCKABLEDESTRUCTIONMETER] = true;
    double t = tickFor(1, 0.0);
    EXPECT_NEAR(hud->damageMeter->value, 0.025f, 1e-6) << "the floor";
    EXPECT_EQ(hud->damageLabel->text, "");
    player->pendingDamage = 2000;
    t = tickFor(1, t);
    EXPECT_EQ(player->pendingDamage, 0);
    EXPECT_FLOAT_EQ(hud->damageMeter->value, 1.0f);
    EXPECT_EQ(hud->damageLabel->text, "\x04" "8000");
    EXPECT_EQ(hud->damageLabel->color, 0xFF80FF00u);
    EXPECT_FLOAT_EQ(hud->damageLabel->position.x, hud->damageMeter->position.x + 1.0f);
    t = tickFor(20, t);
    EXPECT_EQ(hud->damageLabel->text, "\x04" "8000");
    t = tickFor(10, t);
    EXPECT_EQ(hud->damageLabel->text, "");
    EXPECT_EQ(hud->damageSamples.countChildren(), 0);
    t = tickFor(30, t);
    EXPECT_NEAR(hud->damageMeter->value, 0.025f, 0.005f);
    tickFor(100, t);
    EXPECT_NEAR(hud->damageMeter->value, 0.025f, 0.005f) << "and stays there";
}

TEST_F(ContextHudTest, DestructionMeterWaitsForItsUnlockable)
{
    player->pendingDamage = 500;
    tickFor(5, 0.0);
    EXPECT_EQ(player->pendingDamage, 500);
    EXPECT_EQ(hud->damageSamples.countChildren(), 0);
}

TEST_F(ContextHudTest, WaveProgressAndScoreboardColumnFollowTheGame)
{
    onClient.controller->waveStats.hitPointsSpawned.set(400);
    onClient.controller->waveStats.damageDealt.set(100);
    tickFor(1, 0.0);
    EXPECT_FLOAT_EQ(hud->waveProgressBar->value, 0.25f);
    const struct {
        double time;
        int phase;
    } phases[] = {{0.5, 0}, {3.0, 1}, {5.9, 1}, {6.1, 2}, {9.0, 0}, {13.0, 1}};
    for (const auto& p : phases) {
        hud->tickContents(p.time, DT);
        EXPECT_EQ(hud->infoPhase, p.phase) << p.time;
    }
}

// The server role's HUD and a client without its player yet do nothing.
TEST_F(ContextHudTest, DoesNothingOnTheServerOrWithoutALocalPlayer)
{
    std::unique_ptr<ContextHud> onServerRole = makeHudOn(*server);
    player->score.set(5000);
    use(*server);
    onServerRole->tickContents(1.0, 1.0);
    onServerRole->renderContents();
    EXPECT_EQ(onServerRole->scoreRoll.target, 0.0f);
    player->peerId = 0x1234;
    tickFor(10, 0.0);
    EXPECT_EQ(hud->scoreRoll.target, 0.0f);
    EXPECT_EQ(hud->infoPhase, 0);
}

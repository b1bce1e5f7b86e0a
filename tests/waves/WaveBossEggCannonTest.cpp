/*
 * Checks the two waves that hold the egg cannon: the mother hen wave, where the cannon escapes and
 * the hen's core ends the planet, and the final egg cannon wave, whose destruction wins the
 * campaign. The fixture counts live objects by exact class in each machine's object map, so the
 * bosses on the server and the client can be compared after each step. Each test starts its wave,
 * drives frames with runUntil and checks both the server's controller gc and the client's copy
 * seen.
 */
#include "app/Global.h"
#include "bosses/BossEggCannonA.h"
#include "bosses/BossEggCannonB.h"
#include "bosses/BossMotherZuv4A.h"
#include "bosses/EggCannonSprite.h"
#include "bosses/MotherZuv4Chip.h"
#include "bosses/MotherZuv4Core.h"
#include "effects/OverlayStack.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "game/ClientRole.h"
#include "game/CollisionVolume.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/ServerRole.h"
#include "menus/ContextHighScores.h"
#include "net/ContextNetManager.h"
#include "support/StoryPageName.h"
#include "support/WaveSessionFixture.h"
#include "text/TextIds.h"
#include "waves/WaveBossEggCannon.h"
#include "waves/WaveBossMotherZuv.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// Campaign indices of the two boss waves as GameController::waveClassName takes them; failure
// messages elsewhere add one to show them.
constexpr int MOTHER_HEN_WAVE = 29;
constexpr int EGG_CANNON_WAVE = 119;
constexpr int HIT_EVERY = 8;
// Each delay ends in the first frame past it.
constexpr double SLACK = 3.0 / 64.0;

// The helpers read the server and client roles of the running session; living serves the final
// fight, which damages the boss directly.
class WaveBossEggCannonTest : public WaveSessionFixture {
protected:
    // Only objects whose class record is exactly T's count, so subclasses do not, and each live
    // match adds the bool as 1.
    template <class T> int countOn(const NetRole& role) const
    {
        int count = 0;
        for (const auto& [id, object] : role.objectMap)
            count += object->getClass() == &T::classRecord && !object->bRemoved;
        return count;
    }
    // The bosses and their parts on one machine, by class.
    std::map<std::string, int> bossCensus(const NetRole& role) const
    {
        // Six entries whose names the tests index by; a class with no live object still gets an
        // entry of 0.
        return {{"cannon A", countOn<BossEggCannonA>(role)}, {"cannon B", countOn<BossEggCannonB>(role)},
                {"barrel", countOn<EggCannonSprite>(role)},  {"hen", countOn<BossMotherZuv4A>(role)},
                {"core", countOn<MotherZuv4Core>(role)},     {"chips", countOn<MotherZuv4Chip>(role)}};
    }
    std::map<std::string, int> bossCensusAlike() const
    {
        // A client that differs only adds a non-fatal failure; the server's counts are still
        // returned for the caller's own checks.
        std::map<std::string, int> made = bossCensus(*server);
        EXPECT_EQ(bossCensus(*client), made) << "the same bosses on the client";
        return made;
    }
    // Reads the entry at twice the binding index, e.g. binding 3 reads slot 6.
    int key(int binding) const { return global->settings.keyBindings[binding * 2]; }
    template <class T> T* living(const NetRole& role) const
    {
        // Returns the first match in the map's iteration order, or nullptr once none remains,
        // which stops the hits in the final fight.
        for (const auto& [id, object] : role.objectMap)
            if (object->getClass() == &T::classRecord && !object->bRemoved)
                return static_cast<T*>(object);
        return nullptr;
    }
};

}

TEST_F(WaveBossEggCannonTest, BothBossWavesTurnTheFieldSidewaysAndZoomOut)
{
    struct Case {
        int wave;
        const char* className;
        int title;
        int music;
    };
    const Case cases[] = {
        {MOTHER_HEN_WAVE, "WaveBossMotherZuv", textid::WAVEBOSSMOTHERHEN4, WaveBoss::MUSIC_EGG_CANNON},
        {EGG_CANNON_WAVE, "WaveBossEggCannon", textid::WAVEBOSSEGGCANNON, Wave::MUSIC_BOSS_FIGHT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.className);
        // The case's wave index must name the expected class before anything else is checked.
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        // The same checks on the server and the client show the setup reached both machines.
        for (GameController* controller : {gc, seen}) {
            Wave* wave = controller->currentWave;
            ASSERT_NE(wave, nullptr);
            EXPECT_EQ(wave->titleText, c.title);
            EXPECT_TRUE(wave->bBoss);
            EXPECT_EQ(wave->music, c.music);
            EXPECT_EQ(wave->zoom, 3.0f);
            EXPECT_EQ(wave->scrollAngle, 0.0f) << "the ship flies along the left edge";
            EXPECT_EQ(controller->zoom, 3.0f);
        }
        // Ends the wave on the server and lets one frame pass before the next case starts its own
        // wave.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// The egg cannon escapes, the hen arrives 9.5 s after the start, the messages
// and the closer view 3 s later; the fight ends with the core, and the planet
// with the wave.
TEST_F(WaveBossEggCannonTest, MotherHenWaveLetsTheCannonEscapeAndEndsWithTheCore)
{
    startWave(MOTHER_HEN_WAVE);
    auto* wave = dynamic_cast<WaveBossMotherZuv*>(gc->currentWave.get());
    ASSERT_NE(wave, nullptr);
    std::map<std::string, int> atStart = bossCensusAlike();
    EXPECT_EQ(atStart["cannon A"], 1);
    EXPECT_EQ(atStart["barrel"], 1);
    EXPECT_EQ(atStart["hen"], 0);

    std::map<int, double> enteredAt;
    double now = 0.0;
    // States are timed from the first frame in which they appear, with FRAME added to now for
    // every frame.
    int last = wave->state;
    ASSERT_TRUE(runUntil(
        [&] {
            now += FRAME;
            if (wave->state != last) {
                last = wave->state;
                enteredAt[last] = now;
            }
            // Any move to another wave here fails, since the wave must wait for the fight.
            EXPECT_EQ(gc->wave, MOTHER_HEN_WAVE) << "the wave cannot end before the fight";
            return last == WaveBossMotherZuv::STATE_FIGHT;
        },
        64 * 20));
    // The messages and the fight start in the same frame.
    EXPECT_NEAR(enteredAt[WaveBossMotherZuv::STATE_HEN], 9.5, SLACK + 1.0 / 64.0);
    // The fight's delay is measured from the start and stacks on the hen's, so two slacks are
    // allowed plus one frame.
    EXPECT_NEAR(enteredAt[WaveBossMotherZuv::STATE_FIGHT], 12.5, 2.0 * SLACK + 1.0 / 64.0);
    // The extra frames pass before the client's wave state and both zooms are read.
    for (int i = 0; i < 70; ++i)
        frame();
    // The client's wave is cast the same way as the server's, and its state must have reached the
    // fight.
    EXPECT_EQ(dynamic_cast<WaveBossMotherZuv*>(seen->currentWave.get())->state, WaveBossMotherZuv::STATE_FIGHT);
    for (GameController* controller : {gc, seen})
        EXPECT_EQ(controller->zoom, WaveBossMotherZuv::FIGHT_ZOOM) << "the field closes in";
    std::map<std::string, int> atFight = bossCensusAlike();
    EXPECT_EQ(atFight["cannon A"], 0) << "the cannon has escaped";
    EXPECT_EQ(atFight["barrel"], 0);
    EXPECT_EQ(atFight["hen"], 1);
    EXPECT_EQ(atFight["core"], 1);
    // The hen brings its core and all NUMCHIPS chips, and the client must hold the same counts.
    EXPECT_EQ(atFight["chips"], BossMotherZuv4::NUMCHIPS);

    // Blasts break the chips and the core; the core's death ends the hen, the
    // wave and the third planet.
    int frames = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            // A blast of 5000 every eighth frame, for at most 64 * 60 frames.
            if (++frames % HIT_EVERY == 0)
                damageAllEnemies(5000);
            return gc->wave != MOTHER_HEN_WAVE;
        },
        64 * 60));
    // The core's death moves the campaign on by exactly one wave.
    EXPECT_EQ(gc->wave, MOTHER_HEN_WAVE + 1);
    frame();
    std::map<std::string, int> atEnd = bossCensusAlike();
    EXPECT_EQ(atEnd["hen"] + atEnd["core"] + atEnd["chips"], 0);
    ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_PLANET_DONE; }, 64 * 5));
}

// A player holding fire at the egg cannon (the hits that land are dealt by
// the server in heavy blows from the ship) destroys it; the campaign is won:
// the victory, the four pages of the ending skipped one by one with a click,
// the end of the session and the high scores with the new entry.
TEST_F(WaveBossEggCannonTest, TheFinalFightEndsInTheCampaignsVictory)
{
    startWave(EGG_CANNON_WAVE);
    auto* cannon = living<BossEggCannonB>(*server);
    ASSERT_NE(cannon, nullptr);
    EXPECT_EQ(bossCensusAlike()["cannon B"], 1);
    const int fire = key(PlayerInfo::BINDING_FIRE);
    // The fire key stays held for the whole fight and is released only once the ending begins.
    qel->pQelInput->setKeyState(fire, true);
    int score = player->score.get();
    std::vector<int> flow{gc->state};
    std::vector<int> stagesSeen;
    int frames = 0;
    ASSERT_TRUE(runUntil(
        [&] {
            if (flow.back() != gc->state)
                flow.push_back(gc->state);
            // Every sixteenth frame while the boss wave lasts, the server deals 25000 times
            // (difficulty + 1) through the cannon's first collision volume at its position,
            // credited to the ship so the kill scores; at difficulty 2 that is 75000. The cannon's
            // damage stage is noted each time it changes.
            if (gc->wave == EGG_CANNON_WAVE && ++frames % (2 * HIT_EVERY) == 0)
                if (auto* target = living<BossEggCannonB>(*server)) {
                    if (stagesSeen.empty() || stagesSeen.back() != target->damageStage)
                        stagesSeen.push_back(target->damageStage);
                    auto* sphere = static_cast<CollisionVolume*>(target->collisionVolumes.firstChild);
                    auto* ship = static_cast<GameObject*>(player->ship.get());
                    onServer([&] {
                        sphere->rpc_local_damage(ship, 25000 * (gc->difficulty + 1), 0, target->position.x,
                                                 target->position.y, 0.0f);
                    });
                }
            EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
            return gc->state == GameController::STATE_ENDING;
        },
        64 * 90));
    qel->pQelInput->setKeyState(fire, false);
    // The fight must pass through stages 0 to 4 in order, with none skipped.
    EXPECT_EQ(stagesSeen, (std::vector<int>{0, 1, 2, 3, 4})) << "every stage of the fight";
    EXPECT_GT(player->score.get() - score, BossEggCannonB::POINTS) << "the cannon's points and the bonuses";
    const std::vector<int> victory{GameController::STATE_WAVE_DONE, GameController::STATE_PROGRESS,
                                   GameController::STATE_CAMPAIGN_WON, GameController::STATE_ENDING};
    // Guards the subtraction of four from the end of flow on the next line.
    ASSERT_GE(flow.size(), victory.size());
    // The last four flow states must be the victory sequence.
    EXPECT_EQ(std::vector<int>(flow.end() - 4, flow.end()), victory);
    for (GameController* controller : {gc, seen}) {
        EXPECT_EQ(controller->planet, GameController::NUMPLANETS) << "every planet won";
        EXPECT_EQ(controller->wave, EGG_CANNON_WAVE + 1);
    }
    EXPECT_EQ(bossCensusAlike()["barrel"], 0);

    // The ending's pages, each skipped with a click.
    auto* onServerRoot = static_cast<MyRootObject*>(server->root);
    auto* onClientRoot = static_cast<MyRootObject*>(client->root);
    ASSERT_TRUE(runUntil([&] { return onClientRoot->contextOverlay != nullptr; }, 64 * 2));
    auto* pages = dynamic_cast<OverlayStack*>(onClientRoot->contextOverlay);
    ASSERT_NE(pages, nullptr);
    // Both machines must show the same kind of page stack.
    EXPECT_EQ(pages->stackType, 13);
    EXPECT_EQ(dynamic_cast<OverlayStack*>(onServerRoot->contextOverlay)->stackType, 13);
    std::vector<std::string> shown;
    // The session ends with the last page: nothing of it is read after that.
    auto stillPlaying = [&] { return manager->client && manager->state == ContextNetManager::STATE_PLAY; };
    // At most 64 * 60 frames; the loop stops when the session ends or the overlay closes. The
    // mouse button is down in the last four frames of every 64, so each page gets one click after
    // it has had time to show.
    for (int i = 0; i < 64 * 60 && stillPlaying() && onClientRoot->contextOverlay; ++i) {
        if (Context* page = pages->pages.empty() ? nullptr : pages->pages.front().get()) {
            std::string name = storyPageName(*page);
            // A page shown over many frames is recorded once.
            if (shown.empty() || shown.back() != name)
                shown.push_back(name);
        }
        qel->pQelInput->setMouseButtonState(0, i % 64 >= 60);
        frame();
    }
    qel->pQelInput->setMouseButtonState(0, false);
    EXPECT_EQ(shown, (std::vector<std::string>{"CutsceneEggCannonDestroyed", "CutsceneVictory", "CutsceneTheEnd",
                                               "CutsceneDroid"}))
        << "the victory pages and the closing titles";
    // The session must stop within 64 * 10 frames after the last page.
    ASSERT_TRUE(runUntil([&] { return !stillPlaying(); }, 64 * 10));
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED) << "the session ends after the pages";
    EXPECT_GE(global->profileManager.newHighScoreSlot, 0) << "the score entered the high scores";
    // The screen that shows them opens on the game's own context stack.
    if (global->contextManager) {
        bool bHighScores = false;
        // Scans the game's context stack for any high scores screen.
        for (BasicLink* node = global->contextManager->firstChild; node; node = node->nextSibling)
            bHighScores = bHighScores || dynamic_cast<ContextHighScores*>(node) != nullptr;
        EXPECT_TRUE(bHighScores) << "the high scores open after the won game";
    }
}

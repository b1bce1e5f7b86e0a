#include "app/Global.h"
#include "effects/OverlayStack.h"
#include "enemies/Enemy.h"
#include "enemies/groups/EnemyGroup.h"
#include "enemies/SupernovaChunk.h"
#include "engine/ContextManager.h"
#include "engine/KeyCode.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/RuntimeClassManager.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "menus/ContextHighScores.h"
#include "net/ContextNetManager.h"
#include "support/WaveSessionFixture.h"
#include "engine/Utilities.h"
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int WAVES_PER_PLANET = 10;
constexpr int BLAST = 2000;
constexpr int BLAST_EVERY = 8;
// The escape key is held two frames in eight while a page is shown.
constexpr int ESCAPE_EVERY = 8;
// Twenty waves with their titles, two bosses, the planets' ends and passages.
constexpr int FLIGHT_FRAMES = 64 * 60 * 30;

// What is left in a layer: each object's class, hit points and whether it can be hit.
std::string describeLayer(QelBase* layer)
{
    std::string text;
    for (BasicLink* node = layer ? layer->firstChild : nullptr; node; node = node->nextSibling) {
        auto* object = static_cast<QelBase*>(node);
        const char* name = object->getClass()->codeName;
        text += std::string(text.empty() ? "" : ", ") + (name ? name : "?");
        if (auto* enemy = dynamic_cast<Enemy*>(object))
            text += formatString("(%d%s%s)", enemy->hitPoints, enemy->canBeHit() ? "" : " unhittable",
                                 enemy->bRemoved ? " removed" : "");
        if (dynamic_cast<EnemyGroup*>(object))
            text += "[" + describeLayer(object) + "]";
    }
    return text;
}

std::string missingClasses(int firstPlanet, int lastPlanet)
{
    std::string missing;
    for (int wave = firstPlanet * WAVES_PER_PLANET; wave < (lastPlanet + 1) * WAVES_PER_PLANET; ++wave) {
        const char* name = GameController::waveClassName(wave);
        if (!name || !RuntimeClassManager::getInstance().findByCodeName(name))
            missing += std::string(missing.empty() ? "" : ", ") + (name ? name : "?");
    }
    return missing;
}

// A player who never dies, with every enemy in the field blasted through the
// server every eighth frame (as a missile's blast hits them), flies planets
// from the first wave of one; every story page is closed with the escape key
// as it opens.
class LatePlanetsFlightTest : public WaveSessionFixture {
protected:
    struct Flight {
        std::vector<int> flown;
        // The story stacks shown, in order.
        std::vector<int> stories;
        bool bArrived = false;
        std::string stop;
    };

    MyRootObject* serverRoot() const { return static_cast<MyRootObject*>(server->root); }
    bool stillPlaying() const { return manager->client && manager->state == ContextNetManager::STATE_PLAY; }

    static std::vector<int> wavesOf(int firstPlanet, int lastPlanet)
    {
        std::vector<int> waves;
        for (int wave = firstPlanet * WAVES_PER_PLANET; wave < (lastPlanet + 1) * WAVES_PER_PLANET; ++wave)
            waves.push_back(wave);
        return waves;
    }

    // Flies from the first wave of that planet until `arrived` holds, the
    // session ends or the time runs out.
    Flight fly(int firstPlanet, const std::function<bool()>& arrived)
    {
        Flight flight;
        onServer([&] {
            gc->rpc_local_setWave(firstPlanet * WAVES_PER_PLANET);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        int frames = 0;
        int pageFrames = 0;
        flight.bArrived = runUntil(
            [&] {
                if (!stillPlaying())
                    return true;
                if (gc->state == GameController::STATE_WAVE &&
                    (flight.flown.empty() || flight.flown.back() != gc->wave))
                    flight.flown.push_back(gc->wave);
                auto* story = dynamic_cast<OverlayStack*>(serverRoot()->contextOverlay);
                if (story && (flight.stories.empty() || flight.stories.back() != story->stackType))
                    flight.stories.push_back(story->stackType);
                if (arrived())
                    return true;
                bool bPage = serverRoot()->contextOverlay != nullptr;
                pageFrames = bPage ? pageFrames + 1 : 0;
                qel->pQelInput->setKeyState(DIK_ESCAPE, bPage && pageFrames % ESCAPE_EVERY < 2);
                if (++frames % BLAST_EVERY == 0)
                    damageAllEnemies(BLAST);
                EXPECT_NE(gc->state, GameController::STATE_GAME_OVER) << "in wave " << gc->wave + 1;
                return false;
            },
            FLIGHT_FRAMES);
        qel->pQelInput->setKeyState(DIK_ESCAPE, false);
        if (stillPlaying()) {
            const char* name = GameController::waveClassName(gc->wave);
            flight.stop = "wave " + std::to_string(gc->wave + 1) + " (" + (name ? name : "none") +
                          "), flow state " + std::to_string(gc->state) + ", planet " + std::to_string(gc->planet + 1);
            if (QelBase* overlay = serverRoot()->contextOverlay)
                flight.stop += std::string(", overlay ") + overlay->getClass()->codeName;
            flight.stop += "; left: " + describeLayer(gc->enemyLayer);
        } else {
            flight.stop = "the session's end";
        }
        return flight;
    }

    // Flies two planets from the first wave of the first to the story pages
    // of the planet after them.
    void flyTwoPlanets(int firstPlanet)
    {
        int lastPlanet = firstPlanet + 1;
        std::string missing = missingClasses(firstPlanet, lastPlanet);
        if (!missing.empty())
            GTEST_SKIP() << "not in this build yet: " << missing;
        Flight flight = fly(firstPlanet, [&] {
            auto* story = dynamic_cast<OverlayStack*>(serverRoot()->contextOverlay);
            return gc->planet == lastPlanet + 1 && gc->state == GameController::STATE_PLANET_INTRO && story;
        });
        ASSERT_TRUE(flight.bArrived && stillPlaying()) << "stopped in " << flight.stop;
        EXPECT_EQ(flight.flown, wavesOf(firstPlanet, lastPlanet)) << "every wave of both planets in order";
        EXPECT_EQ(flight.stories, (std::vector<int>{lastPlanet + 1, lastPlanet + 2}))
            << "the story pages of the planet between them and of the next one";
        frame();
        EXPECT_EQ(seen->planet, lastPlanet + 1);
        EXPECT_EQ(seen->wave, (lastPlanet + 1) * WAVES_PER_PLANET);
    }
};

}

TEST_F(LatePlanetsFlightTest, PlanetsSevenAndEightToTheNinthsStory) { flyTwoPlanets(6); }

TEST_F(LatePlanetsFlightTest, PlanetsNineAndTenToTheEleventhsStory) { flyTwoPlanets(8); }

// The last two planets, the egg cannon's fall, the victory, the ending's
// pages and the closing titles, then the high scores with the new entry.
TEST_F(LatePlanetsFlightTest, PlanetsElevenAndTwelveToTheHighScores)
{
    constexpr int FIRST_PLANET = 10;
    std::string missing = missingClasses(FIRST_PLANET, GameController::NUMPLANETS - 1);
    if (!missing.empty())
        GTEST_SKIP() << "not in this build yet: " << missing;
    std::vector<int> flow;
    Flight flight = fly(FIRST_PLANET, [&] {
        if (flow.empty() || flow.back() != gc->state)
            flow.push_back(gc->state);
        return false;
    });
    ASSERT_FALSE(stillPlaying()) << "stopped in " << flight.stop;
    EXPECT_EQ(flight.flown, wavesOf(FIRST_PLANET, GameController::NUMPLANETS - 1))
        << "every wave of both planets in order";
    EXPECT_EQ(flight.stories, (std::vector<int>{GameController::NUMPLANETS, 13}))
        << "the last planet's story and the ending's pages";
    const std::vector<int> victory{GameController::STATE_WAVE_DONE, GameController::STATE_PROGRESS,
                                   GameController::STATE_CAMPAIGN_WON, GameController::STATE_ENDING};
    ASSERT_GE(flow.size(), victory.size());
    EXPECT_EQ(std::vector<int>(flow.end() - static_cast<long>(victory.size()), flow.end()), victory);
    EXPECT_EQ(manager->state, ContextNetManager::STATE_STOPPED) << "the session ends after the pages";
    EXPECT_GE(global->profileManager.newHighScoreSlot, 0) << "the score entered the high scores";
    if (global->contextManager) {
        bool bHighScores = false;
        for (BasicLink* node = global->contextManager->firstChild; node; node = node->nextSibling)
            bHighScores = bHighScores || dynamic_cast<ContextHighScores*>(node) != nullptr;
        EXPECT_TRUE(bHighScores) << "the high scores open after the won game";
    }
}

// A blast's hits reach the client too: the egg cannon passes its stages
// there alike and drops the same prizes, so the objects made afterwards keep
// the same ids on both machines and the client stays in the session.
TEST_F(LatePlanetsFlightTest, ABlastHitsTheEnemiesOnEveryMachine)
{
    constexpr int EGG_CANNON_WAVE = 119;
    startWave(EGG_CANNON_WAVE);
    for (int blast = 0; blast < 64 * 30 && stillPlaying() && gc->wave == EGG_CANNON_WAVE; ++blast) {
        if (blast % BLAST_EVERY == 0)
            damageAllEnemies(BLAST);
        frame();
    }
    ASSERT_TRUE(stillPlaying()) << "the client stays in the session";
    int alike = 0;
    for (const auto& [id, object] : server->objectMap) {
        QelBase* there = client->findObject(id);
        if (!there || object->bRemoved || there->bRemoved)
            continue;
        EXPECT_EQ(there->getClass(), object->getClass()) << "object " << id;
        ++alike;
    }
    EXPECT_GT(alike, 0);
}

// A chunk wholly past the visible edge and drifting away is removed by the
// server, camera or none; one out there but drifting back in stays.
TEST_F(LatePlanetsFlightTest, AChunkDriftingOutOfViewLeavesThePlay)
{
    constexpr int SUPERNOVA_WAVE = 72;
    startWave(SUPERNOVA_WAVE);
    const FloatRect view = gc->visibleRect;
    struct Case {
        float dx;
        bool bLeaves;
    };
    for (Case c : {Case{-400.0f, true}, Case{400.0f, false}}) {
        SCOPED_TRACE(c.dx);
        SupernovaChunk* chunk = nullptr;
        onServer([&] {
            chunk = SupernovaChunk::spawn(0, Vector3{}, 0.0f, 0.0f, nullptr);
        });
        ASSERT_NE(chunk, nullptr);
        frame();
        // Born in view, it has drifted far past the left edge.
        chunk->position = Vector3{view.x0 - 600.0f, 0.0f, 0.0f};
        chunk->velocity = Vector3{c.dx, 0.0f, 0.0f};
        const int id = chunk->objectUID;
        for (int i = 0; i < 4; ++i)
            frame();
        QelBase* left = server->findObject(id);
        EXPECT_EQ(!left || left->bRemoved, c.bLeaves);
        if (left && !left->bRemoved)
            onServer([&] { static_cast<SupernovaChunk*>(left)->remove(); });
    }
}

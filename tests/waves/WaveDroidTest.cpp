/*
 * Checks the droid waves, 91 to 98, each run through the session fixture's server and client. For
 * each wave it checks the built wave's fields, its census, and how its convoys are made up. It
 * also checks the convoy member timing, that killing a convoy's droids clears every member, and
 * that wave 97 sends its second pass of four only after the first. The last checks cover the
 * ship's line and zone sign under each title, and that hitting every enemy ends each wave. The
 * helpers scan an object map or a child list with dynamic_cast, read the client ship's bubble as
 * plain text, and kill enemies with a large damage call run on the server.
 */
#include "effects/DangerZoneSign.h"
#include "effects/SafeZoneSign.h"
#include "enemies/Droid.h"
#include "enemies/DroidHeadGunner.h"
#include "engine/NetRole.h"
#include "engine/Qel.h"
#include "enemies/groups/EnemyGroupLimited.h"
#include "enemies/groups/EnemyGroupThreshold.h"
#include "enemies/groups/EnemyGroupTimed.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "player/PlayerObject.h"
#include "player/SpeechBubble.h"
#include "render/QelGraphics.h"
#include "render/TextBox.h"
#include "render/TextLine.h"
#include "render/TextSegment.h"
#include "support/WaveCensus.h"
#include "support/WaveSessionFixture.h"
#include "text/Language.h"
#include "text/TextIds.h"
#include "waves/DroidConvoy.h"
#include "waves/Wave.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Sentinel in a census field: the expected value is taken from what the build drew rather than
// fixed. Only foodBubbles is replaced this way, from the counted convoy members.
constexpr int ANY = -1;

class WaveDroidTest : public WaveSessionFixture {
protected:
    // Walks the role's whole object map in its own order and keeps each object that casts to T;
    // unlike childrenOf, removed objects are not skipped.
    template <class T> static std::vector<T*> all(const NetRole& role)
    {
        std::vector<T*> found;
        for (const auto& [uid, object] : role.objectMap)
            if (auto* match = dynamic_cast<T*>(object))
                found.push_back(match);
        return found;
    }
    template <class T> static std::vector<T*> childrenOf(const QelBase* parent)
    {
        std::vector<T*> found;
        // A null parent gives an empty list; otherwise the sibling chain is followed from
        // firstChild until it ends.
        for (BasicLink* node = parent ? parent->firstChild : nullptr; node; node = node->nextSibling)
            if (auto* match = dynamic_cast<T*>(node); match && !node->bRemoved)
                found.push_back(match);
        return found;
    }
    // The text in the client's ship's speech bubble while it shows, without
    // colour fields or spaces (the bubble breaks its lines at spaces).
    std::string shownSpeech() const
    {
        // Finds the client's own PlayerInfo by the client's host UID.
        PlayerInfo* mine = static_cast<MyRootObject*>(client->root)->findPlayerInfo(client->hostUID);
        auto* ship = mine ? static_cast<PlayerObject*>(mine->ship.get()) : nullptr;
        // A missing ship, bubble or text box, or a bubble whose time has run out, all read as no
        // speech.
        if (!ship || !ship->speechBubble || !ship->speechBubble->textBox || ship->speechBubble->remaining <= 0.0)
            return "";
        std::string text;
        // Joins the TextSegment children of every line in order; other child kinds are skipped.
        for (BasicLink* line = ship->speechBubble->textBox->firstChild; line; line = line->nextSibling)
            for (BasicLink* part = line->firstChild; part; part = part->nextSibling)
                if (auto* segment = dynamic_cast<TextSegment*>(part))
                    text += segment->text;
        return plain(text);
    }
    static std::string plain(const std::string& text)
    {
        std::string out;
        // Drops a colour field, byte 0x1E followed by '{', up to its closing '}', and drops every
        // space. For example, "Go \x1E{abc}on" becomes "Goon". A field with no closing brace ends
        // the scan and discards the rest.
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\x1E' && i + 1 < text.size() && text[i + 1] == '{') {
                // The loop's ++i then steps past the '}' itself.
                i = text.find('}', i);
                if (i == std::string::npos)
                    break;
            } else if (text[i] != ' ') {
                out += text[i];
            }
        }
        return out;
    }
    // The expected form of a language text, so it can be compared with shownSpeech.
    static std::string said(int textId) { return plain(qel->pLanguage->text(textId)); }
    // The first released convoy of the wave's timed group on the server.
    EnemyGroupThreshold* firstReleasedConvoy()
    {
        // Returns the first EnemyGroupThreshold found under any EnemyGroupTimed child of the enemy
        // layer. Returns null until a timed group has released one.
        for (auto* release : childrenOf<EnemyGroupTimed>(gc->enemyLayer))
            for (auto* convoy : childrenOf<EnemyGroupThreshold>(release))
                return convoy;
        return nullptr;
    }
    void kill(Enemy* enemy)
    {
        // Runs on the server with a damage of one million at the enemy's own position.
        onServer([&] { enemy->damage(nullptr, 1000000, 0, enemy->position.x, enemy->position.y, 0.0f, nullptr); });
    }
    // True only when neither machine can find the UID.
    bool gone(int uid) const { return server->findObject(uid) == nullptr && client->findObject(uid) == nullptr; }
};

struct Case {
    // Zero-based wave index: wave 91 is 90.
    int wave;
    const char* className;
    int variant;
    // Text ids expected on the client's wave; 0 where the table expects none.
    int title;
    int subtitle;
    bool bCleanSweep;
    WaveCensus census;
    // Expected count of DroidHeadGunner objects on the server.
    int gunners;
    // Members per convoy, its kill threshold and whether a droid closes it.
    int fewestMembers;
    // Rows with 0 and 0 here must build no threshold group, since any convoy would then fail the
    // bounds.
    int mostMembers;
    int killThreshold;
    bool bTrailingDroid;
};

// Waves 91 to 98 (indices one less). The supply convoys draw their lengths
// from the shared generator: ANY marks the food bubbles, checked per convoy.
const Case CASES[] = {
    {90, "WaveDroidHorizontal", 0, textid::WAVEDROIDHORIZONTAL, 0, true,
     {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 10, ANY, 0, 0, 10}, 0, 3, 9, 1, false},
    {91, "WaveDroidSurround", 0, textid::WAVEDROIDSURROUND, 0, true,
     {0, 0, 0, 0, 1, 0, 0, 4, 0, 0, 0, 0, 0, 6, 54, 0, 0, 3}, 0, 20, 20, 2, true},
    {92, "WaveDroidAttack", 1, textid::WAVEDROIDATTACK1, textid::WAVEDROIDATTACK2, true,
     {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 12, 0, 0, 0, 0}, 12, 0, 0, 0, false},
    {93, "WaveDroidsPath", 0, textid::WAVEDROIDSPATH, 0, true,
     {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 4, 44, 0, 0, 2}, 0, 24, 24, 2, true},
    {94, "WaveDroidRows", 0, textid::WAVEDROIDROWS, 0, false,
     {0, 0, 0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 32, 0, 0, 0, 0}, 4, 0, 0, 0, false},
    {95, "WaveDroidHorizontal", 1, textid::WAVEDROIDHORIZONTAL, 0, true,
     {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 20, ANY, 0, 0, 10}, 0, 3, 9, 2, true},
    {96, "WaveDroidSurround", 1, textid::WAVEDROIDSURROUND, 0, true,
     {0, 0, 0, 0, 1, 0, 2, 4, 0, 0, 0, 0, 0, 16, 64, 0, 0, 8}, 0, 10, 10, 2, true},
    {97, "WaveDroidsPath", 1, textid::WAVEDROIDSPATH, 0, true,
     {0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 4, 44, 0, 0, 2}, 2, 24, 24, 2, true},
};

}

TEST_F(WaveDroidTest, EachWaveBuildsItsCensusAlikeOnServerAndClient)
{
    for (const Case& c : CASES) {
        // Traces the one-based wave number.
        SCOPED_TRACE(c.wave + 1);
        ASSERT_STREQ(GameController::waveClassName(c.wave), c.className);
        startWave(c.wave);
        ASSERT_NE(seen->currentWave, nullptr);
        EXPECT_EQ(seen->currentWave->variant, c.variant);
        EXPECT_EQ(seen->currentWave->titleText, c.title);
        EXPECT_EQ(seen->currentWave->subtitleText, c.subtitle);
        EXPECT_EQ(seen->currentWave->bCleanSweep, c.bCleanSweep);
        EXPECT_EQ(seen->currentWave->zoom, 1.0f);
        EXPECT_EQ(seen->currentWave->music, Wave::MUSIC_NONE);
        WaveCensus made = censusAlikeOnBothMachines();
        // Gunners are counted on the server only; the census covers both machines.
        EXPECT_EQ(all<DroidHeadGunner>(*server).size(), static_cast<size_t>(c.gunners));

        int food = 0;
        for (EnemyGroupThreshold* convoy : all<EnemyGroupThreshold>(*server)) {
            std::vector<Enemy*> members = childrenOf<Enemy>(convoy);
            // Each convoy needs at least its leading droid and one other member.
            ASSERT_GE(members.size(), 2u);
            EXPECT_GE(static_cast<int>(members.size()), c.fewestMembers);
            EXPECT_LE(static_cast<int>(members.size()), c.mostMembers);
            EXPECT_EQ(convoy->killThreshold, c.killThreshold);
            EXPECT_NE(dynamic_cast<Droid*>(members.front()), nullptr) << "a droid leads every convoy";
            EXPECT_EQ(dynamic_cast<Droid*>(members.back()) != nullptr, c.bTrailingDroid);
            // Every member but the leading droid, and the trailing droid where there is one,
            // counts as a food bubble. For example, 9 members with a trailing droid give 7.
            food += static_cast<int>(members.size()) - 1 - (c.bTrailingDroid ? 1 : 0);
        }
        WaveCensus expected = c.census;
        if (expected.foodBubbles == ANY)
            expected.foodBubbles = food;
        EXPECT_EQ(made, expected) << made.describe();
        // Finishing the wave on the server and stepping a frame comes before the next iteration's
        // startWave.
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

TEST_F(WaveDroidTest, ConvoyMembersComeOutASpacingApartWithGapsBesideTheDroids)
{
    // The values fit wait = spacing × (j + 1), plus one spacing for j ≥ 1 after the leading droid,
    // plus one more for the last member when it is a trailing droid. For example, j = 22 of 24 at
    // 0.25 gives 23 × 0.25 + 0.25 = 6.0, and j = 23 adds 0.25 twice to reach 6.5.
    const struct {
        int j;
        int members;
        float spacing;
        bool bTrailingDroid;
        float wait;
    } golden[] = {
        {0, 5, 0.5f, false, 0.5f},  {1, 5, 0.5f, false, 1.5f},  {4, 5, 0.5f, false, 3.0f},
        {4, 5, 0.5f, true, 3.5f},   {0, 24, 0.25f, true, 0.25f}, {22, 24, 0.25f, true, 6.0f},
        {23, 24, 0.25f, true, 6.5f}, {19, 20, 0.35f, true, 7.7f},
    };
    for (const auto& g : golden)
        EXPECT_NEAR(DroidConvoy::memberWait(g.j, g.members, g.spacing, g.bTrailingDroid), g.wait, 1e-5f) << g.j;
}

// Wave 91: any one kill destroys a convoy; wave 96 takes both of its droids.
TEST_F(WaveDroidTest, KillingTheConvoysDroidsDestroysTheWholeConvoy)
{
    // Indices 90 and 95: convoys with one droid and threshold 1, then two droids and threshold 2,
    // as in CASES.
    for (int wave : {90, 95}) {
        SCOPED_TRACE(wave + 1);
        startWave(wave);
        EnemyGroupThreshold* convoy = nullptr;
        // Waits up to 64 frames for the timed group to release its first convoy.
        ASSERT_TRUE(runUntil([&] { return (convoy = firstReleasedConvoy()) != nullptr; }, 64));
        std::vector<Droid*> droids = childrenOf<Droid>(convoy);
        // UIDs are recorded before any kill, because killed members leave the child list.
        std::vector<int> uids;
        for (Enemy* member : childrenOf<Enemy>(convoy))
            uids.push_back(member->objectUID);
        int convoyId = convoy->objectUID;
        ASSERT_EQ(droids.size(), wave == 90 ? 1u : 2u);

        kill(droids.front());
        if (droids.size() == 2) {
            // Sixteen frames let the first kill take effect. The convoy must still exist, one
            // member short.
            for (int i = 0; i < 16; ++i)
                frame();
            EXPECT_FALSE(gone(convoyId)) << "one kill is not enough";
            EXPECT_EQ(childrenOf<Enemy>(convoy).size(), uids.size() - 1);
            kill(droids.back());
        }
        // After the last droid dies, the convoy and every recorded member must leave both machines
        // within 16 frames.
        EXPECT_TRUE(runUntil([&] { return gone(convoyId); }, 16));
        for (int uid : uids)
            EXPECT_TRUE(gone(uid)) << uid;
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        frame();
    }
}

// Wave 97: four convoys enter at once, and the next four only once they are gone.
TEST_F(WaveDroidTest, TheSecondPassOfFourComesOnlyWhenTheFirstIsGone)
{
    // Index 96 is wave 97. Its only EnemyGroupLimited holds one pass at a time, as its single
    // group child.
    startWave(96);
    std::vector<EnemyGroupLimited*> turns = childrenOf<EnemyGroupLimited>(gc->enemyLayer);
    ASSERT_EQ(turns.size(), 1u);
    std::vector<EnemyGroup*> passes = childrenOf<EnemyGroup>(turns.front());
    ASSERT_EQ(passes.size(), 1u);
    EnemyGroup* first = passes.front();
    int firstId = first->objectUID;
    std::vector<EnemyGroupThreshold*> convoys = childrenOf<EnemyGroupThreshold>(first);
    ASSERT_EQ(convoys.size(), 4u);

    // A second in, each lead droid has come out on a track of its own.
    for (int i = 0; i < 64; ++i)
        frame();
    std::vector<Vector3> leads;
    for (EnemyGroupThreshold* convoy : convoys)
        leads.push_back(childrenOf<Droid>(convoy).front()->position);
    // Every pair of lead droids must be more than 100 units apart.
    for (size_t a = 0; a < leads.size(); ++a)
        for (size_t b = a + 1; b < leads.size(); ++b)
            EXPECT_GT(std::hypot(leads[a].x - leads[b].x, leads[a].y - leads[b].y), 100.0f) << a << " " << b;

    for (EnemyGroupThreshold* convoy : convoys) {
        std::vector<Droid*> droids = childrenOf<Droid>(convoy);
        ASSERT_EQ(droids.size(), 2u);
        kill(droids.front());
        frame();
        // Killing only one droid of a convoy must leave the same pass in place.
        EXPECT_EQ(childrenOf<EnemyGroup>(turns.front()).front(), first) << "one pass at a time";
        kill(droids.back());
        frame();
    }
    ASSERT_TRUE(runUntil([&] { return gone(firstId); }, 16));
    // The next pass must appear within 4 frames of the first pass leaving.
    ASSERT_TRUE(runUntil([&] { return !childrenOf<EnemyGroup>(turns.front()).empty(); }, 4));
    passes = childrenOf<EnemyGroup>(turns.front());
    ASSERT_EQ(passes.size(), 1u);
    // The new pass again holds four convoys.
    EXPECT_EQ(childrenOf<EnemyGroupThreshold>(passes.front()).size(), 4u);
}

// Each title shows the ship's line of its search for the way home and its
// zone sign; the patrol's ship sees trouble coming and the first supply run
// ends with a boast.
TEST_F(WaveDroidTest, EachTitleShowsTheShipsLineAndItsZoneSign)
{
    enum Sign { NONE, SAFE, DANGER };
    const struct {
        int wave;
        int speech;
        const char* text;
        Sign sign;
    } titles[] = {
        {90, textid::BUBBLEGALAXY1, "Searching destination tags for \x1E{ffff00}Milky Way\x1E{000001}...", NONE},
        {91, textid::BUBBLEGALAXY2, "Let's see... Hmm...", SAFE},
        {92, textid::BUBBLEGALAXY3, "\"CFHQS J2329-0301\". Nope...", DANGER},
        {93, textid::BUBBLEGALAXY4, "\"IC 1101\". No, that's over one billion light years away...", DANGER},
        {94, textid::BUBBLEGALAXY5, "\"NGC 2770\". No thanks, I've had my fill of supernovae for today...", NONE},
        {95, textid::BUBBLEGALAXY6, "\"UDFy-38135539\"...  Are they making this stuff up?", NONE},
        {96, textid::BUBBLEGALAXY7, "\"Centaurus A\". Getting closer...", SAFE},
        {97, textid::BUBBLEGALAXY8, "\"Andromeda Galaxy\". Yes, almost there!", DANGER},
    };
    // A danger sign's expected y is −0.4 of the logical height, truncated toward zero. For
    // example, a height of 600 gives −240.
    float lowSign = std::trunc(-0.8f * 0.5f * static_cast<float>(qel->pQelGraphics->logicalHeight));
    for (const auto& t : titles) {
        SCOPED_TRACE(t.wave + 1);
        // The raw language text is compared here, colour fields included; the bubble is compared
        // in plain form below.
        EXPECT_EQ(std::string(qel->pLanguage->text(t.speech)), t.text);
        onServer([&] {
            gc->rpc_local_setWave(t.wave);
            gc->gotoState(GameController::STATE_WAVE_START, 0.0);
        });
        // Waits up to 32 frames for the bubble to show this title's line.
        ASSERT_TRUE(runUntil([&] { return shownSpeech() == said(t.speech); }, 32)) << shownSpeech();
        std::vector<SafeZoneSign*> safe = childrenOf<SafeZoneSign>(seen->backEffectLayer);
        std::vector<DangerZoneSign*> danger = childrenOf<DangerZoneSign>(seen->backEffectLayer);
        EXPECT_EQ(safe.size(), t.sign == SAFE ? 1u : 0u);
        EXPECT_EQ(danger.size(), t.sign == DANGER ? 1u : 0u);
        if (!safe.empty()) {
            EXPECT_EQ(safe.front()->position.y, 0.0f);
        }
        if (!danger.empty()) {
            EXPECT_EQ(danger.front()->position.y, lowSign) << "low in the field";
        }
        // Waits up to 256 frames for the title to give way to play.
        ASSERT_TRUE(runUntil([&] { return gc->state == GameController::STATE_WAVE; }, 64 * 4));
        // Only index 92, wave 93, adds the "Uh-oh" line once play starts.
        if (t.wave == 92) {
            EXPECT_TRUE(runUntil([&] { return shownSpeech() == said(textid::BUBBLEUHOH); }, 8));
        }
        onServer([&] { gc->currentWave->rpc_local_finish(); });
        // Only index 90, wave 91, shows the boast within 4 frames of finishing.
        if (t.wave == 90) {
            EXPECT_TRUE(runUntil([&] { return shownSpeech() == said(textid::BUBBLECANDY); }, 4));
        }
        frame();
    }
    EXPECT_EQ(qel->pLanguage->text(textid::BUBBLEUHOH), std::string("Uh-oh!"));
    EXPECT_EQ(qel->pLanguage->text(textid::BUBBLECANDY), std::string("Like taking candy from a baby!"));
}

TEST_F(WaveDroidTest, HittingEveryEnemyInPlayEndsEachWave)
{
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.wave + 1);
        startWave(c.wave);
        // The fixture soaks the wave with hits until it ends.
        soakUntilTheWaveEnds(c.wave);
    }
}

#include "enemies/Enemy.h"
#include "engine/Qel.h"
#include "engine/QelInput.h"
#include "engine/Renderable.h"
#include "engine/RuntimeClassManager.h"
#include "engine/Utilities.h"
#include "game/ClientRole.h"
#include "game/GameController.h"
#include "game/MyRootObject.h"
#include "game/PlayerInfo.h"
#include "game/RoleSession.h"
#include "menus/MessageViewer.h"
#include "net/ContextNetManager.h"
#include "net/NetPlayback.h"
#include "net/Node.h"
#include "support/GameSessionFixture.h"
#include "support/WaveSessionFixture.h"
#include "waves/WaveBossSuperChick.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int PLANET_WAVES = 10;
constexpr int HIT_EVERY = 8;
// Ten waves with their titles, the boss's entrance and the planet's end.
constexpr int MAX_FRAMES = 64 * 60 * 20;

bool isRegistered(const char* className)
{
    return className && RuntimeClassManager::getInstance().findByCodeName(className) != nullptr;
}

// The classes the first planet needs that this build lacks.
std::string missingClasses()
{
    std::vector<const char*> needed;
    for (int wave = 0; wave < PLANET_WAVES; ++wave)
        needed.push_back(GameController::waveClassName(wave));
    needed.push_back(WaveBossSuperChick::BOSS_CLASS);
    needed.push_back(WaveBossSuperChick::ASTRONAUT_CLASS);
    std::string missing;
    for (const char* name : needed)
        if (!isRegistered(name))
            missing += std::string(missing.empty() ? "" : ", ") + name;
    return missing;
}

// The first planet flown by a player who never dies, every enemy in play hit
// on the server every eighth frame while a wave is on; the hits and deaths
// reach the client as calls.
class PlanetOneNetworkTest : public WaveSessionFixture {
protected:
    void SetUp() override
    {
        std::string missing = missingClasses();
        if (!missing.empty())
            GTEST_SKIP() << "not in this build yet: " << missing;
        WaveSessionFixture::SetUp();
    }
    // Flies to the second planet's story pages, calling afterFrame after every
    // frame; whether it arrived.
    bool flyThePlanet(const std::function<void()>& afterFrame)
    {
        int frames = 0;
        return runUntil(
            [&] {
                if (frames > 0)
                    afterFrame();
                if (++frames % HIT_EVERY == 0 && gc->state == GameController::STATE_WAVE)
                    onServer([&] { hitAll(gc->enemyLayer); });
                EXPECT_NE(gc->state, GameController::STATE_GAME_OVER);
                return gc->planet == 1 && gc->state == GameController::STATE_PLANET_INTRO;
            },
            MAX_FRAMES);
    }
};

using CNM = ContextNetManager;
constexpr double FRAME = 1.0 / 64.0;
// Frames flown on after the second planet's pages have come up.
constexpr int FRAMES_AFTER = 64;
// The longest playback of the planet's recording, in frames.
constexpr int MAX_PLAYBACK_FRAMES = MAX_FRAMES + 64 * 30;

// The client's tree, object by object in the order of their ids: the id, the
// class, the position of what is drawn and the hit points of enemies.
std::string treeOf(const NetRole& role)
{
    std::vector<int> ids;
    for (const auto& [id, object] : role.objectMap)
        ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    std::string text;
    for (int id : ids) {
        QelBase* object = role.objectMap.at(id);
        text += formatString("%d %s", id, object ? object->getClass()->getName().c_str() : "null");
        if (auto* drawn = dynamic_cast<Renderable*>(object))
            text += formatString(" %a %a", drawn->position.x, drawn->position.y);
        if (auto* enemy = dynamic_cast<Enemy*>(object))
            text += formatString(" hp %d", static_cast<int>(enemy->hitPoints));
        text += "\n";
    }
    return text;
}

uint64_t hashOf(const std::string& text)
{
    uint64_t hash = 1469598103934665603ull;
    for (unsigned char c : text)
        hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// The client's tree after every frame, by the engine time of the frame.
struct Flight {
    std::map<double, uint64_t> hashes;
    std::map<double, std::string> lastTrees;
};

void writeFlight(const std::string& path, const Flight& flight)
{
    std::ofstream out(path, std::ios::binary);
    for (const auto& [time, hash] : flight.hashes) {
        out.write(reinterpret_cast<const char*>(&time), sizeof time);
        out.write(reinterpret_cast<const char*>(&hash), sizeof hash);
    }
}

std::map<double, uint64_t> readHashes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::map<double, uint64_t> hashes;
    double time;
    uint64_t hash;
    while (in.read(reinterpret_cast<char*>(&time), sizeof time) && in.read(reinterpret_cast<char*>(&hash), sizeof hash))
        hashes[time] = hash;
    return hashes;
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <class T> T valueAt(const std::string& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// The recorded time of the record at which a playback of these bytes stops:
// the first record that is not whole with the time of the next one after it
// (a whole file stops at its last record).
double stopTimeOf(const std::string& bytes)
{
    double time = valueAt<double>(bytes, NetPlayback::OFFSET_FIRST_TIME);
    size_t at = NetPlayback::HEADER_SIZE;
    while (at + 4 <= bytes.size()) {
        size_t length = static_cast<size_t>(valueAt<int32_t>(bytes, at));
        size_t next = at + 4 + length;
        if (next + 8 > bytes.size())
            break;
        time = valueAt<double>(bytes, next);
        at = next + 8;
    }
    return time;
}

// Runs the named test of this program in a fresh process with the variables
// given; its exit status, or -1 when it did not end normally.
int runChild(const std::string& test, const std::vector<std::pair<const char*, std::string>>& variables)
{
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        for (const auto& [name, value] : variables)
            setenv(name, value.c_str(), 1);
        std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", "krt_tests", filter.c_str(), nullptr);
        _exit(127);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class PlanetOneRecordedTest : public PlanetOneNetworkTest {
protected:
    PlanetOneRecordedTest() { bRecordSession = true; }
    // The client's tree after every frame from the world's arrival on, the
    // story pages' frames too, so that a cut anywhere after the world has
    // frames to compare.
    void beforeFrame() override { note(); }
    void note()
    {
        if (!client || client->bFirstMessage)
            return;
        std::string tree = treeOf(*client);
        double now = qel->getTime();
        flight.hashes[now] = hashOf(tree);
        flight.lastTrees[now] = tree;
        if (flight.lastTrees.size() > 8)
            flight.lastTrees.erase(flight.lastTrees.begin());
    }

    Flight flight;
};

// A playback of a planet's recording in a fresh process, checked against the
// flight that made it.
class PlanetOneReplayChild : public GameSessionFixture {};

}

// The client's recording of the whole first planet, played back in a fresh
// process, shows the flight's client tree after every frame and ends in its
// last state, object by object. The same recording cut short at a random
// byte plays up to the cut and ends cleanly with its reason in the log.
TEST_F(PlanetOneRecordedTest, TheRecordingReplaysThePlanetAndACutOneEndsCleanly)
{
    ASSERT_TRUE(flyThePlanet([&] { note(); })) << "stuck in wave " << gc->wave + 1 << ", flow state " << gc->state;
    for (int i = 0; i < FRAMES_AFTER; ++i) {
        frame();
        note();
    }
    client->stopRecording();
    std::string recording = temp.file("planet1.net");
    copyFile(CNM::getNetRecordingPath(), recording);
    std::string bytes = readFile(recording);
    ASSERT_GT(bytes.size(), static_cast<size_t>(NetPlayback::HEADER_SIZE));
    std::string hashes = temp.file("planet1.hashes");
    writeFlight(hashes, flight);

    // The whole recording stops at its last record: the last state seen is
    // the one a frame before.
    double lastSeen = stopTimeOf(bytes) - FRAME;
    ASSERT_EQ(flight.lastTrees.count(lastSeen), 1u) << "the flight's last frames carried messages";
    std::string tree = temp.file("planet1.tree");
    temp.write(tree, flight.lastTrees[lastSeen]);
    EXPECT_EQ(runChild("PlanetOneReplayChild.PlaysTheRecording",
                       {{"KRT_PLANET_RECORDING", recording},
                        {"KRT_PLANET_HASHES", hashes},
                        {"KRT_PLANET_LAST_SEEN", formatString("%a", lastSeen)},
                        {"KRT_PLANET_TREE", tree}}),
              0)
        << "the replay differed; see the child's output above";

    // A fixed cut by default, so that every run of the suite meets the same
    // one; KRT_CUT_SEED tries others (seed 1885232027 cuts among the story
    // pages' frames).
    unsigned seed = 20261215u;
    if (const char* fixed = std::getenv("KRT_CUT_SEED"))
        seed = static_cast<unsigned>(std::strtoul(fixed, nullptr, 10));
    std::mt19937 draw(seed);
    size_t cut = std::uniform_int_distribution<size_t>(NetPlayback::HEADER_SIZE, bytes.size() - 1)(draw);
    std::printf("Cutting the recording of %zu bytes at byte %zu (seed %u; KRT_CUT_SEED=%u repeats it)\n", bytes.size(),
                cut, seed, seed);
    std::string cutRecording = temp.file("planet1-cut.net");
    temp.write(cutRecording, bytes.substr(0, cut));
    double stop = stopTimeOf(bytes.substr(0, cut));
    double firstTime = valueAt<double>(bytes, NetPlayback::OFFSET_FIRST_TIME);
    EXPECT_EQ(runChild("PlanetOneReplayChild.PlaysTheRecording",
                       {{"KRT_PLANET_RECORDING", cutRecording},
                        {"KRT_PLANET_HASHES", hashes},
                        {"KRT_PLANET_LAST_SEEN", stop == firstTime ? std::string("none") : formatString("%a", stop - FRAME)}}),
              0)
        << "the cut replay (seed " << seed << ", cut at " << cut << ") went wrong; see the child's output above";
}

// The fresh process of the test above; skipped when run on its own.
TEST_F(PlanetOneReplayChild, PlaysTheRecording)
{
    const char* recording = std::getenv("KRT_PLANET_RECORDING");
    const char* hashesPath = std::getenv("KRT_PLANET_HASHES");
    const char* lastSeenText = std::getenv("KRT_PLANET_LAST_SEEN");
    if (!recording || !hashesPath || !lastSeenText)
        GTEST_SKIP() << "runs as the second process of PlanetOneRecordedTest";
    std::map<double, uint64_t> hashes = readHashes(hashesPath);
    ASSERT_FALSE(hashes.empty());
    bool bSeesNothing = std::string(lastSeenText) == "none";
    double lastSeen = bSeesNothing ? 0.0 : std::strtod(lastSeenText, nullptr);
    copyFile(recording, CNM::getNetRecordingPath());
    size_t logStart = logText().size();

    manager = std::make_unique<CNM>(CNM::GAME_PLAYBACK, false, false, roles);
    ASSERT_EQ(manager->state, CNM::STATE_PLAY);
    ClientRole* client = &static_cast<RoleSession<ClientRole>*>(manager->client.get())->get();
    int seenFrames = 0, compared = 0, differing = 0;
    double lastTime = 0.0;
    std::string lastTree;
    for (int i = 0; i < MAX_PLAYBACK_FRAMES && manager->state == CNM::STATE_PLAY; ++i) {
        qel->pQelInput->poll();
        advance(FRAME);
        manager->tickContents(qel->getTime(), FRAME);
        if (manager->state != CNM::STATE_PLAY || client->bFirstMessage)
            continue;
        ++seenFrames;
        lastTime = qel->getTime() - client->netPlayback->timeOffset;
        lastTree = treeOf(*client);
        auto expected = hashes.find(lastTime);
        if (expected == hashes.end())
            continue;
        ++compared;
        if (hashOf(lastTree) != expected->second && ++differing <= 3)
            ADD_FAILURE() << "the tree differs from the flight's at frame " << seenFrames << "\n" << lastTree;
    }
    EXPECT_EQ(manager->state, CNM::STATE_STOPPED) << "the playback ended";
    const auto& lines = manager->statusView->lines;
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Playback finished."), lines.end());
    EXPECT_EQ(differing, 0);
    std::string log = logText().substr(logStart);
    EXPECT_NE(log.find("Playback ends at offset"), std::string::npos) << "the log says where the playback ended";
    EXPECT_EQ(log.find("cannot be followed"), std::string::npos);
    if (bSeesNothing) {
        EXPECT_EQ(seenFrames, 0);
        return;
    }
    EXPECT_GT(compared, 0);
    EXPECT_EQ(lastTime, lastSeen) << "the playback went on to the frame before the one of its last record";
    if (const char* treePath = std::getenv("KRT_PLANET_TREE")) {
        EXPECT_EQ(lastTree, readFile(treePath)) << "the last state, object by object";
    }
}

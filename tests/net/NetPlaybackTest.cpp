/*
 * Writes recordings with NetRecorder into a temporary folder and reads them back through
 * NetPlayback, checking the byte layout, when played messages come out, and how damaged or cut
 * files end. A recording is a header followed by records. The header holds a name, a version, the
 * host UID, the tick period and the raw bytes of a NetRandom. Each record is an 8-byte time, a
 * 4-byte length and that many bytes. A playback yields nothing until playbackHeader has read its
 * header, and a refused or missing header leaves it finished.
 */
#include "engine/Packet.h"
#include "net/NetPlayback.h"
#include "net/NetRandom.h"
#include "net/NetRecorder.h"
#include "support/TempFolder.h"
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {
// One message: time is when it was recorded, or, in what playAll returns, the tick it came out at.
struct Record {
    double time;
    std::vector<uint8_t> bytes;
};

// Times differ by 0.5 and 0.75 s and one message is empty, so the layout test can find each record
// by offset and the rhythm test can check each gap.
const std::vector<Record> THREE_RECORDS = {
    {10.0, {1, 2, 3}},
    {10.5, {}},
    {11.25, {0xFE, 0xFD, 0xFC, 0xFB, 9}},
};

// The generator draws once after seeding, so the header stores a state past its seed; tests that
// rebuild the expected state repeat seed then next. ASSERT_TRUE here returns only from this
// helper, and the calling test goes on.
void writeRecording(const std::string& path, const std::vector<Record>& records, int32_t hostUID = 7,
                    double period = 0.05, uint32_t seed = 1234)
{
    NetRandom random;
    random.seed(seed);
    random.next();
    NetRecorder recorder(path);
    ASSERT_TRUE(recorder.writeHeader(hostUID, period, random));
    for (const Record& r : records)
        ASSERT_TRUE(recorder.recordMessage(r.time, r.bytes.data(), static_cast<int>(r.bytes.size())));
    ASSERT_TRUE(recorder.close());
}

// memcpy reads a value at any offset; records sit at unaligned ones, such as a double at 2579.
template <class T> T at(const std::string& bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A playback of the file with its header read at time 0.
std::unique_ptr<NetPlayback> playbackOf(const std::string& path)
{
    auto playback = std::make_unique<NetPlayback>(path);
    int32_t uid;
    double period;
    // No generator is passed, so only the uid and period are read; EXPECT rather than ASSERT still
    // returns the playback when the header fails.
    EXPECT_TRUE(playback->playbackHeader(nullptr, uid, period, 0.0)) << path;
    return playback;
}

// Plays the whole file as a role does, one due message per network tick of
// `step`, collecting each message with the time it came out at.
std::vector<Record> playAll(NetPlayback& playback, double start, double step, bool bFastForward = false)
{
    // The 1000 s bound stops a playback that never finishes from looping for ever; each tick calls
    // nextMessage once, so messages due together come out on successive ticks.
    std::vector<Record> out;
    std::vector<uint8_t> message;
    for (double now = start; !playback.isFinished() && now < start + 1000.0; now += step)
        if (playback.nextMessage(now, bFastForward, message))
            out.push_back({now, message});
    return out;
}
}

TEST(NetRecording, HeaderAndRecordLayout)
{
    TempFolder temp;
    writeRecording(temp.file("crash.KRT.net"), THREE_RECORDS, 0x11223344, 0.05, 99);
    std::string bytes = temp.read("crash.KRT.net");
    // The header is 2564 bytes: 64 bytes of fields, then the 2500 generator bytes compared below.
    // Each record adds 12 bytes (an 8-byte time and a 4-byte length) plus its payload, so payloads
    // of 3, 0 and 5 bytes give 2608.
    ASSERT_EQ(bytes.size(), 2564u + 3 * 12 + 3 + 0 + 5);
    EXPECT_EQ(std::string(bytes.data(), 4), std::string("KRT\0", 4));
    // After the name and its zero, bytes 4 to 31 are all zero.
    EXPECT_EQ(bytes.substr(4, 28), std::string(28, '\0'));
    EXPECT_EQ(std::string(bytes.data() + 32, 7), std::string("4.00at\0", 7));
    EXPECT_EQ(at<int32_t>(bytes, 48), 0x11223344);
    EXPECT_EQ(at<double>(bytes, 52), 0.05);
    EXPECT_EQ(at<int32_t>(bytes, 60), 2500);
    NetRandom random;
    random.seed(99);
    random.next();
    // The header stores the generator as raw bytes, so comparing memory checks the state after
    // seed 99 and one draw.
    EXPECT_EQ(std::memcmp(bytes.data() + 64, &random, 2500), 0);
    EXPECT_EQ(at<double>(bytes, 2564), 10.0);
    EXPECT_EQ(at<int32_t>(bytes, 2572), 3);
    EXPECT_EQ(bytes.substr(2576, 3), std::string("\1\2\3"));
    // The empty record takes only 12 bytes: its time at 2579 and its length 0 at 2587, with the
    // next time at 2591.
    EXPECT_EQ(at<double>(bytes, 2579), 10.5);
    EXPECT_EQ(at<int32_t>(bytes, 2587), 0);
    EXPECT_EQ(at<double>(bytes, 2591), 11.25);
    EXPECT_EQ(at<int32_t>(bytes, 2599), 5);
}

TEST(NetPlayback, PlaysInTheRecordedRhythmFromNow)
{
    TempFolder temp;
    writeRecording(temp.file("r.net"), THREE_RECORDS, 42, 0.05, 5);
    NetPlayback playback(temp.file("r.net"));
    EXPECT_TRUE(playback.isFinished()) << "finished until the header is read";
    NetRandom random;
    int32_t hostUID = 0;
    double period = 0;
    // Reading the header at time 100 anchors playback: the first record, recorded at 10.0, is due
    // at 100.
    ASSERT_TRUE(playback.playbackHeader(&random, hostUID, period, 100.0));
    EXPECT_EQ(hostUID, 42);
    EXPECT_EQ(period, 0.05);
    NetRandom expected;
    expected.seed(5);
    expected.next();
    EXPECT_EQ(random.next(), expected.next()) << "the shared random state is restored";

    // Steps of 0.25 land exactly on the shifted times 100, 100.5 and 101.25, so each message comes
    // out on the tick it is due.
    std::vector<Record> played = playAll(playback, 100.0, 0.25);
    ASSERT_EQ(played.size(), 3u);
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(played[i].bytes, THREE_RECORDS[i].bytes);
        EXPECT_DOUBLE_EQ(played[i].time, 100.0 + THREE_RECORDS[i].time - 10.0);
    }
    EXPECT_TRUE(playback.isFinished());
}

TEST(NetPlayback, FastForwardPlaysOneRecordPerTick)
{
    TempFolder temp;
    // Gaps of 50 and 850 s would take thousands of ticks; with fast-forward each tick plays the
    // next record, so the third comes out on the third tick, at 0.10.
    writeRecording(temp.file("r.net"), {{0.0, {1}}, {50.0, {2}}, {900.0, {3}}});
    auto playback = playbackOf(temp.file("r.net"));
    std::vector<Record> played = playAll(*playback, 0.0, 0.05, true);
    ASSERT_EQ(played.size(), 3u);
    EXPECT_DOUBLE_EQ(played[2].time, 0.10);
}

// A damaged time far ahead would keep the playback waiting for ever: it ends
// the playback after the message it follows. Fast-forward also cuts a wait
// short that began before the key was held.
TEST(NetPlayback, ATimeFarAheadEndsThePlaybackAndFastForwardCutsWaitsShort)
{
    TempFolder temp;
    // The time 1e300 is refused as out of range once the first message has played, so the record
    // after it is never reached.
    writeRecording(temp.file("far.net"), {{0.0, {1}}, {1.0e300, {2}}, {1.0e300 + 1.0, {3}}});
    auto far = playbackOf(temp.file("far.net"));
    std::vector<Record> played = playAll(*far, 0.0, 0.05);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(far->isFinished());
    EXPECT_NE(far->getError().find("record time out of range"), std::string::npos);

    writeRecording(temp.file("slow.net"), {{0.0, {1}}, {600.0, {2}}});
    auto slow = playbackOf(temp.file("slow.net"));
    std::vector<uint8_t> message;
    // The next record is 600 s later: without the key the playback waits, and holding the key at
    // 1.05 plays the waiting record at once.
    ASSERT_TRUE(slow->nextMessage(0.0, false, message));
    EXPECT_FALSE(slow->nextMessage(1.0, false, message)) << "waits as recorded";
    EXPECT_TRUE(slow->nextMessage(1.05, true, message)) << "the key held";
    EXPECT_EQ(message, std::vector<uint8_t>{2});
}

TEST(NetPlayback, RefusesForeignHeaders)
{
    struct Case {
        const char* what;
        size_t offset;
        std::string bytes;
    };
    const Case cases[] = {
        {"name", 0, std::string("KRU", 3)},
        {"name without its zero", 3, std::string("X", 1)},
        {"version", 32, std::string("4.01at", 6)},
        {"random size", 60, std::string("\xC5\x09\0\0", 4)},
        {"zero tick period", 52, std::string(8, '\0')},
        {"NaN tick period", 52, std::string("\0\0\0\0\0\0\xF8\x7F", 8)},
        {"random state of zeros only", 64, std::string(4 * NetRandom::N, '\0')},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        // Each case patches one field of a fresh, valid recording, so any refusal comes from that
        // field alone.
        writeRecording(temp.file("r.net"), THREE_RECORDS);
        std::string bytes = temp.read("r.net");
        bytes.replace(c.offset, c.bytes.size(), c.bytes);
        temp.write("r.net", bytes);
        NetPlayback playback(temp.file("r.net"));
        // uid and period start at -5, so the check below shows that a refused header writes
        // nothing into them.
        int32_t uid = -5;
        double period = -5;
        EXPECT_FALSE(playback.playbackHeader(nullptr, uid, period, 0.0)) << c.what;
        EXPECT_FALSE(playback.getError().empty()) << c.what;
        EXPECT_TRUE(playback.isFinished()) << c.what;
        EXPECT_EQ(uid, -5) << c.what;
        std::vector<uint8_t> message;
        // A refused header finishes the playback, so even a time long after every record plays
        // nothing.
        EXPECT_FALSE(playback.nextMessage(1000.0, false, message)) << c.what;
    }
}

// Only a generator whose renewal reads nothing but zeros gives 0 for ever;
// a recording that holds one is refused, any other state plays.
TEST(NetPlayback, RefusesOnlyARandomStateStuckAtZero)
{
    struct Case {
        const char* what;
        uint32_t firstWord;
        uint32_t lastWord;
        uint32_t index;
        bool bPlays;
    };
    // Index N means the next draw renews the whole state, and UNSEEDED means the generator seeds
    // itself first. As these cases show, of the first word only its top bit takes part in renewal,
    // so setting only its low bits still counts as all zero.
    const Case cases[] = {
        {"zeros, renewed now", 0, 0, NetRandom::N, false},
        {"zeros but the unused low bits of the first word", 0x7fffffffu, 0, 0, false},
        {"zeros but the top bit of the first word", 0x80000000u, 0, NetRandom::N, true},
        {"zeros but the last word", 0, 1, NetRandom::N, true},
        {"zeros, seeding itself on its first draw", 0, 0, NetRandom::UNSEEDED, true},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        writeRecording(temp.file("r.net"), THREE_RECORDS);
        std::string bytes = temp.read("r.net");
        // Only the first and last words and the index are set; the rest of state stays as a
        // default-constructed generator has it.
        NetRandom stored;
        stored.state[0] = c.firstWord;
        stored.state[NetRandom::N - 1] = c.lastWord;
        stored.index = c.index;
        // sizeof stored covers the 2500 generator bytes that the header holds at offset 64.
        bytes.replace(64, sizeof stored, reinterpret_cast<const char*>(&stored), sizeof stored);
        temp.write("r.net", bytes);
        NetPlayback playback(temp.file("r.net"));
        NetRandom random;
        int32_t uid = 0;
        double period = 0;
        EXPECT_EQ(playback.playbackHeader(&random, uid, period, 0.0), c.bPlays) << c.what;
        if (c.bPlays)
            EXPECT_EQ(std::memcmp(&random, &stored, sizeof stored), 0) << c.what;
    }
}

TEST(NetPlayback, MissingFileIsFinishedFromTheStart)
{
    TempFolder temp;
    NetPlayback playback(temp.file("none.net"));
    int32_t uid;
    double period;
    EXPECT_FALSE(playback.playbackHeader(nullptr, uid, period, 0.0));
    EXPECT_TRUE(playback.isFinished());
}

TEST(NetPlayback, HeaderWithFirstTimeOnlyFinishesAtTheFirstTick)
{
    TempFolder temp;
    writeRecording(temp.file("r.net"), {});
    std::string bytes = temp.read("r.net");
    // After a header with no records, a lone time with no length behind it ends playback on the
    // first tick, although 3.0 is not yet due.
    double first = 3.0;
    bytes.append(reinterpret_cast<const char*>(&first), 8);
    temp.write("r.net", bytes);
    auto playback = playbackOf(temp.file("r.net"));
    std::vector<uint8_t> message;
    EXPECT_FALSE(playback->nextMessage(0.0, false, message));
    EXPECT_TRUE(playback->isFinished());
}

// Cut anywhere, a recording plays the complete records before the cut and ends.
TEST(NetPlayback, TruncatedFilesEndWhereTheyAreCut)
{
    TempFolder temp;
    writeRecording(temp.file("r.net"), THREE_RECORDS);
    const std::string whole = temp.read("r.net");
    // Cuts start at 2572, just after the first record's time, and move one byte at a time through
    // the rest of the file.
    for (size_t cut = 2572; cut < whole.size(); ++cut) {
        temp.write("cut.net", whole.substr(0, cut));
        auto playback = playbackOf(temp.file("cut.net"));
        std::vector<Record> played = playAll(*playback, 0.0, 0.5);
        EXPECT_TRUE(playback->isFinished()) << cut;
        size_t complete = 0;
        // complete counts the records whose length and payload fit before the cut; end then also
        // skips the next time. For example, at cut 2579 record 0 ends exactly at 2579, giving 1;
        // end moves to 2587, and record 1's length would end at 2591, past the cut.
        for (size_t end = 2572; complete < THREE_RECORDS.size(); ++complete) {
            end += 4 + THREE_RECORDS[complete].bytes.size();
            if (end > cut)
                break;
            end += 8;
        }
        ASSERT_EQ(played.size(), complete) << cut;
        for (size_t i = 0; i < complete; ++i)
            EXPECT_EQ(played[i].bytes, THREE_RECORDS[i].bytes) << cut;
    }
}

TEST(NetPlayback, DamagedLengthsEndThePlayback)
{
    // 6 is one byte beyond the end of the file.
    const int32_t lengths[] = {-1, INT32_MIN, 6, 0x7FFFFFFF, NetPlayback::MAX_MESSAGE_LENGTH + 1};
    for (int32_t length : lengths) {
        TempFolder temp;
        writeRecording(temp.file("r.net"), {{0.0, {1, 2, 3, 4, 5}}});
        std::string bytes = temp.read("r.net");
        // The only record's length field sits at 2572, after the 2564-byte header and the 8-byte
        // time.
        std::memcpy(bytes.data() + 2572, &length, 4);
        temp.write("r.net", bytes);
        auto playback = playbackOf(temp.file("r.net"));
        std::vector<uint8_t> message;
        EXPECT_FALSE(playback->nextMessage(0.0, false, message)) << length;
        EXPECT_TRUE(playback->isFinished()) << length;
        EXPECT_FALSE(playback->getError().empty()) << length;
    }
}

TEST(NetPlayback, PacketsRecordedArePlayedAsPackets)
{
    TempFolder temp;
    {
        // The recorder ends when the inner scope closes, before the file is read back; there is no
        // close call.
        NetRecorder recorder(temp.file("r.net"));
        ASSERT_TRUE(recorder.writeHeader(3, 0.001, NetRandom()));
        Packet written(Packet::PACKET_NETWORK, -1);
        int value = 12345;
        written.doInt(value);
        written.time = 0.0;
        ASSERT_TRUE(recorder.recordNetPacket(written));
    }
    auto playback = playbackOf(temp.file("r.net"));
    std::unique_ptr<Packet> packet = playback->getNextPacket();
    ASSERT_NE(packet, nullptr);
    int value = 0;
    packet->doInt(value);
    EXPECT_EQ(value, 12345);
    // No bytes left after the int and no read error show that the packet came back exactly as
    // written.
    EXPECT_EQ(packet->remaining(), 0);
    EXPECT_FALSE(packet->hasError());
    // With its only record consumed, the playback has finished.
    EXPECT_TRUE(playback->isFinished());
}

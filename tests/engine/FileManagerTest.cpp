/*
 * Tests FileManager's archives end to end. pack writes loose files and has a creation-mode manager
 * gather them into an archive. useArchive installs a fresh reading manager in the engine. The
 * tests then check the raw bytes, the loaded contents and the log. The layout they rely on is an
 * 8-byte header holding the version and the entry count, then one 92-byte record per entry, then
 * the contents. Each record has an 80-byte name field, followed by the offset, size and stored
 * size at 80, 84 and 88.
 */
#include "engine/FileManager.h"
#include "engine/LoadedFile.h"
#include "engine/Qel.h"
#include "support/EngineFixture.h"
#include "support/RegexText.h"
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>
#include <zlib.h>

namespace {
// Each byte passes through uint8_t first, so a char with its high bit set cannot sign-extend into
// the upper bits of the result.
int32_t le32(const std::string& bytes, size_t at)
{
    auto b = [&](size_t i) { return uint32_t(uint8_t(bytes[at + i])); };
    return static_cast<int32_t>(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
}

// Inverse of le32: the low byte goes first, so setLE32(w, 0, 2) leaves 02 00 00 00.
void setLE32(std::string& bytes, size_t at, int32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = static_cast<char>(uint32_t(value) >> (8 * i));
}

std::string noise(size_t length, unsigned seed)
{
    std::mt19937 random(seed);
    std::string out(length, 0);
    for (char& c : out)
        c = static_cast<char>(random());
    return out;
}

int deflatedSize(const std::string& data)
{
    uLongf length = compressBound(data.size());
    std::vector<Bytef> out(length);
    compress(out.data(), &length, reinterpret_cast<const Bytef*>(data.data()), data.size());
    return static_cast<int>(length);
}

// Data of the given size that deflates to exactly target bytes: noise followed by
// a run of one letter, the length of the noise searched.
std::string dataDeflatingTo(size_t size, int target)
{
    // A longer noise prefix gives a longer deflated stream, so n climbs until the length hits
    // target or overshoots it. An overshoot can skip past target, and the next seed is then tried.
    // If all 49 seeds miss, the result is empty, which the caller's size assertions catch.
    for (unsigned seed = 1; seed < 50; ++seed) {
        std::string random = noise(size, seed);
        // Noise hardly deflates, so the search can start a little below the target.
        for (size_t n = target > 100 ? size_t(target) - 100 : 0; n <= size; ++n) {
            // The length stays size for any n: with size 1000 and n 900, there are 900 noise
            // bytes, then 100 'a'.
            std::string data = random.substr(0, n) + std::string(size - n, 'a');
            int length = deflatedSize(data);
            if (length == target)
                return data;
            if (length > target)
                break;
        }
    }
    return {};
}

struct Record {
    std::string nameField;
    int32_t offset;
    int32_t size;
    int32_t storedSize;
};

// An archive put together byte by byte, without the writer.
std::string archiveImage(const std::vector<Record>& records, const std::string& contents)
{
    std::string out(8, 0);
    setLE32(out, 0, FileManager::WAD_VERSION);
    setLE32(out, 4, static_cast<int32_t>(records.size()));
    for (const Record& r : records) {
        std::string record = r.nameField;
        // The zero bytes after the name end it. The three integers then overwrite bytes 80 to 91.
        record.resize(92, 0);
        setLE32(record, 80, r.offset);
        setLE32(record, 84, r.size);
        setLE32(record, 88, r.storedSize);
        out += record;
    }
    // Contents follow the records directly, so with one record the first content byte is at 8 + 92
    // = 100.
    return out + contents;
}

using Files = std::vector<std::pair<std::string, std::string>>;
}

class FileManagerTest : public EngineFixture {
protected:
    void SetUp() override
    {
        startEngine();
        // Several tests count the directory listing, and it is logged only while the debug lock is
        // off.
        qel->bDebugLocked = false;
    }

    // Writes the files and packs them into the archive through the creation mode.
    void pack(const std::string& wadName, const Files& files, bool bCompress)
    {
        for (const auto& [name, content] : files)
            temp.write(name, content);
        FileManager creator({.bCreateWad = true, .bUseWad = false, .bCompressWad = bCompress});
        // Each following openDisk records its file into wadName. The archive is read only after
        // creator is destroyed at the end of pack.
        creator.useWad(wadName);
        for (const auto& [name, content] : files)
            creator.openDisk(name);
    }

    // The engine's manager becomes a fresh one that uses the archive.
    FileManager& useArchive(const std::string& wadName)
    {
        // load builds LoadedFile objects, which read through the engine's manager, so replacing
        // that manager points them at the archive.
        qel->pFileManager = std::make_unique<FileManager>();
        qel->pFileManager->useWad(wadName);
        return *qel->pFileManager;
    }

    static std::string load(const std::string& name)
    {
        LoadedFile file(name);
        EXPECT_EQ(file.size, static_cast<int32_t>(file.data.size()));
        return std::string(file.data.begin(), file.data.end());
    }

    size_t countInLog(const std::string& text) const
    {
        std::string log = logText();
        size_t count = 0;
        // Resuming the search at at + 1 also counts overlapping occurrences.
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++count;
        return count;
    }
};

TEST_F(FileManagerTest, TwoRawEntriesFollowTheDirectory)
{
    std::string ten = "0123456789", twenty = "abcdefghijklmnopqrst";
    // b.bin is packed first, yet a.bin comes first in both directory and contents. a.bin sits at 8
    // + 2 × 92 = 192, b.bin at 192 + 10 = 202, and the file ends at 202 + 20 = 222.
    pack("two.dat", {{"b.bin", twenty}, {"a.bin", ten}}, false);
    std::string wad = temp.read("two.dat");
    ASSERT_EQ(wad.size(), 222u);
    EXPECT_EQ(le32(wad, 0), 2);
    EXPECT_EQ(le32(wad, 4), 2);
    struct {
        const char* name;
        int32_t offset;
        int32_t size;
    } const expected[] = {{"a.bin", 192, 10}, {"b.bin", 202, 20}};
    for (size_t i = 0; i < 2; ++i) {
        size_t record = 8 + 92 * i;
        std::string name;
        ASSERT_TRUE(FileManager::decodeWadName(reinterpret_cast<const uint8_t*>(wad.data() + record), name));
        EXPECT_EQ(name, expected[i].name);
        EXPECT_NE(uint8_t(wad[record]) & 0x80, 0) << "names are stored scrambled";
        EXPECT_EQ(le32(wad, record + 80), expected[i].offset);
        EXPECT_EQ(le32(wad, record + 84), expected[i].size);
        EXPECT_EQ(le32(wad, record + 88), expected[i].size);
    }
    EXPECT_EQ(wad.substr(192), ten + twenty);
    EXPECT_EQ(countInLog("FileManager::saveSubWad(): Writing: WAD two.dat (2 entries)."), 1u);
    EXPECT_EQ(countInLog("FileManager::saveSubWad(): Writing: a.bin (10 bytes)."), 1u);
}

TEST_F(FileManagerTest, EntriesAreCompressedOnlyWhenThatSavesFivePercent)
{
    // The boundary lies between 950 and 949 stored of 1000: saving exactly 50 bytes, five percent,
    // is not enough.
    EXPECT_FALSE(FileManager::isCompressionWorthIt(1000, 960));
    EXPECT_FALSE(FileManager::isCompressionWorthIt(1000, 950));
    EXPECT_TRUE(FileManager::isCompressionWorthIt(1000, 949));

    std::string to960 = dataDeflatingTo(1000, 960), to949 = dataDeflatingTo(1000, 949);
    ASSERT_EQ(to960.size(), 1000u);
    ASSERT_EQ(to949.size(), 1000u);
    // to949 is stored deflated and to960 raw. to949 sorts first, so its 949 stored bytes start at
    // 192, and to960's 1000 raw bytes start at 192 + 949 = 1141.
    pack("z.dat", {{"to949", to949}, {"to960", to960}}, true);
    std::string wad = temp.read("z.dat");
    EXPECT_EQ(le32(wad, 8 + 84), 1000);
    EXPECT_EQ(le32(wad, 8 + 88), 949);
    EXPECT_EQ(le32(wad, 100 + 80), 192 + 949);
    EXPECT_EQ(le32(wad, 100 + 88), 1000);
    EXPECT_EQ(wad.size(), 192u + 949 + 1000);
    EXPECT_EQ(countInLog("Compression NOT worth it for file to960"), 1u);
    EXPECT_EQ(countInLog("Compression NOT worth it for file to949"), 0u);

    useArchive("z.dat");
    EXPECT_EQ(load("to949"), to949);
    EXPECT_EQ(load("to960"), to960);
    EXPECT_EQ(countInLog("FileManager::useWad(): z.dat WAD contents: to949 @ 192 (949/1000 bytes) COMPRESSED"), 1u);
    EXPECT_EQ(countInLog("FileManager::useWad(): z.dat WAD contents: to960 @ 1141 (1000/1000 bytes) OK"), 1u);
}

TEST_F(FileManagerTest, CreationModeWritesEveryArchiveAndReadsBack)
{
    Files mainFiles = {{"gfx/gui/game/progressbar.tga", std::string(5000, 'x') + "end"},
                       {"empty.txt", ""},
                       {"sfx/noise.ogg", noise(3000, 3)}};
    Files languageFiles = {{"fonts/big1.tga", std::string(700, 'f')}};
    for (const auto& files : {mainFiles, languageFiles})
        for (const auto& [name, content] : files)
            temp.write(name, content);
    {
        FileManager creator({.bCreateWad = true, .bUseWad = false, .bCompressWad = true});
        creator.useWad("main.dat");
        for (const auto& [name, content] : mainFiles)
            creator.openDisk(name);
        creator.useWad("lang.dat");
        for (const auto& [name, content] : languageFiles)
            creator.openDisk(name);
        // empty.txt is already in main.dat, so this open is skipped with a log line, and its entry
        // keeps pointing at main.dat.
        creator.openDisk("empty.txt");
        EXPECT_EQ(creator.directory.at("empty.txt").wadFile, "main.dat");
        creator.bForceDisk = true;
        creator.openDisk("KRT.cfg.static");
        EXPECT_EQ(creator.directory.count("KRT.cfg.static"), 0u) << "forced reads are not recorded";
    }
    EXPECT_EQ(countInLog("Skipping already existing file 'empty.txt' in wad creation."), 1u);

    FileManager& reader = useArchive("main.dat");
    // One reader can use several archives, and each entry remembers which one holds it.
    reader.useWad("lang.dat");
    for (const auto& files : {mainFiles, languageFiles})
        for (const auto& [name, content] : files) {
            EXPECT_TRUE(reader.exists(name)) << name;
            EXPECT_EQ(load(name), content) << name;
        }
    EXPECT_EQ(reader.directory.at("fonts/big1.tga").wadFile, "lang.dat");
    EXPECT_EQ(reader.directory.at("sfx/noise.ogg").storedSize, 3000) << "noise stays raw";
    // 5003 bytes of almost one letter deflate below 100, which shows this entry was stored
    // compressed.
    EXPECT_LT(reader.directory.at("gfx/gui/game/progressbar.tga").storedSize, 100);
}

TEST_F(FileManagerTest, ArchiveModeSeesOnlyTheArchiveUnlessForcedToDisk)
{
    pack("a.dat", {{"inside.txt", "in"}}, false);
    // With the loose copy gone, later reads of inside.txt can only come from the archive.
    std::filesystem::remove(temp.file("inside.txt"));
    temp.write("loose.txt", "out");
    FileManager& files = useArchive("a.dat");
    EXPECT_TRUE(files.exists("inside.txt"));
    // In archive mode, a file that is only on disk is invisible unless bForceDisk is set.
    // existsDisk looks at the disk regardless.
    EXPECT_FALSE(files.exists("loose.txt"));
    EXPECT_TRUE(files.existsDisk("loose.txt"));
    files.bForceDisk = true;
    EXPECT_TRUE(files.exists("loose.txt"));
    EXPECT_EQ(load("loose.txt"), "out");
    files.bForceDisk = false;
    EXPECT_EQ(load("inside.txt"), "in");
    EXPECT_EXIT(load("loose.txt"), ::testing::ExitedWithCode(255), literalRegex("File 'loose.txt' does not exist."));

    // A manager with bUseWad off sees only the disk, so the file that now exists only in the
    // archive is missing for it.
    FileManager diskOnly({.bUseWad = false});
    EXPECT_TRUE(diskOnly.exists("loose.txt"));
    EXPECT_FALSE(diskOnly.exists("inside.txt"));
}

TEST_F(FileManagerTest, PlainNameFieldsAreReadAsTheyStand)
{
    // The name here has no high bit set, and the reader takes it as written. Offset 100 is the
    // first byte after the single record.
    temp.write("plain.dat", archiveImage({{"plain.txt", 100, 5, 5}}, "hello"));
    useArchive("plain.dat");
    EXPECT_EQ(load("plain.txt"), "hello");
}

TEST_F(FileManagerTest, EachArchiveIsReadOnceAndTheFirstEntryOfANameWins)
{
    pack("first.dat", {{"same.txt", "first"}}, false);
    pack("second.dat", {{"same.txt", "second"}, {"other.txt", "x"}}, false);
    FileManager& files = useArchive("first.dat");
    files.useWad("second.dat");
    // first.dat was used first, so its same.txt stands and the one in second.dat is ignored.
    EXPECT_EQ(load("same.txt"), "first");
    // With the file gone, using first.dat again must not reread it: a missing archive is fatal, as
    // MissingArchiveOrFileIsFatal shows.
    std::filesystem::remove(temp.file("first.dat"));
    files.useWad("first.dat");
    EXPECT_EQ(files.currentWad, "first.dat");
    // same.txt is listed once per archive, but first.dat's listing appears only once.
    EXPECT_EQ(countInLog("WAD contents: same.txt"), 2u);
    EXPECT_EQ(countInLog("first.dat WAD contents"), 1u);
    EXPECT_TRUE(files.exists("first.dat")) << "an archive's own name marks it as read";
}

TEST_F(FileManagerTest, DebugLockSilencesTheDirectoryListing)
{
    pack("quiet.dat", {{"q.txt", "q"}}, false);
    // This must be set before useArchive, which reads the archive and logs the listing at once.
    qel->bDebugLocked = true;
    useArchive("quiet.dat");
    EXPECT_EQ(countInLog("WAD contents"), 0u);
}

TEST_F(FileManagerTest, LoadedFileOfAnEmptyNameIsEmpty)
{
    LoadedFile empty("");
    EXPECT_EQ(empty.size, 0);
    EXPECT_TRUE(empty.data.empty());
}

TEST_F(FileManagerTest, CreationAndUseExcludeEachOther)
{
    EXPECT_EXIT(FileManager({.bCreateWad = true, .bUseWad = true}), ::testing::ExitedWithCode(255),
                literalRegex("Statement: !bUseWad"));
}

TEST_F(FileManagerTest, MissingArchiveOrFileIsFatal)
{
    EXPECT_EXIT(useArchive("none.dat"), ::testing::ExitedWithCode(255),
                literalRegex("File 'none.dat' does not exist."));
    FileManager diskOnly({.bUseWad = false});
    // In disk-only mode, verifyFile hands over to verifyFileDisk, which the message names.
    EXPECT_EXIT(diskOnly.verifyFile("gone.txt"), ::testing::ExitedWithCode(255),
                literalRegex("File 'gone.txt' does not exist.\n Function: FileManager::verifyFileDisk()"));
}

TEST_F(FileManagerTest, OverlongNamesCannotBeArchived)
{
    // An 80-character name would fill the whole 80-byte name field, leaving no room for the
    // terminator the reader demands (see the no-terminator case below).
    std::string name(80, 'n');
    EXPECT_EXIT(pack("long.dat", {{name, "x"}}, false), ::testing::ExitedWithCode(255),
                literalRegex("File name '" + name + "' is too long for the archive."));
}

// A sound archive: a.bin raw (10 bytes at 192), z.bin compressed (at 202);
// records at 8 and 100. Each case damages it and expects a clean fatal error.
TEST_F(FileManagerTest, DamagedArchivesAreRejectedWithTheirName)
{
    pack("bad.dat", {{"a.bin", "0123456789"}, {"z.bin", std::string(1000, 'z')}}, true);
    const std::string good = temp.read("bad.dat");
    // These guard the layout the damage cases assume. a.bin's offset, size and stored size sit at
    // 88, 92 and 96, and z.bin's at 180, 184 and 188.
    ASSERT_EQ(le32(good, 100 + 80), 202);
    ASSERT_LT(le32(good, 100 + 88), 1000);
    const int32_t fileSize = static_cast<int32_t>(good.size());
    const std::string damaged = "Archive 'bad.dat' is damaged: ";

    struct Case {
        const char* what;
        std::function<void(std::string&)> damage;
        const char* open;
        std::string message;
    };
    // Cases whose open is nullptr must fail in useWad, while the directory is read. The others
    // pass that stage and fail only when the entry is opened and inflated.
    const Case cases[] = {
        {"short header", [](std::string& w) { w.resize(6); }, nullptr, damaged + "it is shorter than its header."},
        {"version", [](std::string& w) { setLE32(w, 0, 3); }, nullptr, damaged + "its version is 3, not 2."},
        {"huge count", [](std::string& w) { setLE32(w, 4, 0x7FFFFFFF); }, nullptr,
         damaged + "its entry count 2147483647 does not fit its " + std::to_string(fileSize) + " bytes."},
        {"negative count", [](std::string& w) { setLE32(w, 4, -2); }, nullptr, damaged + "its entry count -2"},
        {"no terminator", [](std::string& w) { w.replace(8, 80, std::string(80, 'x')); }, nullptr,
         damaged + "entry 0 has no name terminator."},
        {"offset past the end", [&](std::string& w) { setLE32(w, 88, fileSize); }, nullptr,
         damaged + "entry 'a.bin' lies outside the file."},
        {"negative offset", [](std::string& w) { setLE32(w, 88, -1); }, nullptr,
         damaged + "entry 'a.bin' lies outside the file."},
        {"size past the end",
         [](std::string& w) {
             // Raising both sizes keeps the stored-larger-than-size check quiet, so only the range
             // check can fire.
             setLE32(w, 92, 100000);
             setLE32(w, 96, 100000);
         },
         nullptr, damaged + "entry 'a.bin' lies outside the file."},
        {"truncated contents", [](std::string& w) { w.resize(w.size() - 3); }, nullptr,
         damaged + "entry 'z.bin' lies outside the file."},
        {"stored larger than size", [](std::string& w) { setLE32(w, 96, 11); }, nullptr,
         damaged + "entry 'a.bin' has impossible sizes (11 stored for 10 bytes)."},
        {"absurd inflated size", [](std::string& w) { setLE32(w, 184, 0x7FFFFFFF); }, nullptr,
         damaged + "entry 'z.bin' has impossible sizes"},
        {"broken stream", [](std::string& w) { w.replace(202, 4, "\xff\xff\xff\xff"); }, "z.bin",
         damaged + "entry 'z.bin' could not be inflated (zlib error "},
        {"short inflation", [](std::string& w) { setLE32(w, 184, 1001); }, "z.bin",
         damaged + "entry 'z.bin' inflated to 1000 bytes instead of 1001."},
        {"long inflation", [](std::string& w) { setLE32(w, 184, 999); }, "z.bin",
         damaged + "entry 'z.bin' could not be inflated (zlib error -5)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string wad = good;
        c.damage(wad);
        temp.write("bad.dat", wad);
        // Each case gets a fresh manager. Reaching std::exit(0) means no fatal error fired, which
        // fails the expected exit code 255.
        auto readIt = [&] {
            FileManager reader;
            reader.useWad("bad.dat");
            if (c.open)
                reader.open(c.open);
            std::exit(0);
        };
        // literalRegex matches the message as plain text. Some messages are only prefixes, such as
        // the negative count, whose rest goes unchecked.
        EXPECT_EXIT(readIt(), ::testing::ExitedWithCode(255), literalRegex(c.message));
    }
    // Restoring the sound bytes shows that reader and archive still work after the loop.
    temp.write("bad.dat", good);
    useArchive("bad.dat");
    EXPECT_EQ(load("z.bin"), std::string(1000, 'z'));
}

// What is not a regular file is refused at once with its name, never read.
TEST_F(FileManagerTest, OnlyRegularFilesAreRead)
{
    // Three paths that are not regular files: a directory, a FIFO and a symlink to /dev/zero.
    // Opening the FIFO for reading could block with no writer, and /dev/zero never ends.
    std::filesystem::create_directory(temp.file("folder.bin"));
    ASSERT_EQ(::mkfifo(temp.file("pipe.bin").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", temp.file("zero.bin"));
    // These paths exist only on disk, not in the engine's archive, hence the forced disk reads.
    qel->pFileManager->bForceDisk = true;
    EXPECT_EXIT(load("folder.bin"), ::testing::ExitedWithCode(255), literalRegex("File 'folder.bin' is a directory."));
    EXPECT_EXIT(load("pipe.bin"), ::testing::ExitedWithCode(255),
                literalRegex("File 'pipe.bin' is not a regular file."));
    EXPECT_EXIT(load("zero.bin"), ::testing::ExitedWithCode(255),
                literalRegex("File 'zero.bin' is not a regular file."));
    qel->pFileManager->bForceDisk = false;
}

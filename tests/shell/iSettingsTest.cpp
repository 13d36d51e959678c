// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the settings record: defaults, switches, ranges, the settings file and when it is written.
#include "shell/iSettings.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Follows a settings record from Load through Get and Set to the save, which happens on request
// and again when a loaded record is destroyed. The fixture gives each test a fresh folder, and
// FileBody builds file contents without the record's own writer, so a change of the file layout
// shows up. Options and Keys read the record back as arrays for comparison. Many tests put the
// record in an inner block, because its destructor must have run before the file is checked.
constexpr std::array<int32_t, 13> cDefaultOptions = {5, 0, 2, 2, 2, 0, 1, 0, 0, 1, 1, 1, 0};
// Key functions follow the 13 options, at indices 13 to 17. The last one defaults to -1, which is
// also what a key becomes when it is set outside 0 to 7.
constexpr std::array<int32_t, 5> cDefaultKeys = {0, 5, 6, 7, -1};

// The layout is the magic, 13 options and 5 keys, four bytes each: 4 + 52 + 20 = 76 bytes.
std::vector<uint8_t> FileBody(uint32_t magic, const std::array<int32_t, 13>& options,
                              const std::array<int32_t, 5>& keys)
{
    std::vector<uint8_t> body;
    auto put = [&body](uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            // Shifting writes the lowest byte first whatever the byte order of the machine, so the
            // value 8 becomes 8, 0, 0, 0.
            body.push_back(static_cast<uint8_t>(v >> (8 * i)));
        }
    };
    put(magic);
    for (int32_t v : options) {
        put(static_cast<uint32_t>(v));
    }
    for (int32_t v : keys) {
        put(static_cast<uint32_t>(v));
    }
    return body;
}

// A file that cannot be opened reads as empty, so a missing file shows up as a failed comparison
// and not as an error of its own.
std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Old contents are dropped, so a shorter body leaves no tail of a longer one. The folder must
// exist already, as a failed open is not reported.
void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::array<int32_t, 13> Options(const iSettings& settings)
{
    std::array<int32_t, 13> options{};
    for (int32_t i = 0; i < 13; ++i) {
        options[i] = settings.Get(i);
    }
    return options;
}

std::array<int32_t, 5> Keys(const iSettings& settings)
{
    std::array<int32_t, 5> keys{};
    for (int32_t k = 0; k < 5; ++k) {
        keys[k] = settings.Get(iSettings::cKeyFunctionBase + k);
    }
    return keys;
}

// Each test has its own settings file, so tests may run in parallel.
class SettingsFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: other builds on the machine run the same tests at the same time.
        m_dir =
            fs::path(::testing::TempDir()) / (std::string("settings-") + info->name() + "-" + std::to_string(getpid()));
        // Process ids are reused, so a folder left by an aborted run could otherwise hand its
        // settings to this test.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // Only the name is set here; the file does not exist until a test or a record writes it.
        m_file = m_dir / "Tarnwick.cfg";
    }
    void TearDown() override { fs::remove_all(m_dir); }

    iString Path() const { return iString::FromUtf8(m_file.string()); }

    fs::path m_dir;
    fs::path m_file;
};

TEST_F(SettingsFile, MissingFileGivesTheDefaults)
{
    iSettings settings;
    EXPECT_FALSE(settings.IsLoaded());
    // A missing file does not count as a failure: Load still answers true and the record is
    // loaded.
    EXPECT_TRUE(settings.Load(iString(), Path()));
    EXPECT_TRUE(settings.IsLoaded());
    EXPECT_EQ(Options(settings), cDefaultOptions);
    EXPECT_EQ(Keys(settings), cDefaultKeys);
    EXPECT_TRUE(settings.FogOfWar());
    EXPECT_FALSE(settings.ShowEnemyTurn());
    EXPECT_FALSE(settings.MapSpriteFile());
    EXPECT_FALSE(settings.NoSound());
    EXPECT_FALSE(fs::exists(m_file)); // loading writes nothing
}

TEST_F(SettingsFile, CommandLineSwitches)
{
    // The fogOfWar column runs the other way from the rest: its switch turns the fog off, so a
    // line without switches expects true.
    struct Case
    {
        const char16_t* line;
        bool noSound;
        bool fogOfWar;
        bool showEnemyTurn;
        bool mapSpriteFile;
    };
    const Case cases[] = {
        {u"", false, true, false, false},
        {u"--no_sound  --disable_fow", true, false, false, false},
        {u"--no_sound--disable_fow", true, false, false, false},
        {u"\t--show_enemy_turn\r\n --map_sprite_file ", false, true, true, true},
        {u"--no_Sound", false, true, false, false},                 // case-sensitive
        {u"--no_soundx --disable_fow", false, false, false, false}, // whole pieces only
        {u"game --no_sound", true, true, false, false},             // text before the first "--" is a piece of its own
        {u"no_sound", false, true, false, false},
        {u"---no_sound", true, true, false, false}, // "-" then "--no_sound"
        {u"--", false, true, false, false},
    };
    for (const Case& c : cases) {
        // Each line needs a new record, so that no switch carries over. The previous record has
        // saved to the same file by then, but switches are not stored there.
        iSettings settings;
        settings.Load(iString(c.line), Path());
        const iString line(c.line);
        EXPECT_EQ(settings.NoSound(), c.noSound) << line.ToUtf8();
        EXPECT_EQ(settings.FogOfWar(), c.fogOfWar) << line.ToUtf8();
        EXPECT_EQ(settings.ShowEnemyTurn(), c.showEnemyTurn) << line.ToUtf8();
        EXPECT_EQ(settings.MapSpriteFile(), c.mapSpriteFile) << line.ToUtf8();
    }
}

// Options move to the nearest end of their range, while keys outside 0 to 7 become -1. So 9 for
// option 1 is stored as 4, but 8 for index 14 is stored as -1 and not as 7.
TEST_F(SettingsFile, SetKeepsValuesInRange)
{
    struct Case
    {
        int32_t index;
        int32_t value;
        int32_t stored;
    };
    const Case cases[] = {
        {1, 9, 4}, {0, -3, 0}, {0, 10, 10}, {0, 11, 10}, {2, 17, 4},   {5, 2, 1},    {12, -1, 0},
        {6, 0, 0}, {13, 3, 3}, {17, 7, 7},  {14, 8, -1}, {15, -2, -1}, {16, -1, -1},
    };
    iSettings settings;
    settings.Load(iString(), Path());
    for (const Case& c : cases) {
        settings.Set(c.index, c.value);
        EXPECT_EQ(settings.Get(c.index), c.stored) << "index " << c.index << " value " << c.value;
    }
    // The loop stored 7 at index 17, which is key function 4 counted from 13, so both ways of
    // reading must agree.
    EXPECT_EQ(settings.GetKey(iSettings::MakeScreenshot), 7);
    settings.SetKey(iSettings::HelpMode, 4);
    EXPECT_EQ(settings.Get(iSettings::cKeyFunctionBase + iSettings::HelpMode), 4);

    // Indices outside both ranges read 0 and change nothing.
    const std::array<int32_t, 13> before = Options(settings);
    settings.Set(-1, 3);
    settings.Set(18, 3);
    EXPECT_EQ(settings.Get(-1), 0);
    EXPECT_EQ(settings.Get(18), 0);
    EXPECT_EQ(Options(settings), before);
}

TEST_F(SettingsFile, SaveAndLoadAgain)
{
    {
        // The block ends the record before the file is read. Its destructor saves once more after
        // the explicit Save, which must leave the same bytes.
        iSettings settings;
        settings.Load(iString(u"--no_sound --disable_fow --show_enemy_turn"), Path());
        settings.Set(iSettings::SoundVolume, 8);
        settings.Set(iSettings::ShowMapGrid, 1);
        settings.SetKey(iSettings::MakeScreenshot, 3);
        settings.SetKey(iSettings::Minimize, -1);
        ASSERT_TRUE(settings.Save());
    }
    std::array<int32_t, 13> options = cDefaultOptions;
    // SoundVolume is option 0 and ShowMapGrid option 8. The --no_sound switch does not touch the
    // stored volume, which stays at 8.
    options[0] = 8;
    options[8] = 1;
    EXPECT_EQ(ReadBytes(m_file), FileBody(0xA173B7C2, options, {0, 5, 6, -1, 3}));

    // The switches come only from each start's command line.
    iSettings again;
    again.Load(iString(), Path());
    EXPECT_EQ(Options(again), options);
    EXPECT_EQ(Keys(again), (std::array<int32_t, 5>{0, 5, 6, -1, 3}));
    EXPECT_FALSE(again.NoSound());
    EXPECT_TRUE(again.FogOfWar());
    EXPECT_FALSE(again.ShowEnemyTurn());
}

TEST_F(SettingsFile, LoadedRecordIsSavedWhenDestroyed)
{
    {
        iSettings settings;
        // Without this Load the destructor would write nothing. No Save is called here, so the
        // value can reach the file only through the destructor.
        settings.Load(iString(), Path());
        settings.Set(iSettings::HeroSpeed, 4);
    }
    iSettings again;
    again.Load(iString(), Path());
    EXPECT_EQ(again.Get(iSettings::HeroSpeed), 4);
}

TEST_F(SettingsFile, BadFilesAreRead)
{
    // Each value differs from its default, so the result shows for every field whether it was read
    // from the file or left alone.
    const std::vector<uint8_t> good = FileBody(0xA173B7C2, {3, 1, 0, 4, 1, 1, 0, 1, 1, 0, 0, 0, 1}, {7, 6, 5, 0, 1});
    std::vector<uint8_t> longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    struct Case
    {
        const char* what;
        std::vector<uint8_t> body;
        std::array<int32_t, 13> options;
        std::array<int32_t, 5> keys;
    };
    // Damage is handled field by field. "two options and a half" holds 4 + 8 + 2 = 14 bytes:
    // options 0 and 1 are read as 3 and 1, and option 2, with two of its four bytes, stays at its
    // default 2. Values out of range are treated as in Set: volume 17 becomes 10, and key 100
    // becomes -1. A wrong or incomplete magic gives defaults throughout.
    const Case cases[] = {
        {"good", good, {3, 1, 0, 4, 1, 1, 0, 1, 1, 0, 0, 0, 1}, {7, 6, 5, 0, 1}},
        {"trailing bytes", longer, {3, 1, 0, 4, 1, 1, 0, 1, 1, 0, 0, 0, 1}, {7, 6, 5, 0, 1}},
        {"empty", {}, cDefaultOptions, cDefaultKeys},
        {"magic only", std::vector<uint8_t>(good.begin(), good.begin() + 4), cDefaultOptions, cDefaultKeys},
        {"magic cut short", std::vector<uint8_t>(good.begin(), good.begin() + 3), cDefaultOptions, cDefaultKeys},
        // A short file keeps each whole field it holds; a field cut inside is left at its default.
        {"last byte cut",
         std::vector<uint8_t>(good.begin(), good.end() - 1),
         {3, 1, 0, 4, 1, 1, 0, 1, 1, 0, 0, 0, 1},
         {7, 6, 5, 0, -1}},
        {"two options and a half",
         std::vector<uint8_t>(good.begin(), good.begin() + 4 + 8 + 2),
         {3, 1, 2, 2, 2, 0, 1, 0, 0, 1, 1, 1, 0},
         cDefaultKeys},
        {"options only",
         std::vector<uint8_t>(good.begin(), good.begin() + 4 + 52),
         {3, 1, 0, 4, 1, 1, 0, 1, 1, 0, 0, 0, 1},
         cDefaultKeys},
        {"foreign magic", FileBody(0xA173B7C3, {3, 1, 0, 4, 1, 1, 0, 1, 1, 0, 0, 0, 1}, {7, 6, 5, 0, 1}),
         cDefaultOptions, cDefaultKeys},
        {"out of range",
         FileBody(0xA173B7C2, {17, -5, 17, 5, -1, 2, 9, 1, 1, 1, 1, 1, INT32_MIN}, {8, -2, 100, 7, -1}),
         {10, 0, 4, 4, 0, 1, 1, 1, 1, 1, 1, 1, 0},
         {-1, -1, -1, 7, -1}},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since the record of the previous case has saved its own
        // values over the file when it was destroyed.
        WriteBytes(m_file, c.body);
        iSettings settings;
        settings.Load(iString(), Path());
        EXPECT_EQ(Options(settings), c.options) << c.what;
        EXPECT_EQ(Keys(settings), c.keys) << c.what;
    }
}

TEST_F(SettingsFile, UnloadedRecordNeverWrites)
{
    // A second copy of the program stops before it loads: its record must leave the running copy's file.
    const std::vector<uint8_t> running = FileBody(0xA173B7C2, {9, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5});
    WriteBytes(m_file, running);
    {
        // Both ways to write are tried: the explicit Save, which must answer false, and the
        // destructor at the end of the block.
        iSettings secondCopy;
        EXPECT_FALSE(secondCopy.Save());
    }
    EXPECT_EQ(ReadBytes(m_file), running);
}

TEST_F(SettingsFile, DefaultFileLivesInTheUserDataFolder)
{
    // The tests point XDG_DATA_HOME at a folder of the build; the second-copy rule holds there too.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Stops the test here, because building a path from a null pointer is undefined.
    ASSERT_NE(dataHome, nullptr);
    const fs::path file = fs::path(dataHome) / "tarnwick" / "Tarnwick.cfg";
    fs::create_directories(file.parent_path());
    const std::vector<uint8_t> running = FileBody(0xA173B7C2, {2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5});
    WriteBytes(file, running);
    {
        // Built and destroyed without Load, so that only the destructor could touch the default
        // file.
        iSettings secondCopy;
    }
    EXPECT_EQ(ReadBytes(file), running);
    {
        iSettings settings;
        // With no path given, Load takes the file in the user data folder; the volume of 2 below
        // proves that it was read.
        settings.Load(iString(u"--no_sound"));
        EXPECT_EQ(settings.Get(iSettings::SoundVolume), 2);
        EXPECT_EQ(settings.GetKey(iSettings::MakeScreenshot), 5);
        settings.Set(iSettings::SoundVolume, 6);
    }
    std::vector<uint8_t> saved = ReadBytes(file);
    // Must hold before a byte is indexed, as a shorter file would be read past its end. Byte 4 is
    // the low byte of option 0, right after the magic.
    ASSERT_EQ(saved.size(), 76u);
    EXPECT_EQ(saved[4], 6);
    // The file lies outside the fixture's folder, so TearDown would not remove it.
    fs::remove(file);
}

// What the console shows while the function runs.
std::string ConsoleOutput(const std::function<void()>& run)
{
    ::testing::internal::CaptureStderr();
    // Records made inside the function are destroyed before it returns, so the messages of their
    // destructors are captured too.
    run();
    return ::testing::internal::GetCapturedStderr();
}

// The search goes on one character after each hit, so overlapping matches count: "aa" is found
// twice in "aaa".
size_t Occurrences(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

TEST_F(SettingsFile, SettingsThatCannotBeSavedAreToldOnceWithTheReason)
{
    const std::string told = "The settings cannot be saved (";
    struct Case
    {
        const char* what;
        std::function<fs::path(const fs::path&)> arrange; // makes the obstacle, answers the settings file
        const char* reason;
    };
    const Case cases[] = {
        {"a folder in the file's place",
         [](const fs::path& dir) {
             // The inner folder keeps Tarnwick.cfg from being empty, so a plain remove cannot
             // clear it out of the way.
             fs::create_directories(dir / "Tarnwick.cfg" / "inside");
             return dir / "Tarnwick.cfg";
         },
         "Tarnwick.cfg is a folder"},
        {"a file in the folder's place",
         [](const fs::path& dir) {
             // A regular file stands where the path needs a folder, so making "tarnwick" below it
             // fails with the system's "Not a directory".
             WriteBytes(dir / "blocked", {1});
             return dir / "blocked" / "tarnwick" / "Tarnwick.cfg";
         },
         "cannot be made: Not a directory"},
    };
    for (const Case& c : cases) {
        const fs::path dir = m_dir / c.what;
        fs::create_directories(dir);
        const fs::path file = c.arrange(dir);
        const std::string output = ConsoleOutput([&] {
            iSettings settings;
            settings.Load(iString(), iString::FromUtf8(file.string()));
            // The obstacle spoils only the saving: the record still loads and works with its
            // defaults.
            EXPECT_EQ(Options(settings), cDefaultOptions) << c.what;
            settings.Set(iSettings::HeroSpeed, 4);
            EXPECT_FALSE(settings.Save()) << c.what;
        }); // and the failed save of the destructor
        // Saving failed twice, in Save and in the destructor, yet the message may appear only
        // once.
        EXPECT_EQ(Occurrences(output, told), 1u) << c.what << ": " << output;
        EXPECT_NE(output.find(c.reason), std::string::npos) << c.what << ": " << output;
        // A failed save leaves no temporary file behind.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
        }
    }
}

TEST_F(SettingsFile, SettingsThatCanBeSavedSayNothing)
{
    // The folder is made when missing, with the folders above it.
    const fs::path file = m_dir / "new" / "tarnwick" / "Tarnwick.cfg";
    const std::string output = ConsoleOutput([&] {
        iSettings settings;
        settings.Load(iString(), iString::FromUtf8(file.string()));
        // Load already makes the folder, before anything is saved.
        EXPECT_TRUE(fs::is_directory(file.parent_path()));
        EXPECT_FALSE(fs::exists(file)); // loading writes nothing
        EXPECT_TRUE(settings.Save());
    });
    // The destructor has saved as well by now, so its silence is checked along with that of Load
    // and Save.
    EXPECT_EQ(output, "");
    EXPECT_EQ(ReadBytes(file).size(), 76u);
}

TEST_F(SettingsFile, FifoInPlaceOfTheFileGivesTheDefaultsAtOnce)
{
    // Opening a FIFO that no one writes would wait for ever; it is read as a damaged file and replaced at exit.
    ASSERT_EQ(mkfifo(m_file.c_str(), 0600), 0);
    {
        iSettings settings;
        settings.Load(iString(), Path());
        EXPECT_EQ(Options(settings), cDefaultOptions);
        settings.Set(iSettings::HeroSpeed, 1);
    }
    // The destructor has put a regular file in place of the FIFO. Opening the FIFO itself for
    // writing would wait for a reader.
    EXPECT_TRUE(fs::is_regular_file(m_file));
    iSettings again;
    again.Load(iString(), Path());
    EXPECT_EQ(again.Get(iSettings::HeroSpeed), 1);
}

} // namespace

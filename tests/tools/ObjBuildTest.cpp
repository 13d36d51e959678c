// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the game data compiler: content that breaks a rule stops the build with its file and entry named.
#include "ToolTestSupport.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Runs the game data compiler on private copies of the content folder and checks what it accepts
// and refuses. Untouched content must give the same bytes as the build's own data file. Each
// broken case edits one JSON file through Run, then expects a failing exit status, a message that
// points at the fault, and no output file. Run starts from a fresh copy and deletes the old
// output, so the cases do not depend on each other or on their order.
const fs::path cContent = fs::path(TARNWICK_TEST_DATA) / ".." / ".." / "content";

class ObjBuild : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dir = ToolTestFolder("objbuild");
        // A run that was cut short may have left its folder behind, so it is emptied before use.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Copies the content, lets the change edit one file, runs the compiler; answers its exit status and messages.
    int Run(const std::string& file, const std::function<void(json&)>& change, std::string& output)
    {
        const fs::path content = m_dir / "content";
        // Removing the copy first undoes the edit of the previous call. Without this the changes
        // of a whole table of cases would pile up, and a later case could fail for an earlier
        // one's reason.
        fs::remove_all(content);
        fs::copy(cContent, content, fs::copy_options::recursive);
        // A null change leaves the content as it is, and the file name is then not used.
        if (change) {
            // The name is taken relative to the gamedata folder, so "../sprites/manifest.json"
            // reaches the sprites folder of the copy. The reading stream is a temporary and is
            // closed before the same file is opened for writing below.
            json j = json::parse(std::ifstream(content / "gamedata" / file));
            change(j);
            std::ofstream(content / "gamedata" / file) << j.dump(1);
        }
        // Without this, the file of an earlier successful call could pass for the result of this
        // one. Removing a file that does not exist is no error.
        fs::remove(Out());
        return RunToolCommand(std::string(TARNWICK_TOOLS_DIR "/objbuild ") + content.string() + " " + Out().string(),
                              output);
    }
    fs::path Out() const { return m_dir / "objects.dat"; }

    fs::path m_dir;
};

TEST_F(ObjBuild, BuildsTheSameFileAsTheBuild)
{
    std::string output;
    // ASSERT rather than EXPECT: after a failed build there is no file worth comparing.
    ASSERT_EQ(Run("", nullptr, output), 0) << output;
    // Byte for byte, so the compiler's output may not depend on the folder it reads from or on the
    // time it runs.
    EXPECT_EQ(ReadWholeFile(Out()), ReadWholeFile(fs::path(TARNWICK_BUILT_DATA) / "objects.dat"));
}

// One row of the table of faults: which file to edit, how, and what the compiler must say about
// it.
struct BrokenContent
{
    const char* file;
    // Edits the parsed document in place; it may also replace the document as a whole, as the last
    // case does with an empty list.
    std::function<void(json&)> change;
    const char* message; // the start of the message: file and entry
};

TEST_F(ObjBuild, BrokenContentIsRejectedWithFileAndEntry)
{
    // Entries are addressed by their index in the real content, so inserting or reordering entries
    // there can move a case onto another entry and change the message it should expect.
    const BrokenContent cases[] = {
        {"avatars.json",
         [](json& j) {
             j["avatars"][0]["sprites"].push_back({"rock", 1, 0, 0});
         },
         "avatars.json: hole sprite 817"},
        {"avatars.json", [](json& j) { j["avatars"][6]["sprites"][0][0] = "no such sprite"; },
         "avatars.json: avatar \"pine-forest-2\": sprite \"no such sprite\""},
        {"avatars.json", [](json& j) { j["avatars"][5]["cells"][0][0] = 18446744073709551615ull; },
         "avatars.json: avatar \"pine-forest\": cell dx is 18446744073709551615"},
        {"avatars.json", [](json& j) { j["avatars"][5]["sound"] = 400; },
         "avatars.json: avatar \"pine-forest\": sound 400"},
        {"avatars.json", [](json& j) { j["avatars"][5]["name"] = 0; },
         "avatars.json: avatar \"pine-forest\": \"name\" names text 0"},
        {"heroes.json", [](json& j) { j["heroes"][3]["class"] = 1; }, "heroes.json: hero 3: \"portrait\""},
        {"heroes.json", [](json& j) { j["heroes"][0]["name"] = 506; },
         "heroes.json: hero 0: \"name\" names text 506, outside its group 625 to 660"},
        {"visitables.json", [](json& j) { j["templates"][1]["name"] = 625; },
         "visitables.json: template 1: \"name\" names text 625"},
        {"visitables.json", [](json& j) { j["templates"][1]["texts"][1] = 506; },
         "visitables.json: template 1: \"repeat\" names text 506"},
        {"ownables.json", [](json& j) { j["templates"][2]["capture"] = 625; },
         "ownables.json: template 2: \"capture\" names text 625"},
        {"paths.json", [](json& j) { j["kinds"][0]["name"] = 504; }, "paths.json: kind 0: \"name\" names text 504"},
        {"heroes.json",
         [](json& j) {
             // The class alone is stopped at hero 3's "portrait", as an earlier case expects. With
             // the portrait changed too, that check is passed and the complaint must be about
             // class 0 as a whole.
             j["heroes"][3]["class"] = 1;
             j["heroes"][3]["portrait"] = 8;
         },
         "heroes.json: class 0"},
        {"sprites.json", [](json& j) { j["sprites"]["pine"] = 1850; }, "sprites.json: sprite \"pine\": id 1850"},
        {"sprites.json", [](json& j) { j.erase("ranges"); }, "sprites.json: the file: \"ranges\" must be an object"},
        {"avatars.json",
         [](json& j) {
             // The list is copied to another key before it is erased, so the data is still in the
             // file but not under the name the compiler reads.
             j["list"] = j["avatars"];
             j.erase("avatars");
         },
         "avatars.json: the file: \"avatars\" must be a list"},
        {"sprites.json", [](json& j) { j["ranges"]["artifact"]["count"] = 65; }, "sprites.json: range \"artifact\""},
        {"heroes.json", [](json& j) { j["heroes"][2]["cost"] = json::object(); }, "heroes.json: hero 2"},
        {"heroes.json",
         [](json& j) {
             j["heroes"][1]["skills"].push_back({1, 0});
         },
         "heroes.json: hero 1"},
        {"visitables.json", [](json& j) { j["templates"][4]["parts"][0][1] = 1; }, "visitables.json: template 4"},
        {"visitables.json", [](json& j) { j["templates"][9]["luck"] = 0; }, "visitables.json: template 9"},
        {"visitables.json", [](json& j) { j["templates"].erase(30); }, "visitables.json: gate pair"},
        {"visitables.json", [](json& j) { j["templates"][2]["typo"] = 1; }, "visitables.json: template 2: unknown key"},
        {"castles.json", [](json& j) { j["templates"][3]["id"] = j["templates"][2]["id"]; },
         "castles.json: template 3: the id \"castle-citadel-2-0\" is used twice"},
        {"ownables.json", [](json& j) { j["templates"][0]["parts"][0][0] = "pine-forest"; },
         "ownables.json: template 0"},
        {"castles.json", [](json& j) { j["templates"].erase(22); }, "castles.json: template"},
        {"castles.json",
         [](json& j) {
             // The copy gets an id of its own, or the check for ids used twice could answer first.
             // It is appended after templates 0 to 41 and so is reported as template 42.
             json only = j["templates"][0];
             only["id"] = "castle-citadel-only";
             only["variant"] = 6;
             j["templates"].push_back(only);
         },
         "castles.json: template 42: its variant 6 is missing in some nation"},
        {"artifacts.json",
         [](json& j) {
             // The expected message names value 5, which neither line writes: the fault lies in
             // the list taken together, not in one of the two edited artifacts.
             j["artifacts"][13]["value"] = 4;
             j["artifacts"][22]["value"] = 4;
         },
         "artifacts.json: value 5"},
        {"artifacts.json", [](json& j) { j["artifacts"][3]["name"] = 778; }, "artifacts.json: artifact 3"},
        {"artifacts.json", [](json& j) { j["artifacts"].push_back(j["artifacts"][0]); }, "artifacts.json: artifacts"},
        {"obstacles.json", [](json& j) { j["obstacles"].erase(12); }, "obstacles.json: terrain 2"},
        {"credits.json", [](json& j) { j["lines"][1] = "tilde ~"; }, "credits.json: line 1"},
        // The lists taken from the other tools' folders are checked as closely.
        {"../sprites/manifest.json", [](json& j) { j["catalogue"][0] = 7; },
         "manifest.json: catalogue range 0: a range is [first id, last id]"},
        {"../sprites/manifest.json", [](json& j) { j["catalogue"] = json::object(); },
         "manifest.json: the file: \"catalogue\" must be a list"},
        {"../sounds/sounds.json", [](json& j) { j["sounds"][3].erase("id"); },
         "sounds.json: sound 3: \"id\" is missing"},
        {"../sounds/sounds.json", [](json& j) { j = json::array(); },
         "sounds.json: the file: \"sounds\" must be a list"},
    };
    // EXPECT throughout, so one failing case does not hide the ones after it.
    for (const BrokenContent& c : cases) {
        std::string output;
        EXPECT_NE(Run(c.file, c.change, output), 0) << c.message;
        // The table holds only the start of each message, so the text after it can be reworded
        // without touching the cases.
        EXPECT_NE(output.find(std::string("objbuild: ") + c.message), std::string::npos)
            << "expected: " << c.message << "\ngot: " << output;
        // Refused content must leave no data file, not even a partial one that a later step could
        // pick up.
        EXPECT_FALSE(fs::exists(Out())) << c.message;
    }
}

} // namespace

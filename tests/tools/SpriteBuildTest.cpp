// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite builder end to end: manifests in, sprite files out, read back through the sprite manager.
#include "ToolTestSupport.h"

#include "kdmlib/iDib.h"
#include "shell/iSpriteMgr.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Runs the sprite builder on small manifests and checks the sprite files it writes or the messages
// it refuses them with. Manifest wraps a test's groups in a fixed palette and source root; Build
// and BuildText write the result to disk and start the builder, the first answering only success,
// the second also the messages. Good files are read back through the sprite manager and drawn on a
// surface, pixel by pixel. The tests share one folder that is not emptied, so both helpers delete
// their old output before each run.
std::string Folder()
{
    const char* home = std::getenv("XDG_DATA_HOME");
    const std::string folder = std::string(home ? home : "/tmp") + "/spritebuild";
    std::filesystem::create_directories(folder);
    return folder;
}

// A manifest around the given groups, with the fixture folder as its one source root.
json Manifest(json groups, json catalogue = json::array())
{
    json m;
    // A braced list of pairs that each start with a string becomes a JSON object, so this is one
    // root named "fixture", the part before the colon in a source such as
    // "fixture:treatments.png".
    m["roots"] = {{"fixture", std::string(TARNWICK_TEST_DATA) + "/sprites"}};
    // The order matters to the tests: "player2" is the third entry, counted from 0, and its first
    // shade, #3050D0, is the mid shade the team colour check expects. With six entries, "player7"
    // names nobody.
    m["palette"] = {{"players", json::array({{{"shades", {"#D02020", "#FFD0C0", "#300000"}}},
                                             {{"shades", {"#30A030", "#E0FFD0", "#002000"}}},
                                             {{"shades", {"#3050D0", "#D0E0FF", "#000030"}}},
                                             {{"shades", {"#20B0C0", "#E0FFFF", "#002028"}}},
                                             {{"shades", {"#9030B0", "#F0D0FF", "#200030"}}},
                                             {{"shades", {"#E0C020", "#FFF8D0", "#403000"}}}})},
                    {"neutral", {"#8A8A80", "#F0F0E8", "#1A1A18"}},
                    {"teams", json::object()},
                    {"interface", {{"ink", "#0E0E12"}, {"gold", "#F2C84B"}}}};
    m["groups"] = std::move(groups);
    m["catalogue"] = std::move(catalogue);
    return m;
}

// Runs the builder; true when it succeeds.
bool Build(const json& manifest, const std::string& name)
{
    const std::string in = Folder() + "/" + name + ".json", out = Folder() + "/" + name + ".gfx";
    // The temporary stream closes with the statement, so the builder finds the whole manifest.
    std::ofstream(in) << manifest.dump(1);
    std::filesystem::remove(out);
    // The messages are thrown away here; a test that needs them goes through BuildText.
    const std::string command = std::string(TARNWICK_TOOLS_DIR) + "/gfxbuild " + in + " " + out + " 2>/dev/null";
    // Both are required: an exit status of 0 without a sprite file counts as a failure too.
    return std::system(command.c_str()) == 0 && std::filesystem::exists(out);
}

uint16_t Rgb565(int r, int g, int b)
{
    // Scales 0 to 255 down to 0 to max, and the 127 rounds to the nearest step. For Rgb565(10, 20,
    // 30) the parts are 437 / 255 = 1, 1387 / 255 = 5 and 1057 / 255 = 4, packed as 0x08A4. The
    // builder has to round the same way for the exact comparisons to hold.
    auto c = [](int v, int max) { return static_cast<uint16_t>((v * max + 127) / 255); };
    return static_cast<uint16_t>((c(r, 31) << 11) | (c(g, 63) << 5) | c(b, 31));
}

TEST(SpriteBuild, RawAndCodedPicturesRoundTrip)
{
    // Id 1 is left out on purpose: it shows both the catalogue check and how a gap reads back. The
    // same picture is used for the other ids, so differences between them come from the options
    // alone.
    const json sprites = json::array({
        {{"id", 0}, {"source", "fixture:treatments.png"}, {"raw", true}},
        {{"id", 2}, {"source", "fixture:treatments.png"}, {"harden", false}, {"origin", {-3, 5}}},
        {{"id", 3}, {"source", "fixture:treatments.png"}, {"harden", false}, {"team", "player2"}, {"shadow", "auto"}},
        {{"id", 4}, {"source", "fixture:treatments.png"}, {"harden", false}, {"mirror", true}},
    });
    ASSERT_TRUE(Build(Manifest(json::array({{{"group", "test"}, {"sprites", sprites}}}), json::array({{0, 4}})),
                      "roundtrip") == false)
        << "sprite 1 has no picture, so the catalogue check must fail";
    // The range 2 to 4 includes both ends and steps around the gap, so the same sprites are now
    // accepted.
    ASSERT_TRUE(
        Build(Manifest(json::array({{{"group", "test"}, {"sprites", sprites}}}), json::array({{2, 4}})), "roundtrip"));

    iSpriteMgr mgr;
    ASSERT_TRUE(mgr.OpenBank(0, iString::FromUtf8(Folder() + "/roundtrip.gfx"), iSpriteBank::Read));
    // The count is the highest id plus one, 4 + 1, with the gap at 1 included.
    ASSERT_EQ(mgr.GetBankCount(0), 5u);
    EXPECT_EQ(mgr.GetSize(1), iSize(0, 0)); // a gap in the ids is an empty sprite

    // The surface has the size of the fixture picture, 8 x 4, so surface and picture coordinates
    // agree when a sprite lands at (0, 0).
    iDib dib(iSize(8, 4), iPixelFormat::RGB565);
    auto at = [&](int x, int y) { return *dib.GetPtr(iPoint(x, y)); };

    // Raw: every pixel, transparent ones black, soft shadow pixels dropped.
    EXPECT_FALSE(mgr.GetDesc(0)->IsCoded());
    // No fill is needed before this: a raw sprite writes every pixel of its box, whatever the
    // surface held.
    mgr.Draw(0, dib, iPoint(0, 0));
    EXPECT_EQ(at(0, 0), 0xF800);
    EXPECT_EQ(at(1, 0), 0x07E0);
    EXPECT_EQ(at(2, 0), 0x0000);
    EXPECT_EQ(at(3, 0), 0x001F);
    EXPECT_EQ(at(0, 1), Rgb565(10, 20, 30));
    EXPECT_EQ(at(0, 3), 0x0000);

    // Coded: transparent pixels keep the surface, the origin is stored.
    EXPECT_TRUE(mgr.GetDesc(2)->IsCoded());
    EXPECT_EQ(mgr.GetOrigin(2), iPoint(-3, 5));
    // A marker colour: wherever it is still found after drawing, the sprite left the surface
    // alone.
    dib.Fill(0x1234);
    // The stored origin is added to the position: 3 + -3 and -5 + 5 put the top left pixel at (0,
    // 0).
    mgr.Draw(2, dib, iPoint(3, -5));
    EXPECT_EQ(at(0, 0), 0xF800);
    EXPECT_EQ(at(2, 0), 0x1234);
    EXPECT_EQ(at(6, 0), 0xFFFF);
    EXPECT_EQ(at(7, 0), 0x1234);
    EXPECT_EQ(at(1, 2), Rgb565(200, 100, 50));
    EXPECT_EQ(at(0, 2), 0x1234); // the soft shadow is not an opaque blob
    EXPECT_EQ(at(5, 3), 0x1234);
    // This entry asks for no shadow, so none is recorded even though the picture has soft shadow
    // pixels.
    EXPECT_EQ(mgr.GetShadowKind(2), 0);

    // Team colour: the reference magenta becomes the player's mid shade, a darker key a darker shade; the
    // stripped soft shadow comes back as the cast-shadow kind.
    dib.Fill(0x1234);
    mgr.Draw(3, dib, iPoint(0, 0));
    EXPECT_EQ(at(4, 0), Rgb565(0x30, 0x50, 0xD0));
    EXPECT_NE(at(5, 0), Rgb565(0x3F, 0x00, 0x16));
    // The mask keeps the low five bits, the blue part. The mid shade's 0xD0 scales to 25 of 31, so
    // a darker shade must come out below 25.
    EXPECT_LT(at(5, 0) & 0x1F, Rgb565(0x30, 0x50, 0xD0) & 0x1F);
    EXPECT_EQ(at(0, 0), 0xF800); // other colours are kept
    EXPECT_EQ(mgr.GetShadowKind(3), 1);

    // Mirrored.
    dib.Fill(0x1234);
    mgr.Draw(4, dib, iPoint(0, 0));
    // In a picture 8 wide, mirroring moves column x to 7 - x: the red pixel goes from 0 to 7 and
    // the blue one from 3 to 4.
    EXPECT_EQ(at(7, 0), 0xF800);
    EXPECT_EQ(at(4, 0), 0x001F);
}

TEST(SpriteBuild, BadManifestsFail)
{
    // The smallest entry that builds. Each bad case below changes this one or, for the painter,
    // replaces it.
    const json picture = {{"id", 0}, {"source", "fixture:treatments.png"}};
    json missing = picture;
    missing["source"] = "fixture:no-such-picture.png";
    json unknownRoot = picture;
    unknownRoot["source"] = "nowhere:treatments.png";
    json badPainter = {{"id", 0}, {"draw", "no-such-painter"}, {"size", {4, 4}}};
    const json cases[] = {
        json::array({picture, picture}), // the same id twice
        json::array({missing}),
        json::array({unknownRoot}),
        json::array({badPainter}),
    };
    int n = 0;
    for (const json& sprites : cases) {
        // Build answers false for whatever reason, so a broken fixture would satisfy this as well;
        // the good manifest after the loop rules that out.
        EXPECT_FALSE(
            Build(Manifest(json::array({{{"group", "bad"}, {"sprites", sprites}}})), "bad" + std::to_string(n)))
            << sprites.dump();
        ++n;
    }
    // The unchanged entry must succeed with the same palette and root, which ties the failures
    // above to their own faults.
    EXPECT_TRUE(Build(Manifest(json::array({{{"group", "good"}, {"sprites", json::array({picture})}}})), "good"));
}

// Runs the builder on the manifest text; answers its exit status, with its messages in output.
int BuildText(const std::string& text, const std::string& name, std::string& output)
{
    const std::string in = Folder() + "/" + name + ".json", out = Folder() + "/" + name + ".gfx";
    // The text is written as given, without parsing, so a test can also hand over something that
    // is not JSON.
    std::ofstream(in) << text;
    std::filesystem::remove(out);
    const int status = RunToolCommand(std::string(TARNWICK_TOOLS_DIR) + "/gfxbuild " + in + " " + out, output);
    // This sits in the helper, so BuildText suits only manifests that must be refused; a
    // successful build would fail the test here.
    EXPECT_FALSE(std::filesystem::exists(out)) << name << ": a refused manifest wrote a file";
    return status;
}

// Manifests that cannot make a sprite: each is refused with a message naming the manifest, the entry and the
// field, never with a crash, a sanitizer report, a library's own text or minutes of work.
TEST(SpriteBuild, BadEntriesNameTheEntryAndTheField)
{
    const json picture = {{"id", 0}, {"source", "fixture:treatments.png"}};
    // Answers a copy of the good entry with the given keys added or replaced: with({{"id",
    // 70000}}) keeps the source and changes only the id.
    auto with = [&](json changes) {
        json e = picture;
        e.update(changes);
        return e;
    };
    struct Case
    {
        // Also the manifest's file name, so it must be unique and fit for a path; the message has
        // to repeat it.
        const char* name;
        json sprites;
        // A part of the expected message, long enough to name the entry and the field.
        const char* message;
    };
    // In the relative crop, the values are shares of the picture: width 0 x 8 = 0 and height 1 x 4
    // = 4, hence "0 x 4 pixels". Where the id is unusable or the entry is no object, there is no
    // number to name it by, so the message says "a sprite entry".
    const Case cases[] = {
        {"zero-crop-height", json::array({with({{"crop", {0, 0, 4, 0}}, {"size", {8, 8}}})}),
         "sprite 0: \"crop\" height is 0, outside 1 to 1024"},
        {"zero-relative-crop-width", json::array({with({{"cropRel", {0, 0, 0, 1}}, {"size", {8, 8}}})}),
         "sprite 0: \"cropRel\" keeps 0 x 4 pixels of a picture of 8 x 4"},
        {"crop-not-a-list", json::array({with({{"crop", 4}})}), "sprite 0: \"crop\" must be a list"},
        {"crop-of-three", json::array({with({{"crop", {0, 0, 4}}})}), "sprite 0: \"crop\" must list 4 values"},
        {"huge-lettering",
         json::array({{{"id", 0}, {"lettering", "Hi"}, {"font", "fixture:x.ttf"}, {"size", {40, 5000}}}}),
         "sprite 0: \"size\" height is 5000, outside 1 to 1024"},
        {"unallocatable-size", json::array({with({{"size", {100000, 100000}}})}),
         "sprite 0: \"size\" width is 100000, outside 1 to 1024"},
        {"id-out-of-range", json::array({with({{"id", 70000}})}),
         "a sprite entry: \"id\" is 70000, outside 0 to 65535"},
        {"entry-not-an-object", json::array({json::array({1, 2})}), "a sprite entry: expected an object with \"id\""},
        {"unknown-colour", json::array({with({{"outline", "mauve"}})}),
         "sprite 0: \"outline\" names no colour of the palette: \"mauve\""},
        {"unknown-player", json::array({with({{"team", "player7"}})}),
         "sprite 0: \"team\" names no team colour of the palette: \"player7\""},
        {"bad-shadow", json::array({with({{"shadow", "soft"}})}), "sprite 0: \"shadow\" must be"},
        {"bad-flag", json::array({with({{"mirror", "yes"}})}), "sprite 0: \"mirror\" must be true or false"},
        {"unknown-painter", json::array({{{"id", 0}, {"draw", "mural"}, {"size", {4, 4}}}}),
         "sprite 0: \"draw\" names no painter: \"mural\""},
        {"icon-too-small", json::array({{{"id", 0}, {"draw", "icon"}, {"glyph", "sword"}, {"size", {1, 1}}}}),
         "sprite 0: \"size\" is too small for this picture"},
        {"masonry-too-small", json::array({{{"id", 0}, {"draw", "masonry"}, {"kind", "wall"}, {"size", {20, 5}}}}),
         "sprite 0: \"size\" height must be at least 16 for masonry"},
        {"unknown-glyph", json::array({{{"id", 0}, {"draw", "cursor"}, {"glyph", "no-such-glyph"}, {"size", {9, 9}}}}),
         "sprite 0: \"glyph\" names no glyph: \"no-such-glyph\""},
        {"folder-as-source", json::array({with({{"source", "fixture:."}})}), "is a folder, not a file"},
        {"missing-source", json::array({with({{"source", "fixture:none.png"}})}),
         "sprite 0: cannot load fixture:none.png: "},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_NE(BuildText(Manifest(json::array({{{"group", "bad"}, {"sprites", c.sprites}}})).dump(), c.name, output),
                  0)
            << c.name;
        // The prefix proves that the builder itself reported the fault and named the manifest it
        // was reading.
        EXPECT_NE(output.find(std::string("gfxbuild: ") + c.name + ".json: "), std::string::npos)
            << c.name << ": " << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.name << ": " << output;
        // Exceptions of the JSON library carry this text; finding it would mean that one reached
        // the user without being put in the builder's words.
        EXPECT_EQ(output.find("json.exception"), std::string::npos) << c.name << ": " << output;
        // In a build with sanitizers, a memory or arithmetic error also ends in a failing status,
        // so the status alone would not tell it from a proper refusal.
        EXPECT_EQ(output.find("Sanitizer"), std::string::npos) << c.name << ": " << output;
    }
}

TEST(SpriteBuild, BadManifestsNameTheFieldAtFault)
{
    json badColour = Manifest(json::array());
    badColour["palette"]["interface"]["ink"] = "#zzzzzz";
    // The range runs backwards: with a first id of 5, the last may be 5 to 65535, and 2 is not.
    json badRange = Manifest(json::array(), json::array({{5, 2}}));
    // The first tile id, 65530, is itself valid. The fault shows only once the set for type 3 is
    // placed: it reaches 65542, seven past the last id.
    json pastTheIds =
        Manifest(json::array({{{"group", "terrain"},
                               {"terrain",
                                {{"tiles", 65530},
                                 {"masks", 0},
                                 {"fog", 20},
                                 {"beach", {{"first", 40}, {"water", 3}, {"sand", 3}}},
                                 {"types", json::array({{{"type", 3}, {"sources", {"fixture:treatments.png"}}}})}}}}}));
    json groupsNotAList = Manifest(json::array());
    groupsNotAList["groups"] = json::object();
    struct Case
    {
        const char* name;
        // Text rather than a JSON value, since the last case breaks off in the middle of an
        // object.
        std::string text;
        const char* message;
    };
    const Case cases[] = {
        {"bad-palette-colour", badColour.dump(), "palette: colour \"ink\" must be a colour \"#rrggbb\""},
        {"bad-catalogue-range", badRange.dump(), "catalogue range 0: the last id is 2, outside 5 to 65535"},
        {"set-past-the-ids", pastTheIds.dump(),
         "terrain type 3: the set reaches sprite id 65542, past the last id 65535"},
        {"groups-not-a-list", groupsNotAList.dump(), "the manifest: \"groups\" must be a list"},
        {"not-json", "{\"roots\": ", "is not valid JSON: parse error at line 1"},
    };
    for (const Case& c : cases) {
        std::string output;
        EXPECT_NE(BuildText(c.text, c.name, output), 0) << c.name;
        EXPECT_NE(output.find(c.message), std::string::npos) << c.name << ": " << output;
        EXPECT_EQ(output.find("json.exception"), std::string::npos) << c.name << ": " << output;
    }
    // A folder where the manifest should be.
    std::string output;
    // BuildText cannot serve here, as it would try to write a file at this very path. A folder
    // left by an earlier run is no error.
    std::filesystem::create_directories(Folder() + "/folder.json");
    EXPECT_NE(RunToolCommand(std::string(TARNWICK_TOOLS_DIR) + "/gfxbuild " + Folder() + "/folder.json " + Folder() +
                                 "/folder.gfx",
                             output),
              0);
    EXPECT_NE(output.find("folder.json is a folder, not a file"), std::string::npos) << output;
}

// A one-member tar archive of the fixture picture, with the member's size field as given (octal digits).
std::string WriteTar(const std::string& name, const std::string& member, const char* sizeField)
{
    std::ifstream in(std::string(TARNWICK_TEST_DATA) + "/sprites/treatments.png", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A tar header is one block of 512 bytes. The replacements below have the length of what they
    // overwrite, so the later offsets stay right. The checksum field is left zero, and the good
    // archive is expected to be read all the same.
    std::string header(512, '\0');
    header.replace(0, member.size(), member);
    // Null asks for the true size, written as eleven octal digits with leading zeros: 4096 bytes
    // become "00000010000".
    const std::string size = sizeField ? sizeField : [&] {
        char octal[16];
        std::snprintf(octal, sizeof octal, "%011o", static_cast<unsigned>(data.size()));
        return std::string(octal);
    }();
    header.replace(124, size.size(), size);
    // The type flag '0' marks an ordinary file.
    header[156] = '0';
    const std::string path = Folder() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    // The data is padded to a full block, then two blocks of zeros end the archive. For 700 bytes
    // the padding is 512 - 188 = 324, which makes 1024; the outer % 512 gives no padding when the
    // size already fits.
    out << header << data << std::string((512 - data.size() % 512) % 512 + 1024, '\0');
    return path;
}

TEST(SpriteBuild, PicturesComeFromTarMembers)
{
    auto build = [](const std::string& source, const std::string& name) {
        json manifest =
            Manifest(json::array({{{"group", "tar"}, {"sprites", json::array({{{"id", 0}, {"source", source}}})}}}));
        // The archives lie in the test folder, outside the fixture root, so they need a root of
        // their own.
        manifest["roots"]["work"] = Folder();
        return Build(manifest, name);
    };
    // The member is stored with a leading "./" but asked for without it below, so the builder has
    // to treat both spellings as one name.
    WriteTar("pictures.tar", "./art/treatments.png", nullptr);
    WriteTar("oversized.tar", "./art/treatments.png", "77777777777"); // 8 GiB in a file of a few kilobytes
    EXPECT_TRUE(build("work:pictures.tar#art/treatments.png", "tar-good"));
    EXPECT_FALSE(build("work:pictures.tar#art/missing.png", "tar-missing"));
    // The member exists, but its claimed size runs far past the end of the archive, so the builder
    // must refuse it rather than use the data that is there.
    EXPECT_FALSE(build("work:oversized.tar#art/treatments.png", "tar-oversized"));
}

} // namespace

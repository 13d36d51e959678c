// SPDX-License-Identifier: GPL-3.0-or-later
// The sprite builder end to end: manifests in, sprite files out, read back through the sprite manager.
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
    m["roots"] = {{"fixture", std::string(TARNWICK_TEST_DATA) + "/sprites"}};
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
    std::ofstream(in) << manifest.dump(1);
    std::filesystem::remove(out);
    const std::string command = std::string(TARNWICK_TOOLS_DIR) + "/gfxbuild " + in + " " + out + " 2>/dev/null";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(out);
}

uint16_t Rgb565(int r, int g, int b)
{
    auto c = [](int v, int max) { return static_cast<uint16_t>((v * max + 127) / 255); };
    return static_cast<uint16_t>((c(r, 31) << 11) | (c(g, 63) << 5) | c(b, 31));
}

TEST(SpriteBuild, RawAndCodedPicturesRoundTrip)
{
    const json sprites = json::array({
        {{"id", 0}, {"source", "fixture:treatments.png"}, {"raw", true}},
        {{"id", 2}, {"source", "fixture:treatments.png"}, {"harden", false}, {"origin", {-3, 5}}},
        {{"id", 3}, {"source", "fixture:treatments.png"}, {"harden", false}, {"team", "player2"}, {"shadow", "auto"}},
        {{"id", 4}, {"source", "fixture:treatments.png"}, {"harden", false}, {"mirror", true}},
    });
    ASSERT_TRUE(Build(Manifest(json::array({{{"group", "test"}, {"sprites", sprites}}}), json::array({{0, 4}})),
                      "roundtrip") == false)
        << "sprite 1 has no picture, so the catalogue check must fail";
    ASSERT_TRUE(
        Build(Manifest(json::array({{{"group", "test"}, {"sprites", sprites}}}), json::array({{2, 4}})), "roundtrip"));

    iSpriteMgr mgr;
    ASSERT_TRUE(mgr.OpenBank(0, iString::FromUtf8(Folder() + "/roundtrip.gfx"), iSpriteBank::Read));
    ASSERT_EQ(mgr.GetBankCount(0), 5u);
    EXPECT_EQ(mgr.GetSize(1), iSize(0, 0)); // a gap in the ids is an empty sprite

    iDib dib(iSize(8, 4), iPixelFormat::RGB565);
    auto at = [&](int x, int y) { return *dib.GetPtr(iPoint(x, y)); };

    // Raw: every pixel, transparent ones black, soft shadow pixels dropped.
    EXPECT_FALSE(mgr.GetDesc(0)->IsCoded());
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
    dib.Fill(0x1234);
    mgr.Draw(2, dib, iPoint(3, -5));
    EXPECT_EQ(at(0, 0), 0xF800);
    EXPECT_EQ(at(2, 0), 0x1234);
    EXPECT_EQ(at(6, 0), 0xFFFF);
    EXPECT_EQ(at(7, 0), 0x1234);
    EXPECT_EQ(at(1, 2), Rgb565(200, 100, 50));
    EXPECT_EQ(at(0, 2), 0x1234); // the soft shadow is not an opaque blob
    EXPECT_EQ(at(5, 3), 0x1234);
    EXPECT_EQ(mgr.GetShadowKind(2), 0);

    // Team colour: the reference magenta becomes the player's mid shade, a darker key a darker shade; the
    // stripped soft shadow comes back as the cast-shadow kind.
    dib.Fill(0x1234);
    mgr.Draw(3, dib, iPoint(0, 0));
    EXPECT_EQ(at(4, 0), Rgb565(0x30, 0x50, 0xD0));
    EXPECT_NE(at(5, 0), Rgb565(0x3F, 0x00, 0x16));
    EXPECT_LT(at(5, 0) & 0x1F, Rgb565(0x30, 0x50, 0xD0) & 0x1F);
    EXPECT_EQ(at(0, 0), 0xF800); // other colours are kept
    EXPECT_EQ(mgr.GetShadowKind(3), 1);

    // Mirrored.
    dib.Fill(0x1234);
    mgr.Draw(4, dib, iPoint(0, 0));
    EXPECT_EQ(at(7, 0), 0xF800);
    EXPECT_EQ(at(4, 0), 0x001F);
}

TEST(SpriteBuild, BadManifestsFail)
{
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
        EXPECT_FALSE(
            Build(Manifest(json::array({{{"group", "bad"}, {"sprites", sprites}}})), "bad" + std::to_string(n)))
            << sprites.dump();
        ++n;
    }
    EXPECT_TRUE(Build(Manifest(json::array({{{"group", "good"}, {"sprites", json::array({picture})}}})), "good"));
}

// A one-member tar archive of the fixture picture, with the member's size field as given (octal digits).
std::string WriteTar(const std::string& name, const std::string& member, const char* sizeField)
{
    std::ifstream in(std::string(TARNWICK_TEST_DATA) + "/sprites/treatments.png", std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string header(512, '\0');
    header.replace(0, member.size(), member);
    const std::string size = sizeField ? sizeField : [&] {
        char octal[16];
        std::snprintf(octal, sizeof octal, "%011o", static_cast<unsigned>(data.size()));
        return std::string(octal);
    }();
    header.replace(124, size.size(), size);
    header[156] = '0';
    const std::string path = Folder() + "/" + name;
    std::ofstream out(path, std::ios::binary);
    out << header << data << std::string((512 - data.size() % 512) % 512 + 1024, '\0');
    return path;
}

TEST(SpriteBuild, PicturesComeFromTarMembers)
{
    auto build = [](const std::string& source, const std::string& name) {
        json manifest =
            Manifest(json::array({{{"group", "tar"}, {"sprites", json::array({{{"id", 0}, {"source", source}}})}}}));
        manifest["roots"]["work"] = Folder();
        return Build(manifest, name);
    };
    WriteTar("pictures.tar", "./art/treatments.png", nullptr);
    WriteTar("oversized.tar", "./art/treatments.png", "77777777777"); // 8 GiB in a file of a few kilobytes
    EXPECT_TRUE(build("work:pictures.tar#art/treatments.png", "tar-good"));
    EXPECT_FALSE(build("work:pictures.tar#art/missing.png", "tar-missing"));
    EXPECT_FALSE(build("work:oversized.tar#art/treatments.png", "tar-oversized"));
}

} // namespace

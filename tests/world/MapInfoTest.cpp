// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the map header: controller decisions, player order, checks of every field and the round trip.
#include "shell/iDynBuffer.h"
#include "world/iMapInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Builds map headers in memory, sends them through Write and Read, and compares the result or the
// error with what is expected. MakeSetup and SmallInfo supply a header that reads without error,
// so a test can change one thing and know what caused the outcome. ReadBack carries a header
// through a buffer, while Ids and Controllers reduce the player list to plain vectors that compare
// in one line. The tests share no state, since each builds its own headers and buffers. Two of
// them leave the pair of Write and Read: one calls ArrangePlayers directly, the other
// PackMapImage.
iPlayerSetup MakeSetup(int32_t id, int32_t allowed, int32_t controller, int32_t nation = 0)
{
    iPlayerSetup setup;
    setup.id = id;
    setup.allowed = allowed;
    setup.controller = controller;
    setup.nation = nation;
    return setup;
}

// The valid starting point for the other tests. Both controllers are left undefined, so a header
// read back from this one differs from it: Read turns them into human or computer. The player ids
// are 0 and 3, which leaves 2 free as an id that is in range but absent.
iMapInfo SmallInfo()
{
    iMapInfo info;
    info.kind = MAP_KIND_MAP;
    info.timeStamp = 0x0D0E0F10;
    info.seed = 1234;
    info.sizeClass = 1;
    info.name = u"Harbour";
    info.description = u"Two kingdoms and a bay.";
    info.author = u"Tarnwick";
    info.difficulty = 2;
    info.players.PushBack(MakeSetup(0, PAT_ANY, PCT_UNDEFINED, 2));
    info.players.PushBack(MakeSetup(3, PAT_COMPUTER, PCT_UNDEFINED, 6));
    info.width = 36;
    info.height = 30;
    return info;
}

// Keeps the order of the list, because the order is what the ArrangePlayers test compares.
std::vector<int32_t> Ids(const iMapInfo& info)
{
    std::vector<int32_t> ids;
    for (const iPlayerSetup& setup : info.players)
        ids.push_back(setup.id);
    return ids;
}

std::vector<int32_t> Controllers(const iMapInfo& info)
{
    std::vector<int32_t> controllers;
    for (const iPlayerSetup& setup : info.players)
        controllers.push_back(setup.controller);
    return controllers;
}

MapError ReadBack(const iMapInfo& written, iMapInfo& read)
{
    iDynBuffer image;
    written.Write(image);
    // Writing leaves the position at the end of the data, so without the rewind Read would find
    // nothing.
    image.SetPos(0);
    return read.Read(image);
}

// The controllers are set before writing because Read replaces undefined ones, which would make
// the players compare unequal.
TEST(MapInfo, RoundTripKeepsEveryFieldAndStopsAtTheBody)
{
    iMapInfo info = SmallInfo();
    info.players[0].controller = PCT_HUMAN;
    info.players[1].controller = PCT_COMPUTER;
    info.players[1].resources[RES_GEMS] = 7;
    info.players[1].selectedHero = 12;
    info.players[1].keyMask = 0x21;
    info.thirdText = u"kept";
    info.day = 40;
    info.currentPlayer = 3;
    iDynBuffer image;
    info.Write(image);
    // A marker behind the header stands for the map body. Reading it back intact shows that Read
    // consumed exactly the header's bytes, neither more nor fewer.
    image.WriteValue(uint32_t{0xABCDEF01});
    image.SetPos(0);

    iMapInfo read;
    // These two fields are not part of the record. They are given values before the read, and must
    // still have them after it.
    read.newGame = 1;
    read.path = u"/maps/harbour.twm";
    ASSERT_EQ(read.Read(image), MapError::None);
    uint32_t marker = 0;
    EXPECT_TRUE(image.ReadValue(marker));
    EXPECT_EQ(marker, 0xABCDEF01u);
    EXPECT_EQ(read.newGame, 1);
    EXPECT_EQ(read.path, u"/maps/harbour.twm");
    EXPECT_EQ(read.kind, info.kind);
    EXPECT_EQ(read.timeStamp, info.timeStamp);
    EXPECT_EQ(read.seed, info.seed);
    EXPECT_EQ(read.sizeClass, 1);
    EXPECT_EQ(read.name, info.name);
    EXPECT_EQ(read.description, info.description);
    EXPECT_EQ(read.thirdText, info.thirdText);
    EXPECT_EQ(read.author, info.author);
    EXPECT_EQ(read.day, 40);
    EXPECT_EQ(read.difficulty, 2);
    EXPECT_EQ(read.currentPlayer, 3);
    EXPECT_EQ(read.width, 36);
    EXPECT_EQ(read.height, 30);
    ASSERT_EQ(read.players.GetSize(), 2u);
    EXPECT_EQ(read.players[0], info.players[0]);
    EXPECT_EQ(read.players[1], info.players[1]);
}

// The decision is made while reading, so each case is written with undefined controllers and
// compared after ReadBack. Controllers are compared by position, which also shows that Read leaves
// the slots in their written order: in the first case the human stays second.
TEST(MapInfo, UndefinedControllersGoToTheFirstSlotThatMayBeHuman)
{
    struct Case
    {
        std::vector<iPlayerSetup> setups;
        std::vector<int32_t> controllers;
    };
    const Case cases[] = {
        // Computer only first, human only second: the second is the human.
        {{MakeSetup(0, PAT_COMPUTER, PCT_UNDEFINED), MakeSetup(1, PAT_HUMAN, PCT_UNDEFINED)},
         {PCT_COMPUTER, PCT_HUMAN}},
        // Three that allow either: only the first becomes human.
        {{MakeSetup(0, PAT_ANY, PCT_UNDEFINED), MakeSetup(1, PAT_ANY, PCT_UNDEFINED),
          MakeSetup(2, PAT_ANY, PCT_UNDEFINED)},
         {PCT_HUMAN, PCT_COMPUTER, PCT_COMPUTER}},
        // A later human-only slot still becomes a computer; decided slots stay.
        {{MakeSetup(4, PAT_ANY, PCT_UNDEFINED), MakeSetup(1, PAT_HUMAN, PCT_UNDEFINED),
          MakeSetup(2, PAT_ANY, PCT_HUMAN)},
         {PCT_HUMAN, PCT_COMPUTER, PCT_HUMAN}},
    };
    for (const Case& c : cases) {
        iMapInfo info = SmallInfo();
        // The two players of SmallInfo have to go first, or they would take part in the decision
        // ahead of the case's own slots.
        info.players.Clear();
        for (const iPlayerSetup& setup : c.setups)
            info.players.PushBack(setup);
        iMapInfo read;
        ASSERT_EQ(ReadBack(info, read), MapError::None);
        EXPECT_EQ(Controllers(read), c.controllers);
    }
}

// The order is a stable partition: 0, 3, 1, 4 with humans 3 and 4 becomes 3, 4, 0, 1, and each
// group keeps its own order. The mode follows from the number of humans, here two, which gives
// hotseat.
TEST(MapInfo, ArrangePlayersPutsHumansFirstAndSetsTheMode)
{
    iMapInfo info;
    info.players.PushBack(MakeSetup(0, PAT_ANY, PCT_COMPUTER));
    info.players.PushBack(MakeSetup(3, PAT_ANY, PCT_HUMAN));
    info.players.PushBack(MakeSetup(1, PAT_ANY, PCT_COMPUTER));
    info.players.PushBack(MakeSetup(4, PAT_ANY, PCT_HUMAN));
    info.ArrangePlayers();
    EXPECT_EQ(Ids(info), (std::vector<int32_t>{3, 4, 0, 1}));
    EXPECT_EQ(info.gameMode, GM_HOTSEAT);

    // After the first call slot 1 holds id 4. Making it a computer leaves one human, so the mode
    // turns to single, and the list is already in order and stays as it is.
    info.players[1].controller = PCT_COMPUTER;
    info.ArrangePlayers();
    EXPECT_EQ(Ids(info), (std::vector<int32_t>{3, 4, 0, 1}));
    EXPECT_EQ(info.gameMode, GM_SINGLE);

    // With no human at all the mode is hotseat again, so single stands for exactly one human and
    // not for "fewer than two".
    for (iPlayerSetup& setup : info.players)
        setup.controller = PCT_COMPUTER;
    info.ArrangePlayers();
    EXPECT_EQ(info.gameMode, GM_HOTSEAT);
}

// Each case spoils one property of a header that is otherwise valid. Most values lie just outside
// the accepted range, such as 257 for a height whose largest value is 256.
TEST(MapInfo, RejectsEveryFieldOutOfRange)
{
    struct Case
    {
        const char* what;
        std::function<void(iMapInfo&)> change;
        MapError error;
    };
    const Case cases[] = {
        {"kind 0", [](iMapInfo& i) { i.kind = 0; }, MapError::Header},
        {"kind 3", [](iMapInfo& i) { i.kind = 3; }, MapError::Header},
        {"size class 4", [](iMapInfo& i) { i.sizeClass = 4; }, MapError::Header},
        {"difficulty 5", [](iMapInfo& i) { i.difficulty = 5; }, MapError::Header},
        {"difficulty -2", [](iMapInfo& i) { i.difficulty = -2; }, MapError::Header},
        {"day 0", [](iMapInfo& i) { i.day = 0; }, MapError::Header},
        {"no players", [](iMapInfo& i) { i.players.Clear(); }, MapError::Header},
        {"seven players",
         [](iMapInfo& i) {
             // The ids wrap at 6 so that each stays in range: they run 0 to 5 and the seventh is 0
             // again.
             i.players.Clear();
             for (int32_t id = 0; id < 7; ++id)
                 i.players.PushBack(MakeSetup(id % 6, PAT_ANY, PCT_COMPUTER));
         },
         MapError::Header},
        {"same id twice", [](iMapInfo& i) { i.players[1].id = 0; }, MapError::Header},
        {"id 6", [](iMapInfo& i) { i.players[1].id = 6; }, MapError::Header},
        {"id -1", [](iMapInfo& i) { i.players[1].id = -1; }, MapError::Header},
        {"nation 7", [](iMapInfo& i) { i.players[0].nation = 7; }, MapError::Header},
        {"allowed 3", [](iMapInfo& i) { i.players[0].allowed = 3; }, MapError::Header},
        {"controller 3", [](iMapInfo& i) { i.players[0].controller = 3; }, MapError::Header},
        {"current player not in the map", [](iMapInfo& i) { i.currentPlayer = 2; }, MapError::Header},
        {"width 0", [](iMapInfo& i) { i.width = 0; }, MapError::Header},
        {"height 257", [](iMapInfo& i) { i.height = 257; }, MapError::Header},
    };
    for (const Case& c : cases) {
        iMapInfo info = SmallInfo();
        c.change(info);
        iMapInfo read;
        // A failed read must leave its target as it was. The name set here would be overwritten if
        // Read stored fields before it had checked the whole header.
        read.name = u"untouched";
        EXPECT_EQ(ReadBack(info, read), c.error) << c.what;
        EXPECT_EQ(read.name, u"untouched") << c.what;
    }

    // The counterpart to "height 257": 256 is still accepted in both directions, which pins the
    // upper limit from both sides.
    iMapInfo largest = SmallInfo();
    largest.width = largest.height = 256;
    iMapInfo read;
    EXPECT_EQ(ReadBack(largest, read), MapError::None);
}

TEST(MapInfo, RejectsBadMagicVersionTruncationAndHugeStrings)
{
    iDynBuffer image;
    SmallInfo().Write(image);
    // A copy of the valid bytes. Each damage below starts from it again, so one change never hides
    // behind another.
    const std::vector<uint8_t> good(image.GetData(), image.GetData() + image.GetSize());

    auto read = [](std::vector<uint8_t> bytes) {
        iDynBuffer in;
        in.Assign(bytes.data(), static_cast<uint32_t>(bytes.size()));
        iMapInfo info;
        return info.Read(in);
    };
    std::vector<uint8_t> bytes = good;
    bytes[0] = 'X';
    EXPECT_EQ(read(bytes), MapError::Magic);
    bytes = good;
    bytes[4] = 53;
    EXPECT_EQ(read(bytes), MapError::Version);
    // Tries each proper prefix, from no bytes at all to one byte short. The exact error is left
    // open because it depends on where the cut falls: a cut inside the first bytes may fail at the
    // magic, a later one in a field.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        const MapError error = read(std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(cut)));
        EXPECT_NE(error, MapError::None) << "cut at " << cut;
    }
    // The name's count says four billion units.
    bytes = good;
    // The count starts at byte 17 and becomes 0xFFFFFFFF. Read has to compare it with the bytes
    // that are left before it trusts it as a length. Inserting a field ahead of the name in the
    // record moves this offset.
    for (int i = 0; i < 4; ++i)
        bytes[17 + i] = 0xFF;
    EXPECT_EQ(read(bytes), MapError::Header);
}

TEST(MapInfo, PackRefusesBodiesNoReaderAccepts)
{
    iDynBuffer image;
    iDynBuffer body;
    EXPECT_FALSE(PackMapImage(SmallInfo(), body, image));
    // 0x400001 bytes is one more than 4 MiB. Both refusals, for the empty body and for this one,
    // must leave the image without a single byte.
    std::vector<uint8_t> big(0x400001, 0);
    body.Write(big.data(), static_cast<uint32_t>(big.size()), 1);
    EXPECT_FALSE(PackMapImage(SmallInfo(), body, image));
    EXPECT_EQ(image.GetSize(), 0u);
}

} // namespace

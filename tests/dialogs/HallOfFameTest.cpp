// SPDX-License-Identifier: GPL-3.0-or-later
// The hall of fame: ranking, the score file's round trip and its damaged forms, and both forms of the dialog.
#include "DialogFixture.h"
#include "kdmlib/TempFolder.h"

#include "dialogs/iHallOfFameDlg.h"

#include <string>
#include <vector>

namespace {

// The date is derived from the score, so a test can work out the stored bytes: a score of 300
// gives 222000300.
iHallOfFameEntry Entry(const char16_t* name, uint32_t score, uint32_t days = 30)
{
    return {name, 222000000 + score, days, score};
}

// Writes the low byte first, so 3 becomes the bytes 3, 0, 0, 0. Building the bytes by hand pins
// the file format independently of Save.
std::string U32(uint32_t v)
{
    return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
}

// The bytes of an entry in the score file.
std::string EntryBytes(const std::u16string& name, uint32_t date, uint32_t days, uint32_t score)
{
    // The length counts UTF-16 units and not bytes: "Alpha" is stored as 5, followed by ten bytes.
    std::string bytes = U32(uint32_t(name.size()));
    for (char16_t c : name) {
        bytes += char(c & 0xFF);
        bytes += char(c >> 8);
    }
    return bytes + U32(date) + U32(days) + U32(score);
}

// Returns the scores in table order, so a comparison checks the ranking as well as the contents.
std::vector<uint32_t> Scores(const iHallOfFame& table)
{
    std::vector<uint32_t> scores;
    for (const iHallOfFameEntry& entry : table.Entries()) {
        scores.push_back(entry.score);
    }
    return scores;
}

// A full table with the scores 1000, 900, ..., 100.
iHallOfFame FullTable()
{
    iHallOfFame table;
    // The unsigned counter ends at 0, below the limit, and so never wraps round.
    for (uint32_t score = 1000; score >= 100; score -= 100) {
        table.Insert(Entry(u"Land", score));
    }
    return table;
}

TEST(HallOfFame, NewScoresRankBelowEqualOnesAndATenthTieStaysOut)
{
    iHallOfFame table;
    // Insert returns the row the entry took, counted from 0, or -1 when it did not rank.
    EXPECT_EQ(table.Insert(Entry(u"First", 500)), 0);
    EXPECT_EQ(table.Insert(Entry(u"Tie", 500)), 1); // below the older equal score
    EXPECT_EQ(table.Entries()[0].name, u"First");
    EXPECT_EQ(table.Insert(Entry(u"Low", 10)), 2);
    EXPECT_EQ(table.Insert(Entry(u"Best", 900)), 0);
    EXPECT_EQ(Scores(table), (std::vector<uint32_t>{900, 500, 500, 10}));

    struct Case
    {
        uint32_t score;
        int32_t row;
        std::vector<uint32_t> after;
    };
    const Case cases[] = {
        {50, -1, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},  // below all ten
        {100, -1, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}}, // equal to the tenth
        {150, 9, {1000, 900, 800, 700, 600, 500, 400, 300, 200, 150}},  // the former tenth drops out
        {1000, 1, {1000, 1000, 900, 800, 700, 600, 500, 400, 300, 200}},
        {0x80000000u, 0, {0x80000000u, 1000, 900, 800, 700, 600, 500, 400, 300, 200}}, // unsigned
    };
    for (const Case& c : cases) {
        // Each case needs a full table of its own, as a ranked score pushes the tenth one out.
        iHallOfFame full = FullTable();
        EXPECT_EQ(full.Insert(Entry(u"New", c.score)), c.row) << c.score;
        EXPECT_EQ(Scores(full), c.after) << c.score;
    }
}

TEST(HallOfFame, FileRoundTripKeepsEveryFieldAndEmptyNames)
{
    TempFolder folder;
    iHallOfFame table;
    table.Insert({u"The Ford of Tarn", 223456789, 112, 7400});
    table.Insert({u"", 223000000, 3, 50});
    ASSERT_TRUE(table.Save(folder.Wide("Tarnwick.hsc")));
    const std::string bytes = folder.Get("Tarnwick.hsc");
    // The file is the entry count followed by the entries in rank order, with no padding: 4 + 48 +
    // 16 bytes here.
    EXPECT_EQ(bytes,
              U32(2) + EntryBytes(u"The Ford of Tarn", 223456789, 112, 7400) + EntryBytes(u"", 223000000, 3, 50));

    iHallOfFame again;
    again.Load(folder.Wide("Tarnwick.hsc"));
    ASSERT_EQ(again.Entries().GetSize(), 2u);
    EXPECT_EQ(again.Entries()[0], table.Entries()[0]);
    EXPECT_EQ(again.Entries()[1], table.Entries()[1]);
    // An empty name is a valid entry with a length of 0, not the end of the table.
    EXPECT_TRUE(again.Entries()[1].name.Empty());
}

TEST(HallOfFame, DamagedAndForeignFilesAreReadWithEveryCheck)
{
    const std::string a = EntryBytes(u"Alpha", 1, 10, 900);
    const std::string b = EntryBytes(u"", 2, 20, 800);
    const std::string c = EntryBytes(u"Gamma", 3, 30, 700);
    std::string eleven;
    // The scores fall from 2000 to 1990, so the order is valid and only the number of entries is
    // wrong.
    for (uint32_t i = 0; i < 11; ++i) {
        eleven += EntryBytes(u"Land", i, i, 2000 - i);
    }
    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<uint32_t> scores;
    };
    // Two rules meet here. A file that breaks off keeps the entries read whole before the break,
    // but a rising score or bytes after the last counted entry discard the whole table. Of more
    // than ten entries the first ten are kept, and the eleventh does not count as surplus bytes.
    const Case cases[] = {
        {"three entries", U32(3) + a + b + c, {900, 800, 700}},
        {"empty file", "", {}},
        {"count cut", U32(3).substr(0, 3), {}},
        {"no entries", U32(0), {}},
        {"cut inside the third", U32(3) + a + b + c.substr(0, c.size() - 1), {900, 800}},
        {"cut inside a name", U32(3) + a + b.substr(0, 10), {900}},
        {"count promises more", U32(0xFFFFFFFF) + a + b, {900, 800}},
        {"name count past the end", U32(1) + U32(0x7FFFFFFF) + std::string(12, '\0'), {}},
        {"more than ten", U32(11) + eleven, {2000, 1999, 1998, 1997, 1996, 1995, 1994, 1993, 1992, 1991}},
        {"scores rising", U32(3) + a + c + EntryBytes(u"Up", 4, 4, 800), {}},
        {"bytes after the last entry", U32(2) + a + b + "junk", {}},
        {"fewer than the count says", U32(1) + a + b, {}},
    };
    TempFolder folder;
    for (const Case& k : cases) {
        // Each case overwrites the same file, so nothing remains of the one before.
        folder.Put("Tarnwick.hsc", k.bytes);
        iHallOfFame table;
        table.Insert(Entry(u"stale", 1)); // Load starts from an empty table
        table.Load(folder.Wide("Tarnwick.hsc"));
        EXPECT_EQ(Scores(table), k.scores) << k.what;
    }
    iHallOfFame missing;
    // A missing file is no error and gives an empty table, as on the first start.
    missing.Load(folder.Wide("none.hsc"));
    EXPECT_TRUE(missing.Entries().IsEmpty());
}

TEST(HallOfFame, AMissingFolderIsMadeAndAFailedSaveLeavesTheOldFile)
{
    TempFolder folder;
    const std::string old = U32(1) + EntryBytes(u"Old", 1, 1, 1);
    folder.Put("Tarnwick.hsc", old);
    iHallOfFame table = FullTable();
    EXPECT_FALSE(table.Save(folder.Wide("Tarnwick.hsc/inner.hsc"))); // its folder is a file
    EXPECT_FALSE(table.Save(folder.Wide("")));                       // a folder
    // Compared after both failed saves, so neither may have touched the existing file.
    EXPECT_EQ(folder.Get("Tarnwick.hsc"), old);
    // Neither "new" nor "new/folders" exists yet; Save has to make both levels.
    EXPECT_TRUE(table.Save(folder.Wide("new/folders/Tarnwick.hsc")));
    iHallOfFame again;
    again.Load(folder.Wide("new/folders/Tarnwick.hsc"));
    EXPECT_EQ(Scores(again), Scores(table));
}

// Gives every test a score file of its own in a temporary folder, next to the scripted modal runs
// of DialogTest.
class HallOfFameDialog : public DialogTest
{
protected:
    iString Path() { return folder.Wide("Tarnwick.hsc"); }
    TempFolder folder;
};

TEST_F(HallOfFameDialog, ShowingReadsTheTableAndChangesNothing)
{
    const std::string bytes = U32(2) + EntryBytes(u"Alpha", 222000000, 10, 900) + EntryBytes(u"Beta", 222100000, 20, 8);
    folder.Put("Tarnwick.hsc", bytes);
    // Without an entry the dialog only reads the file, and no row is highlighted.
    iHallOfFameDlg dialog(&mgr, Path());
    EXPECT_EQ(dialog.GetHighlighted(), -1);
    EXPECT_EQ(Scores(dialog.GetTable()), (std::vector<uint32_t>{900, 8}));
    EXPECT_EQ(dialog.GetSize(), iSize(300, 223));
    Script({Check([&] {
                const iRect c = dialog.GetClientRect();
                EXPECT_EQ(dialog.GetChildById(DRC_OK)->GetRect(), iRect(c.x + c.w / 2 - 20, c.y + c.h - 16, 40, 15));
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    // Checked after the modal run, so that closing the dialog is covered as well.
    EXPECT_EQ(folder.Get("Tarnwick.hsc"), bytes);
}

TEST_F(HallOfFameDialog, EnteringWritesTheFileBackAndHighlightsTheRow)
{
    {
        // The constructor ranks the entry and saves the table, so the file is complete without a
        // modal run. The block ends this dialog before the next one reads the file.
        iHallOfFameDlg first(&mgr, Path(), Entry(u"The Ford of Tarn", 5000));
        EXPECT_EQ(first.GetHighlighted(), 0);
    }
    EXPECT_EQ(folder.Get("Tarnwick.hsc").substr(0, 4), U32(1));
    iHallOfFameDlg second(&mgr, Path(), Entry(u"Crossroads", 6000));
    // 6000 beats the 5000 stored by the first dialog, so the new entry takes row 0 and the older
    // one moves down.
    EXPECT_EQ(second.GetHighlighted(), 0);
    iHallOfFame table;
    table.Load(Path());
    EXPECT_EQ(Scores(table), (std::vector<uint32_t>{6000, 5000}));
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(second.DoModal(), DRC_OK);
}

TEST_F(HallOfFameDialog, AGameThatDoesNotRankLeavesTheTableAsItWas)
{
    // The lowest score in the full table is 100, so the 5 entered below cannot rank.
    FullTable().Save(Path());
    const std::string before = folder.Get("Tarnwick.hsc");
    iHallOfFameDlg dialog(&mgr, Path(), Entry(u"Poor", 5));
    EXPECT_EQ(dialog.GetHighlighted(), -1);
    EXPECT_EQ(folder.Get("Tarnwick.hsc"), before);
}

TEST_F(HallOfFameDialog, ADamagedFileIsReplacedAtTheNextWin)
{
    // The count promises five entries, but the text read as a name length asks for far more than
    // the 14 bytes that follow it, so the table loads empty.
    folder.Put("Tarnwick.hsc", U32(5) + "not a table at all");
    iHallOfFameDlg dialog(&mgr, Path(), Entry(u"Winner", 300, 12));
    EXPECT_EQ(dialog.GetHighlighted(), 0);
    // The new table holds the winner alone, and none of the damaged bytes are carried over.
    EXPECT_EQ(folder.Get("Tarnwick.hsc"), U32(1) + EntryBytes(u"Winner", 222000300, 12, 300));
    Script({Close()});
    // Closing the window returns -1 instead of DRC_OK; the score was already saved by then.
    EXPECT_EQ(dialog.DoModal(), -1);
}

} // namespace

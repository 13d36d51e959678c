// SPDX-License-Identifier: GPL-3.0-or-later
// The number formats: short counts, K and M, army size words and resource mark-up, with the largest values.
#include "dialogs/NumberFormat.h"
#include "shell/iTextMgr.h"
#include "world/iResourceSet.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Checks number formatting by tables of inputs and expected texts, chosen at the borders where a
// format changes and at the ends of the integer range. Results are turned into UTF-8 through one
// helper so that they compare with plain literals and print readably on failure. Where the wording
// belongs to the game's texts, the expectation is looked up by its number instead.
std::string U8(const iString& s)
{
    return s.ToUtf8();
}

TEST(NumberFormat, CountShort)
{
    // Shortening cuts off and does not round: 999999 gives 999K, not 1M. Negative numbers stay in
    // full.
    const std::pair<int32_t, const char*> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1K"}, {999999, "999K"}, {1000000, "1M"}, {INT32_MAX, "2147M"}, {-5, "-5"},
    };
    for (auto [n, text] : cases) {
        EXPECT_EQ(U8(FormatCountShort(n)), text) << n;
    }
}

TEST(NumberFormat, NumberWithKAndM)
{
    struct Case
    {
        int32_t n;
        bool plus;
        const char* text;
    };
    // Here K starts at 100000 and M at 100000000, later than in the short count. Negative numbers
    // are written out even when large, which includes INT32_MIN, whose positive counterpart does
    // not fit the type.
    const Case cases[] = {
        {99999, false, "99999"},
        {100000, false, "100K"},
        {99999999, false, "99999K"},
        {100000000, false, "100M"},
        {-250000, false, "-250000"},
        {INT32_MAX, false, "2147M"},
        {INT32_MIN, false, "-2147483648"},
        {0, true, "0"},
        {5, true, "+5"},
        {-5, true, "-5"},
        {150000, true, "+150K"},
        {INT32_MAX, true, "+2147M"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(U8(FormatNumber(c.n, c.plus)), c.text) << c.n << (c.plus ? " with sign" : "");
    }
}

TEST(NumberFormat, ArmySizeWordsNumbersAndUnknownModes)
{
    // Each pair is a count and the number of its text. The entries sit at the edges of the ranges:
    // 4 still has the first word and 5 the second, 499 the last but one and 500 the last.
    const std::pair<int32_t, int32_t> words[] = {{0, 932},   {4, 932},   {5, 933},   {9, 933},
                                                 {19, 934},  {49, 935},  {99, 936},  {249, 937},
                                                 {250, 938}, {499, 938}, {500, 939}, {INT32_MAX, 939}};
    for (auto [count, text] : words) {
        EXPECT_EQ(FormatArmySize(count, ACM_WORDS), iString(GameText(text))) << count;
    }
    EXPECT_EQ(U8(FormatArmySize(30, ACM_NUMBER)), "30");
    EXPECT_EQ(U8(FormatArmySize(123456, ACM_NUMBER)), "123K");
    for (int32_t mode : {0, 3, -1}) {
        EXPECT_EQ(U8(FormatArmySize(30, mode)), "?") << mode;
    }
    // Guard lines: the size, a blank and the creature's plural name.
    EXPECT_EQ(FormatArmySizeName(0, 30, ACM_WORDS), iString(u"%s %s", GameText(935), GameText(950)));
    // The word for 30 is text 935, as 30 lies above 19 and not above 49; in number mode the digits
    // take its place.
    EXPECT_EQ(FormatArmySizeName(0, 30, ACM_NUMBER), iString(u"30 %s", GameText(950)));
}

TEST(NumberFormat, ResourcesAsInlineIcons)
{
    // The icon's number has four digits after #I, so the amount can follow without a separator:
    // 0542 is the icon and 100 the amount.
    EXPECT_EQ(U8(FormatResourceAmount(RES_GOLD, 100)), "#I0542100");
    EXPECT_EQ(U8(FormatResourceAmount(RES_SULFUR, -3)), "#I0548-3");

    iResourceSet set;
    EXPECT_EQ(U8(FormatResourceList(set)), "-");
    set[RES_CRYSTAL] = 2;
    EXPECT_EQ(U8(FormatResourceList(set)), "#I05472  ");
    set[RES_GOLD] = INT32_MAX;
    set[RES_WOOD] = -7;
    // Resources come in their own order, not in the order they were set. Zero amounts are left
    // out, and two blanks follow each entry, the last one too.
    EXPECT_EQ(U8(FormatResourceList(set)), "#I05422147483647  #I0544-7  #I05472  ");
}

} // namespace

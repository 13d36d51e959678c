// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the game text table: completeness, quoted texts, drawable characters and format directives.
#include "kdmlib/iFontFormat.h"
#include "shell/iTextMgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// Checks the game text table as a whole: which numbers have a text, which characters the texts
// hold, whether they match a file of quoted texts, and which format directives they carry. The
// tests read the table mostly through Text, which copies the characters into a string so that
// comparisons go by content. Its pointer must not be null, so the tests of existence and of
// outside numbers check GameText first. Directives reduces a text to its format codes for
// comparison with kDirectives, while Utf8 and FromUtf8 convert between the table's UTF-16 and the
// bytes of the fixture and messages.
std::u16string Text(int32_t id)
{
    return GameText(id);
}

// UTF-8 of a text that holds only drawable characters (ASCII and basic Cyrillic), for messages.
std::string Utf8(const std::u16string& s)
{
    std::string out;
    for (char16_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            // The two-byte form reaches up to U+07FF. U+0416 gives 0xC0 | 0x10 = 0xD0, then 0x80 |
            // 0x16 = 0x96.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::u16string FromUtf8(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and pass for ASCII without
        // this cast.
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
        } else if ((b & 0xE0) == 0xC0 && i + 1 < s.size()) {
            // Takes the second byte along by advancing i: 0xD0 0x96 becomes (0x10 << 6) | 0x16 =
            // 0x0416. The length test in the condition keeps a lead byte at the very end from
            // reading past the string.
            out += static_cast<char16_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(s[++i]) & 0x3F));
        } else {
            ADD_FAILURE() << "unexpected UTF-8 in a test fixture: " << s;
        }
    }
    return out;
}

// The printf-style directives of a text in order, e.g. "%s%d" for "%s receives %d experience." A '%' that
// starts no valid directive shows as "%?".
std::string Directives(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            continue;
        }
        // Both signs are consumed here, otherwise the second one would be taken for the start of a
        // directive.
        if (i + 1 < text.size() && text[i + 1] == u'%') {
            ++i;
            continue;
        }
        std::string d = "%";
        size_t j = i + 1;
        // Flags come before the width, so in "%02d" this loop takes the 0 and the next one takes
        // the 2.
        while (j < text.size() && std::u16string_view(u"-+ #0").find(text[j]) != std::u16string_view::npos) {
            d += static_cast<char>(text[j++]);
        }
        while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
            d += static_cast<char>(text[j++]);
        }
        if (j < text.size() && std::u16string_view(u"dixXsuc").find(text[j]) != std::u16string_view::npos) {
            d += static_cast<char>(text[j]);
            out += d;
            // Continues after the conversion letter. In the other branch i stays on the '%', so
            // the characters tried after it are scanned again as plain text.
            i = j;
        } else {
            out += "%?";
        }
    }
    return out;
}

TEST(TextTable, EveryEntryExistsAndOnlyTheFirstIsEmpty)
{
    EXPECT_EQ(Text(0), u"");
    for (int32_t id = 1; id < TEXT_COUNT; ++id) {
        // Stops the test on a null pointer, since building a string from one is undefined.
        ASSERT_NE(GameText(id), nullptr) << id;
        EXPECT_FALSE(Text(id).empty()) << "text " << id << " is empty";
    }
}

TEST(TextTable, NumbersOutsideTheTableGiveTheEmptyText)
{
    for (int32_t id : {-1, TEXT_COUNT, TEXT_COUNT + 1, INT32_MIN, INT32_MAX}) {
        ASSERT_NE(GameText(id), nullptr);
        EXPECT_EQ(Text(id), u"") << id;
    }
}

// A line break, a tab or any character without a glyph in the fonts' repertoire fails here.
TEST(TextTable, TextsHoldOnlyDrawableCharactersOnOneLine)
{
    for (int32_t id = 0; id < TEXT_COUNT; ++id) {
        for (char16_t c : Text(id)) {
            EXPECT_GE(FontGlyphIndex(c), 0) << "text " << id << " holds U+" << std::hex << static_cast<int>(c);
        }
    }
}

TEST(TextTable, QuotedTextsAreExact)
{
    // Binary mode leaves the bytes as they are, so a carriage return at a line end would count as
    // part of the text and fail the comparison.
    std::ifstream in(TARNWICK_TEST_DATA "/texts/quoted.tsv", std::ios::binary);
    ASSERT_TRUE(in) << "missing fixture texts/quoted.tsv";
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        // Only the first tab separates the number from the text.
        const size_t tab = line.find('\t');
        ASSERT_NE(tab, std::string::npos) << line;
        const int id = std::stoi(line.substr(0, tab));
        // A number outside the table would yield the empty text, so the range is checked before
        // the lookup.
        ASSERT_GE(id, 0);
        ASSERT_LT(id, TEXT_COUNT);
        EXPECT_EQ(Utf8(Text(id)), line.substr(tab + 1)) << "text " << id;
        EXPECT_EQ(Text(id), FromUtf8(line.substr(tab + 1))) << "text " << id;
        ++count;
    }
    // Guards against a fixture that is empty or cut short, with which the loop would pass after
    // few comparisons or none.
    EXPECT_GT(count, 580);
}

// Every text that the game fills in, with the directives its callers pass, in order.
const std::map<int32_t, std::string> kDirectives = {
    {62, "%s"},    {129, "%d"},   {130, "%s%s%d"}, {135, "%s"},   {136, "%s"},   {140, "%s"},     {141, "%s"},
    {142, "%d"},   {143, "%d"},   {146, "%s"},     {151, "%s%s"}, {157, "%d"},   {163, "%d%s"},   {164, "%d"},
    {165, "%s"},   {166, "%s"},   {167, "%s"},     {189, "%s"},   {191, "%s"},   {194, "%s"},     {195, "%s"},
    {225, "%s"},   {226, "%s"},   {227, "%s"},     {228, "%s"},   {229, "%d"},   {230, "%s"},     {231, "%s"},
    {232, "%d"},   {233, "%d%d"}, {234, "%s%d"},   {235, "%d%s"}, {236, "%s"},   {237, "%s%d"},   {238, "%d"},
    {239, "%d"},   {240, "%s"},   {241, "%s"},     {242, "%s%s"}, {243, "%s%s"}, {244, "%s%s%s"}, {246, "%d"},
    {250, "%s%d"}, {251, "%s"},   {253, "%s"},     {254, "%s"},   {255, "%s"},   {256, "%s"},     {258, "%d"},
    {470, "%s"},   {586, "%s"},   {587, "%s"},     {588, "%s"},   {589, "%s"},   {590, "%d%s"},   {591, "%s"},
    {592, "%s"},   {745, "%s%s"}, {762, "%s%s%d"}, {775, "%s"},
};

// Texts shown as they stand, whose '%' is a plain percent sign.
const std::set<int32_t> kLiteralPercent = {1099, 1104, 1105, 1107};

TEST(TextTable, FormatDirectivesMatchWhatTheGamePasses)
{
    for (int32_t id = 0; id < TEXT_COUNT; ++id) {
        const std::string found = Directives(Text(id));
        if (const auto it = kDirectives.find(id); it != kDirectives.end()) {
            EXPECT_EQ(found, it->second) << "text " << id << ": " << Utf8(Text(id));
        } else if (kLiteralPercent.count(id)) {
            // An entry whose text no longer holds a percent sign fails here, which keeps the list
            // current.
            EXPECT_NE(Text(id).find(u'%'), std::u16string::npos) << id;
        } else {
            // Even "%%" is refused, because a text shown without formatting would display both
            // signs.
            EXPECT_EQ(Text(id).find(u'%'), std::u16string::npos)
                << "text " << id << " is shown without arguments but holds a %: " << Utf8(Text(id));
        }
    }
}

TEST(TextTable, DirectiveParserReadsWidthsAndLiterals)
{
    EXPECT_EQ(Directives(u"%d %s %02d %08X 100%% done"), "%d%s%02d%08X");
    // The space after the '%' is accepted as a flag, then the 'p' is no known conversion, so the
    // result is "%?".
    EXPECT_EQ(Directives(u"5% per hex"), "%?");
    EXPECT_EQ(Directives(u"plain"), "");
}

TEST(TextTable, BothPluralFormsOfACreatureAreEqual)
{
    for (int32_t type = 0; type < 45; ++type) {
        // The two forms have different text numbers, so a changed plural must be edited in both
        // entries.
        EXPECT_EQ(Text(CreatureText(type, iCreatureForm::PluralTitle)), Text(CreatureText(type, iCreatureForm::Plural)))
            << "creature " << type;
    }
}

TEST(TextTable, NamesWithinAGroupAreDistinct)
{
    struct Group
    {
        int32_t first, last;
    };
    // Castle names (a game never repeats one), hero names, creature singulars, spells, artifacts, skills.
    for (Group g : {Group{1109, 1204}, Group{625, 660}, Group{1205, 1249}, Group{776, 850}, Group{354, 375},
                    Group{504, 543}, Group{1431, 1469}}) {
        // Starts empty for each group, so a name may occur again in another group.
        std::set<std::u16string> seen;
        for (int32_t id = g.first; id <= g.last; ++id) {
            EXPECT_TRUE(seen.insert(Text(id)).second) << "text " << id << " repeats: " << Utf8(Text(id));
        }
    }
    // Creature singulars cannot be listed as a plain range above: they share 948 to 1082 with the
    // two plural forms, which are equal to each other and would count as repeats.
    std::set<std::u16string> creatures;
    for (int32_t type = 0; type < 45; ++type) {
        EXPECT_TRUE(creatures.insert(Text(CreatureText(type, iCreatureForm::Singular))).second) << type;
    }
}

} // namespace

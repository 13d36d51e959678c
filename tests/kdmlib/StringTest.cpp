// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of iString: capacity rule, editing, the type-checked formatter and UTF-8 conversion.
#include "kdmlib/iString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Exercises the string class from its buffer rule through editing and searching to formatting and
// UTF-8. An own buffer is sized by the text, while empty strings can share one static buffer with
// capacity 0, so many tests compare CStr() pointers to see whether a buffer was kept, replaced or
// given up. The formatter tests compare UTF-8 copies, made here, so that a failed check prints
// readable text.
std::string Utf8(const iString& s)
{
    return s.ToUtf8();
}

} // namespace

TEST(String, CapacityRule)
{
    struct Case
    {
        uint32_t length;
        uint32_t capacity;
    };
    // The capacity is the length plus 2, rounded up to a multiple of 16: 14 + 2 fits in 16, while
    // 15 + 2 needs 32. The lengths lie on both sides of each step.
    const Case cases[] = {{1, 16}, {14, 16}, {15, 32}, {30, 32}, {31, 48}, {46, 48}, {47, 64}};
    for (const Case& c : cases) {
        iString s;
        s.Fill(u'x', c.length);
        EXPECT_EQ(s.Capacity(), c.capacity) << c.length;
        EXPECT_EQ(s.Length(), c.length);
    }

    iString s;
    s.Fill(u'y', 40);
    ASSERT_EQ(s.Capacity(), 48u);
    const char16_t* before = s.CStr();
    // Assign sizes the buffer anew even when the text would fit: 40 characters took 48, and 3 take
    // 16. Pointers from CStr() do not outlive such a call.
    s.Assign(u"abc", 3);
    EXPECT_EQ(s.Capacity(), 16u) << "the capacity follows the last requested size";
    EXPECT_NE(s.CStr(), before);
    EXPECT_EQ(s, u"abc");
}

TEST(String, EmptyStringsShareOneBuffer)
{
    const iString a;
    iString b(u"");
    iString c(u"text");
    // A length of 0 gives up the own buffer and returns to the shared one, whatever the text
    // pointer holds.
    c.Assign(u"x", 0);
    const iString d(a);
    EXPECT_EQ(a.CStr(), b.CStr());
    EXPECT_EQ(a.CStr(), c.CStr());
    EXPECT_EQ(a.CStr(), d.CStr());
    // The list needs one element type, and b and c are not const, hence the casts.
    for (const iString* s : {&a, static_cast<const iString*>(&b), static_cast<const iString*>(&c), &d}) {
        EXPECT_EQ(s->Capacity(), 0u);
        EXPECT_EQ(s->Length(), 0u);
        EXPECT_EQ(s->CStr()[0], 0);
    }
    iString e(u"abcd");
    // Truncating to 0 leaves the own buffer too, unlike Trim, which keeps it.
    e.Truncate(0);
    EXPECT_EQ(e.CStr(), a.CStr());
}

TEST(String, AssignStopsAtZero)
{
    const char16_t text[] = {u'a', u'b', 0, u'c', u'd', 0};
    iString s;
    // The length is an upper bound: 5 are offered, but the 0 at index 2 ends the copy.
    s.Assign(text, 5);
    EXPECT_EQ(s.Length(), 2u);
    EXPECT_EQ(s, u"ab");

    // Little-endian bytes at an odd address.
    const uint8_t bytes[] = {0xEE, 'H', 0, 0x1F, 0x04, 'i', 0, 0, 0, 'x', 0};
    // The count is in characters, not bytes, and starts after the 0xEE. 0x1F, 0x04 is read low
    // byte first as 0x041F, and the fourth character, a 0, ends the text before 'x'.
    s.AssignBytes(bytes + 1, 5);
    EXPECT_EQ(s, u"H\u041Fi");
    s.AssignBytes(bytes + 1, 0);
    EXPECT_EQ(s.Capacity(), 0u);
}

TEST(String, AssignFromItself)
{
    iString s(u"0123456789abcdefghij");
    // The source lies in the string's own buffer. The capacity falls from 32 to 16, so the old
    // buffer must live until the 5 characters are copied.
    s.Assign(s.CStr() + 10, 5);
    EXPECT_EQ(s, u"abcde");
    const iString& same = s;
    s = same;
    EXPECT_EQ(s, u"abcde");
    // The length to add has to be taken before the string grows, or the copy would run into its
    // own output.
    s.Append(s);
    EXPECT_EQ(s, u"abcdeabcde");
    // Inserts its own tail "de" after the first letter. 10 and 12 characters both need capacity
    // 16, so shifting the tail in place would move the source before it is read.
    s.Insert(s.CStr() + 8, 1);
    EXPECT_EQ(s, u"adebcdeabcde");
}

TEST(String, Insert)
{
    iString s(u"abc");
    s.Insert(u"XY", 1);
    EXPECT_EQ(s, u"aXYbc");
    s.Insert(u"!", 100);
    EXPECT_EQ(s, u"aXYbc!") << "a position beyond the length appends";
    const char16_t* before = s.CStr();
    s.Insert(u"", 0);
    // The pointer shows that not even a new buffer of the same size was made.
    EXPECT_EQ(s.CStr(), before) << "an empty text changes nothing";
    s.Insert(u"<", 0);
    EXPECT_EQ(s, u"<aXYbc!");

    EXPECT_EQ(iString(u"ab").Concat(u"cd"), u"abcd");
    EXPECT_EQ(iString(u"ab").Concat(iString(u"cd")), u"abcd");
    EXPECT_EQ(ConcatTextStr(u"x=", iString(u"1")), u"x=1");
}

TEST(String, TruncateAndFill)
{
    iString s(u"abcd");
    // A length beyond the end changes nothing; Truncate does not extend the text.
    s.Truncate(10);
    EXPECT_EQ(s, u"abcd");
    EXPECT_EQ(s.Capacity(), 16u);
    const char16_t* before = s.CStr();
    // Shortening to a length above 0 keeps the buffer, so pointers into it stay valid.
    s.Truncate(2);
    EXPECT_EQ(s, u"ab");
    EXPECT_EQ(s.CStr(), before);

    s.Fill(u'z', 3);
    EXPECT_EQ(s, u"zzz");
    // The length is stored and not found by searching for a 0, so four 0 characters count as 4.
    s.Fill(0, 4);
    EXPECT_EQ(s.Length(), 4u) << "Fill alone puts 0 characters inside";
    s.Fill(u'z', 0);
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Capacity(), 0u);
}

TEST(String, Substrings)
{
    const iString s(u"abcdef");
    EXPECT_EQ(s.Left(2), u"ab");
    EXPECT_EQ(s.Left(99), u"abcdef");
    EXPECT_EQ(s.Right(2), u"ef");
    EXPECT_EQ(s.Right(99), u"abcdef");
    EXPECT_EQ(s.Mid(2, 2), u"cd");
    // A count of 0 means up to the end, not an empty result.
    EXPECT_EQ(s.Mid(2, 0), u"cdef");
    EXPECT_EQ(s.Mid(4, 99), u"ef");
    // A start at the length is allowed and gives an empty string.
    EXPECT_TRUE(s.Mid(6, 1).Empty());
    EXPECT_TRUE(iString().Left(3).Empty());
    EXPECT_TRUE(iString().Right(3).Empty());
}

TEST(String, Find)
{
    const iString s(u"abcabc");
    EXPECT_EQ(s.Find(iString(u"bc")), 1);
    // The search starts at index 2, so the match at 1 is passed over and the next one, at 4, is
    // returned as an index into the whole string.
    EXPECT_EQ(s.Find(iString(u"bc"), 2), 4);
    EXPECT_EQ(s.Find(iString(u"x")), -1);
    // An empty search text is never found, not even at index 0.
    EXPECT_EQ(s.Find(iString()), -1);
    EXPECT_EQ(iString().Find(iString(u"a")), -1);
    EXPECT_EQ(s.Find(iString(u"c"), 6), -1);
}

TEST(String, EraseAndTrim)
{
    iString s(u"abcdef");
    // The count is cut to what follows the position. A count of 0 or a position past the end, as
    // below, does nothing.
    s.Erase(2, 100);
    EXPECT_EQ(s, u"ab");
    s.Erase(0, 0);
    s.Erase(5, 1);
    EXPECT_EQ(s, u"ab");
    s = u"abcdef";
    s.Erase(1, 2);
    EXPECT_EQ(s, u"adef");

    // Every character is trimmed away, so the scans from both ends must stop when they meet.
    s = u" \t \t";
    const uint32_t capacity = s.Capacity();
    s.Trim();
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Capacity(), capacity) << "trimming keeps the buffer";

    // The default set covers space, tab, carriage return and line feed; the space between the
    // letters stays.
    s = u"\t a b \r\n";
    s.Trim();
    EXPECT_EQ(s, u"a b");
    s = u"xxhixx";
    // A given set replaces the default one.
    s.Trim(u"x");
    EXPECT_EQ(s, u"hi");
    iString empty;
    // An empty string sits on the shared buffer, so Trim must leave it there.
    empty.Trim();
    EXPECT_EQ(empty.Capacity(), 0u);
}

TEST(String, CopyAndMove)
{
    iString a(u"hello");
    iString b(a);
    EXPECT_NE(a.CStr(), b.CStr()) << "every copy owns its characters";
    iString c(std::move(a));
    EXPECT_EQ(c, u"hello");
    // The moved-from string is empty and still usable.
    EXPECT_TRUE(a.Empty());
    b = std::move(c);
    EXPECT_EQ(b, u"hello");
    EXPECT_LT(iString(u"abc"), iString(u"abd"));
    // A null pointer compares as an empty text. The cast chooses the overload for character
    // pointers.
    EXPECT_TRUE(iString() == static_cast<const char16_t*>(nullptr));
    EXPECT_FALSE(iString(u"a") == static_cast<const char16_t*>(nullptr));
}

TEST(String, FormatDirectives)
{
    struct Case
    {
        iString got;
        const char16_t* want;
    };
    const char16_t* name = u"Tarn";
    const iString hero(u"Wick");
    // The argument's type, not the directive, decides sign and size: %d prints UINT32_MAX as
    // 4294967295, and an int64_t of -1 gives 16 hex digits where an int gives 8. The sign counts
    // toward the width and stands before the zeros, so %05d of -42 is -0042. Length letters such
    // as l and h are accepted.
    const Case cases[] = {
        {iString(u"%d", 42), u"42"},
        {iString(u"%d", -42), u"-42"},
        {iString(u"%02d", 7), u"07"},
        {iString(u"%02d", 123), u"123"},
        {iString(u"%05d", -42), u"-0042"},
        {iString(u"%9d|", 12345), u"    12345|"},
        {iString(u"%5d|", 8), u"    8|"},
        {iString(u"%-5d|", 8), u"8    |"},
        {iString(u"%+d", 8), u"+8"},
        {iString(u"%04X", 0x1A2), u"01A2"},
        {iString(u"%02X", 0xF), u"0F"},
        {iString(u"%08X", 0xDEADBEEFu), u"DEADBEEF"},
        {iString(u"%08X", -1), u"FFFFFFFF"},
        {iString(u"%X", int16_t(-1)), u"FFFFFFFF"}, // promoted to int, as in C
        {iString(u"%x", int64_t(-1)), u"ffffffffffffffff"},
        {iString(u"%u", -1), u"4294967295"},
        {iString(u"%d", UINT32_MAX), u"4294967295"},
        {iString(u"%d", INT64_MIN), u"-9223372036854775808"},
        {iString(u"%d", 0), u"0"},
        {iString(u"%.3d", 5), u"005"},
        {iString(u"%ld %lld %hd", 1L, 2LL, short(3)), u"1 2 3"},
        {iString(u"%s and %s", name, hero), u"Tarn and Wick"},
        {iString(u"[%6s][%-6s][%.2s]", name, name, name), u"[  Tarn][Tarn  ][Ta]"},
        {iString(u"%c%c", u'o', u'k'), u"ok"},
        {iString(u"100%% of %d", 3), u"100% of 3"},
        {iString(u"#I%04X", 0x2F), u"#I002F"},
        {iString(u"%s", static_cast<const char16_t*>(nullptr)), u""},
        {iString(u"%d", uint8_t(200)), u"200"},
        {iString(u"%s|%s", std::u16string_view(u"view"), std::u16string(u"std")), u"view|std"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8(c.got), Utf8(iString(c.want)));
}

TEST(String, FormatFailsSafelyOnMismatch)
{
    struct Case
    {
        const char16_t* format;
        bool ok;
        const char16_t* want;
    };
    // A directive that does not fit is copied to the output as it stands, and the result is false,
    // but formatting goes on. It still uses up its argument: in "%q%s" the unknown %q takes the 7,
    // so %s gets the x.
    iString s;
    // Each case formats the arguments (7, u"x").
    const Case cases[] = {
        {u"%d %s", true, u"7 x"},
        {u"%s %s", false, u"%s x"},      // an integer for %s
        {u"%d %d", false, u"7 %d"},      // a text for %d
        {u"%d %s %d", false, u"7 x %d"}, // missing argument
        {u"%c", false, u"%c"},           // an integer for %c
        {u"%q%s", false, u"%qx"},        // unknown conversion
        {u"%d trailing %", false, u"7 trailing %"},
        {u"%d", true, u"7"}, // extra arguments are ignored
        {u"", true, u""},
    };
    for (const Case& c : cases) {
        // The string is used again for each case, so every call has to replace the previous text,
        // also when it returns false.
        EXPECT_EQ(s.Format(c.format, 7, u"x"), c.ok) << Utf8(iString(c.format));
        EXPECT_EQ(Utf8(s), Utf8(iString(c.want))) << Utf8(iString(c.format));
    }
}

TEST(String, FormatLimits)
{
    iString long_text;
    long_text.Fill(u'a', 5000);
    iString s;
    // Asks for 10000 characters; the cut shortens the text without making it empty.
    s.Format(u"%s%s", long_text, long_text);
    EXPECT_EQ(s.Length(), cFormatLimit) << "output is cut at the limit";

    s = u"old";
    s.Format(u"%s", iString());
    EXPECT_EQ(s.Length(), 0u);
    EXPECT_EQ(s.Capacity(), 0u) << "an empty result is on the shared buffer";

    s = u"Day ";
    // Returns the new total length, 4 + 4, not the number of characters added.
    EXPECT_EQ(s.AppendFormat(u"%d/%d", 3, 28), 8u);
    EXPECT_EQ(s, u"Day 3/28");

    char16_t small[4];
    const iFormatArg args[] = {iFormatArg(123456)};
    // 123456 is cut to the four characters that fit. Unlike a mismatched directive, a cut is not
    // an error, so ok stays true. The digits fill the buffer and leave no room for a closing 0, so
    // the text is read by its length.
    const iFormatResult r = FormatText(small, 4, u"%d", args);
    EXPECT_EQ(r.length, 4u);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(std::u16string_view(small, 4), u"1234");
}

TEST(String, Utf8Conversion)
{
    const iString s(u"A\u00E9\u20AC\U0001F600");
    // Counts UTF-16 units: the last character lies above U+FFFF and takes two. In UTF-8 the four
    // characters take 1, 2, 3 and 4 bytes.
    EXPECT_EQ(s.Length(), 5u);
    EXPECT_EQ(s.ToUtf8(), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(iString::FromUtf8(s.ToUtf8()), s);
    EXPECT_EQ(iString::FromUtf8("/home/user/.local/share"), u"/home/user/.local/share");

    struct Case
    {
        std::string in;
        const char16_t* want;
    };
    // Each byte that cannot be decoded becomes its own U+FFFD, and decoding goes on with the next
    // byte: the overlong pair gives two, the encoded surrogate three. The "b" is a separate
    // literal because it would otherwise be read as part of the hex escape.
    const Case bad[] = {
        {"a\xFF"
         "b",
         u"a\uFFFDb"},                           // not a lead byte
        {"a\xC3", u"a\uFFFD"},                   // truncated
        {"\xC0\xAF", u"\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {std::string("ab\0cd", 5), u"ab"},       // ends at a 0
    };
    for (const Case& c : bad)
        EXPECT_EQ(iString::FromUtf8(c.in), c.want) << c.in;

    iString lone;
    // Half of a surrogate pair has no valid UTF-8 form, so it is written as U+FFFD, the bytes EF
    // BF BD.
    lone.Fill(0xD800, 1);
    EXPECT_EQ(lone.ToUtf8(), "\xEF\xBF\xBD");
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The formatter behind iString::Format: parses printf-style directives and checks each against its argument.
#include "kdmlib/iFormat.h"

#include "kdmlib/iString.h"

iFormatArg::iFormatArg(const char16_t* value) : kind(Kind::Text), text(value ? value : u"")
{
    uint32_t n = 0;
    while (text[n])
        ++n;
    textLength = n;
}

iFormatArg::iFormatArg(const iString& value) : kind(Kind::Text), text(value.CStr()), textLength(value.Length()) {}

namespace {

// Appends characters to the caller's buffer and silently drops what does not fit.
class iOutput
{
public:
    iOutput(char16_t* out, uint32_t capacity) : m_out(out), m_capacity(capacity) {}

    void Put(char16_t c)
    {
        if (m_length < m_capacity)
            m_out[m_length++] = c;
    }
    void Put(const char16_t* text, uint32_t n)
    {
        for (uint32_t k = 0; k < n; ++k)
            Put(text[k]);
    }
    void Pad(char16_t c, uint32_t n)
    {
        for (uint32_t k = 0; k < n; ++k)
            Put(c);
    }
    uint32_t Length() const { return m_length; }

private:
    char16_t* m_out;
    uint32_t m_capacity;
    uint32_t m_length = 0;
};

struct iDirective
{
    bool left = false;  // '-'
    bool zero = false;  // '0'
    bool plus = false;  // '+'
    bool space = false; // ' '
    uint32_t width = 0;
    int32_t precision = -1; // none
    char16_t conversion = 0;
};

// Parses the directive behind a '%'; returns the position after it, or null when the format ends inside it.
const char16_t* ParseDirective(const char16_t* p, iDirective& d)
{
    for (;; ++p) {
        if (*p == u'-')
            d.left = true;
        else if (*p == u'0')
            d.zero = true;
        else if (*p == u'+')
            d.plus = true;
        else if (*p == u' ')
            d.space = true;
        else
            break;
    }
    // Widths and precisions beyond four digits are cut: no text can be that long anyway.
    for (; *p >= u'0' && *p <= u'9'; ++p)
        d.width = d.width < 10000 ? d.width * 10 + uint32_t(*p - u'0') : d.width;
    if (*p == u'.') {
        d.precision = 0;
        for (++p; *p >= u'0' && *p <= u'9'; ++p)
            d.precision = d.precision < 10000 ? d.precision * 10 + (*p - u'0') : d.precision;
    }
    while (*p == u'h' || *p == u'l' || *p == u'z' || *p == u'j' || *p == u't')
        ++p;
    if (*p == 0)
        return nullptr;
    d.conversion = *p;
    return p + 1;
}

void PutPadded(iOutput& out, const iDirective& d, const char16_t* body, uint32_t n)
{
    const uint32_t pad = d.width > n ? d.width - n : 0;
    if (!d.left)
        out.Pad(u' ', pad);
    out.Put(body, n);
    if (d.left)
        out.Pad(u' ', pad);
}

void PutInteger(iOutput& out, const iDirective& d, bool negative, uint64_t magnitude, uint32_t base, bool upper)
{
    const char16_t* digitSet = upper ? u"0123456789ABCDEF" : u"0123456789abcdef";
    char16_t digits[24];
    uint32_t n = 0;
    for (uint64_t v = magnitude; v != 0; v /= base)
        digits[n++] = digitSet[v % base];
    // Precision is the least number of digits; an explicit precision of 0 prints nothing for the value 0.
    uint32_t minDigits = d.precision >= 0 ? uint32_t(d.precision) : 1;
    char16_t sign = negative ? u'-' : d.plus ? u'+' : d.space ? u' ' : 0;
    uint32_t bodyLength = (n > minDigits ? n : minDigits) + (sign ? 1 : 0);
    uint32_t pad = d.width > bodyLength ? d.width - bodyLength : 0;
    const bool zeroPad = d.zero && !d.left && d.precision < 0;
    if (zeroPad) {
        minDigits = (n > minDigits ? n : minDigits) + pad;
        pad = 0;
    }
    if (!d.left)
        out.Pad(u' ', pad);
    if (sign)
        out.Put(sign);
    if (minDigits > n)
        out.Pad(u'0', minDigits - n);
    while (n)
        out.Put(digits[--n]);
    if (d.left)
        out.Pad(u' ', pad);
}

// Formats one directive with its argument; false when they do not match.
bool PutArgument(iOutput& out, const iDirective& d, const iFormatArg& arg)
{
    using Kind = iFormatArg::Kind;
    const bool integer = arg.kind == Kind::Signed || arg.kind == Kind::Unsigned;
    switch (d.conversion) {
    case u'd':
    case u'i':
        if (!integer)
            return false;
        if (arg.kind == Kind::Signed && arg.i < 0)
            PutInteger(out, d, true, uint64_t(0) - uint64_t(arg.i), 10, false);
        else
            PutInteger(out, d, false, arg.u, 10, false);
        return true;
    case u'u':
    case u'x':
    case u'X': {
        if (!integer)
            return false;
        // A signed value shows its two's complement in the argument's promoted width.
        uint64_t v = arg.u;
        if (arg.kind == Kind::Signed && arg.bytes < 8)
            v &= (uint64_t(1) << (8 * arg.bytes)) - 1;
        PutInteger(out, d, false, v, d.conversion == u'u' ? 10 : 16, d.conversion == u'X');
        return true;
    }
    case u'c':
        if (arg.kind != Kind::Char)
            return false;
        PutPadded(out, d, &arg.ch, 1);
        return true;
    case u's': {
        if (arg.kind != Kind::Text)
            return false;
        uint32_t n = arg.textLength;
        if (d.precision >= 0 && uint32_t(d.precision) < n)
            n = uint32_t(d.precision);
        PutPadded(out, d, arg.text, n);
        return true;
    }
    default:
        return false;
    }
}

} // namespace

iFormatResult FormatText(char16_t* out, uint32_t capacity, const char16_t* format, std::span<const iFormatArg> args)
{
    iOutput output(out, capacity);
    bool ok = true;
    size_t next = 0;
    for (const char16_t* p = format; *p;) {
        if (*p != u'%') {
            output.Put(*p++);
            continue;
        }
        if (p[1] == u'%') {
            output.Put(u'%');
            p += 2;
            continue;
        }
        iDirective d;
        const char16_t* after = ParseDirective(p + 1, d);
        if (!after) {
            // The format ends inside a directive: keep its text.
            while (*p)
                output.Put(*p++);
            ok = false;
            break;
        }
        if (next >= args.size() || !PutArgument(output, d, args[next])) {
            output.Put(p, uint32_t(after - p));
            ok = false;
        }
        ++next;
        p = after;
    }
    return {output.Length(), ok};
}

// SPDX-License-Identifier: GPL-3.0-or-later
// FormatNumber: the shortened number format.
#include "shell/FormatNumber.h"

// Scales by integer division, which drops the remainder, so 1999999 gives 1999K.
iString FormatNumber(int32_t n, bool plus)
{
    const char16_t* suffix = u"";
    int32_t shown = n;
    // Tested first, since such numbers would also pass the K test.
    if (n >= 100000000) {
        shown = n / 1000000;
        suffix = u"M";
    } else if (n >= 100000) {
        shown = n / 1000;
        suffix = u"K";
    }
    return iString(plus && shown > 0 ? u"+%d%s" : u"%d%s", shown, suffix);
}

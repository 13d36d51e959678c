// SPDX-License-Identifier: GPL-3.0-or-later
// The game's number formats.
#include "dialogs/NumberFormat.h"

#include "dialogs/GameSprites.h"
#include "shell/iTextMgr.h"
#include "world/iResourceSet.h"

iString FormatCountShort(int32_t n)
{
    // Division cuts rather than rounds: 1999 gives "1K" and 999999 gives "999K". Negative counts
    // fall under the 1000 test and are written whole.
    if (n >= 1000000) {
        return iString(u"%dM", n / 1000000);
    }
    if (n < 1000) {
        return iString(u"%d", n);
    }
    return iString(u"%dK", n / 1000);
}

iString FormatNumber(int32_t n, bool plusSign)
{
    // A negative number brings its own minus through %d, and 0 stays without a sign.
    const char16_t* sign = plusSign && n > 0 ? u"+" : u"";
    // The larger limit is tested first: 99999999 still gives "99999K", while 100000000 gives
    // "100M".
    if (n >= 100000000) {
        return iString(u"%s%dM", sign, n / 1000000);
    }
    if (n >= 100000) {
        return iString(u"%s%dK", sign, n / 1000);
    }
    return iString(u"%s%d", sign, n);
}

iString FormatArmySize(int32_t count, int32_t mode)
{
    switch (mode) {
    case ACM_WORDS:
        return GameText(ArmySizeText(count));
    case ACM_NUMBER:
        return FormatNumber(count);
    default:
        return u"?";
    }
}

iString FormatArmySizeName(int32_t type, int32_t count, int32_t mode)
{
    return iString(u"%s %s", FormatArmySize(count, mode), GameText(CreatureText(type, iCreatureForm::Plural)));
}

iString FormatResourceAmount(int32_t resource, int32_t amount)
{
    // The sprite id is padded to four hex digits and the amount follows with no separator.
    return iString(u"#I%04X%d", spr::ResourceInline + resource, amount);
}

iString FormatResourceList(const iResourceSet& resources)
{
    iString list;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        // Negative amounts are listed too, as only 0 is skipped.
        if (resources[res] != 0) {
            list.AppendFormat(u"#I%04X%d  ", spr::ResourceInline + res, resources[res]);
        }
    }
    return list.Empty() ? iString(u"-") : list;
}

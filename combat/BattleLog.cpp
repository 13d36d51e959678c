// SPDX-License-Identifier: GPL-3.0-or-later
// The colour codes of combat log lines.
#include "combat/BattleLog.h"

#include "world/iBattleInfo.h"

// Builds the mark-up that opens a combat log line, so that its colour shows whose side it speaks
// for.
const char16_t* LogColourCode(int32_t ownerId)
{
    static constexpr const char16_t* cCodes[6] = {u"#FF99", u"#F8E8", u"#F99F", u"#F7EE", u"#FE7E", u"#FEE7"};
    // Ids outside 0 to 5 skip the table.
    return ownerId >= 0 && ownerId < 6 ? cCodes[ownerId] : u"#FAAA";
}

iString SideLogLine(const iBattleMember& side, const iString& text)
{
    iString line(u"#S0");
    line.Append(LogColourCode(side.OwnerId()));
    line.Append(text);
    return line;
}

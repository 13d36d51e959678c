// SPDX-License-Identifier: GPL-3.0-or-later
// Lookup into the game text table, which the build generates from content/texts/texts.txt.
#include "shell/iTextMgr.h"

// Defined by the generated source (tools/textgen, the txtgen tool).
extern const char16_t* const gTextTable[TEXT_COUNT];

const char16_t* GameText(int32_t id)
{
    return id >= 0 && id < TEXT_COUNT ? gTextTable[id] : u"";
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iBldMysticPond: the pond's weekly product, its status line and its state record.
#include "world/iBldMysticPond.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "shell/iTextMgr.h"
#include "world/InlineIcons.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

// Draws a resource and an amount each week, pays them to the castle's owner and remembers them for
// the status line and the record. Without an owner nothing is drawn, and the last product stays on
// display. The resource is drawn before the amount from the world's shared generator, so swapping
// the two draws would change the results for the same generator state.
void iBldMysticPond::NewWeek(const iWeekInfo& week)
{
    static_cast<void>(week);
    iPlayer* owner = m_castle->GetOwnerPlayer();
    if (!owner) {
        return;
    }
    m_resource = RES_MERCURY + RandomUpTo(Random(), 4);
    m_amount = 2 + RandomUpTo(Random(), 4);
    owner->AddResource(m_resource, m_amount);
}

bool iBldMysticPond::GetInfoText(iString& text) const
{
    // The resource's icon in running text, followed by the amount.
    text = m_resource < 0 ? iString(GameText(774))
                          : iString(GameText(775), iString(u"#I%04X%d", cResourceIcon + m_resource, m_amount));
    // True even before the first product, because text 774 covers a resource of -1.
    return true;
}

bool iBldMysticPond::Save(iDynBuffer& stream) const
{
    stream.WriteValue(static_cast<int8_t>(m_resource));
    return stream.WriteValue(static_cast<int8_t>(m_amount));
}

bool iBldMysticPond::Load(iDynBuffer& stream, const iRecordContext& context)
{
    int8_t resource = 0;
    int8_t amount = 0;
    // The resource may be -1, the mark for no product yet, which is why the record uses signed
    // bytes. Both values are checked before either member changes.
    if (!stream.ReadValue(resource) || resource < -1 || resource >= RES_COUNT || !stream.ReadValue(amount) ||
        amount < 0) {
        return false;
    }
    m_resource = resource;
    m_amount = amount;
    return iBuilding::Load(stream, context);
}

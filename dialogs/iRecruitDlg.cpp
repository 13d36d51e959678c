// SPDX-License-Identifier: GPL-3.0-or-later
// iRecruitDlg: the count, the costs and the purchase.
#include "dialogs/iRecruitDlg.h"

#include "dialogs/GameSprites.h"
#include "dialogs/NumberFormat.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iTextButton.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/GameTables.h"
#include "world/iArmy.h"
#include "world/iPlayer.h"

#include <algorithm>
#include <limits>

namespace {

// Moves creatures from a stock into an army against the player's resources. OnCreate works out the
// largest count from the stock, the resources and the room in the army. The slider and the maximum
// button both go through SetCount, which keeps Ok in step, and nothing is bought until Buy runs on
// Ok. Type, number and cost are copied at construction, while stock, army and player are used in
// place and must outlive the dialog.
constexpr int32_t cRecruitText = 50;
constexpr int32_t cAvailableText = 48;
constexpr int32_t cCostPerTroopText = 49;
constexpr int32_t cTotalCostText = 51;
constexpr int32_t cNoRoomText = 147;
constexpr int32_t cMaximumSprite = 65;

// How many more creatures of the type the army's stack of it can hold; a stack count never passes its limit.
int32_t StackRoom(const iArmy& army, int32_t type)
{
    for (const iArmyStack& stack : army) {
        if (stack.type == type) {
            return cMaxStackCount - stack.count;
        }
    }
    // An army without this type could take a full stack as far as the count goes; whether it has a
    // place for one is left to HasRoomFor in Buy.
    return cMaxStackCount;
}

iResourceSet TimesCost(const iResourceSet& cost, int32_t count)
{
    iResourceSet total;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        total[res] = cost[res] * count;
    }
    return total;
}

// A label and its value from the top of the box: "label:" on one line, the value 11 pixels lower.
void DrawLabelled(iDib& surface, iRect box, int32_t label, const iString& value)
{
    gTextComposer.DrawText(style::SmallText, surface, box.Point(), iString(u"%s:", GameText(label)), box, AlignTop);
    box.y += 11;
    gTextComposer.DrawText(style::Value, surface, box.Point(), value, box, AlignTop);
}

} // namespace

iRecruitDlg::iRecruitDlg(iViewMgr* viewMgr, iArmyStack* stock, iArmy* army, iPlayer& player)
    : iGameDlg(viewMgr, player.GetId()), m_type(stock->type), m_available(stock->count),
      m_cost(gCreatureDesc[stock->type].cost), m_stock(stock), m_army(army), m_player(player)
{
}

void iRecruitDlg::OnCreate()
{
    // One position below the largest count stays free for the slider's extra position 0.
    m_maximum = std::min({std::max(m_available, 0), iResourceSet::TimesAffordable(m_player.Resources(), m_cost),
                          StackRoom(*m_army, m_type), std::numeric_limits<int32_t>::max() - 1});
    const iRect client = GetClientRect();
    const int32_t cx = client.x + client.w / 2;
    const int32_t row = client.y + client.h - 21;
    AddChild(new iIconButton(m_viewMgr, this, iRect(cx - 22, 34, 44, 56), spr::CreatureRight + m_type, cPicture,
                             WIDF_DEFAULT));
    m_slider = new iGameScrollBar(m_viewMgr, this, iRect(cx - 80, client.y + client.h - 46, 160, 15), cSlider,
                                  iScrollBar::cHorizontal);
    AddChild(m_slider);
    // Positions run from 0 to m_maximum, one more than the largest count: 12 creatures need 13
    // positions, and a maximum of 0 leaves just one.
    m_slider->SetMetrics(m_maximum + 1, 1);
    // When nothing can be bought the button is still shown but takes no taps.
    m_maximumButton = new iFramedIconButton(m_viewMgr, this, iRect(cx - 65, row, 40, 15), cMaximumSprite, cMaximum,
                                            m_maximum != 0 ? WIDF_DEFAULT : WIDF_VISIBLE);
    AddChild(m_maximumButton);
    m_ok = AddTextButton(iRect(cx - 20, row, 40, 15), TXT_OK, DRC_OK);
    AddTextButton(iRect(cx + 25, row, 40, 15), TXT_CANCEL, DRC_CANCEL);
    // This has to follow the creation of m_ok, which SetCount disables for a count of 0.
    SetCount(0);
}

void iRecruitDlg::SetCount(int32_t count)
{
    m_count = count;
    m_ok->SetEnabled(count != 0);
    Invalidate();
}

void iRecruitDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    const iString title(u"%s %s", GameText(cRecruitText), GameText(CreatureText(m_type, iCreatureForm::Plural)));
    gTextComposer.DrawText(style::Title, surface, content.Point(),
                           gTextComposer.Ellipsize(title, style::Title, content.w), content, AlignTop);
    const int32_t top = content.y + 20;
    const int32_t cx = content.x + content.w / 2;
    // The columns end and begin 25 pixels from the middle, which leaves 50 between them for the
    // picture, 44 wide.
    const iRect left(cx - 97, top + 3, 72, 50);
    const iRect right(cx + 25, top + 3, 72, 50);
    DrawLabelled(surface, left, cAvailableText, FormatNumber(m_available));
    DrawLabelled(surface, iRect(left.x, left.y + 25, left.w, left.h), cCostPerTroopText, FormatResourceList(m_cost));
    DrawLabelled(surface, right, cRecruitText, FormatNumber(m_count));
    // The total is worked out at each drawing, so SetCount only has to invalidate the dialog to
    // bring it up to date.
    DrawLabelled(surface, iRect(right.x, right.y + 25, right.w, right.h), cTotalCostText,
                 FormatResourceList(TimesCost(m_cost, m_count)));
}

void iRecruitDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    const uint32_t id = sender->GetId();
    // The slider is handled before the tap check, so its position counts whatever code it sends.
    if (id == cSlider) {
        SetCount(m_slider->GetPos());
        return;
    }
    if (code != CMD_TAP) {
        return;
    }
    switch (id) {
    case cMaximum:
        m_slider->SetPos(m_maximum);
        // The count is set here too, so it does not depend on SetPos reporting back.
        SetCount(m_maximum);
        break;
    case DRC_OK:
        Buy();
        break;
    case DRC_CANCEL:
        EndDialog(DRC_CANCEL);
        break;
    case cPicture:
        ShowCreature();
        break;
    default:
        break;
    }
}

void iRecruitDlg::Buy()
{
    // Stops a count of zero, below zero or over the limit before anything changes hands.
    if (m_count <= 0 || m_count > m_maximum) {
        return;
    }
    // StackRoom cannot tell that every place is taken by other types, so that case is caught here.
    // The dialog stays open after the message, with nothing changed.
    if (!m_army->HasRoomFor(m_type)) {
        iMessageDlg message(m_viewMgr, iString(), GameText(cNoRoomText), m_frameColour, style::Title, style::Text);
        message.DoModal();
        return;
    }
    // No return lies between here and the end, so army, stock and resources change together. Three
    // creatures at 200 of a resource add 3 to the army, take 3 from the stock and 600 from that
    // resource.
    m_army->AddCreatures(m_type, m_count);
    m_stock->count -= m_count;
    iResourceSet& stock = m_player.Resources();
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        stock[res] -= m_cost[res] * m_count;
    }
    EndDialog(DRC_OK);
}

void iRecruitDlg::ShowCreature()
{
    // The info dialog gets a local stack with the number available, not the real stock. Its
    // address stays valid because DoModal returns before the local goes away.
    iArmyStack stack{m_type, m_available};
    iCreatureInfoDlg dialog(m_viewMgr, m_frameColour, &stack, iStatSet(), false, 0);
    dialog.DoModal();
}

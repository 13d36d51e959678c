// SPDX-License-Identifier: GPL-3.0-or-later
// iMoraleLuckDlg: the texts by the value's sign and the icons.
#include "dialogs/iMoraleLuckDlg.h"

#include "dialogs/IconDraw.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "shell/iTextMgr.h"

namespace {

// Explains one morale or luck value with a title, a text and a row of icons. The constructor picks
// both texts, and sizing and drawing then work from these stored strings. GetContentSize and
// DrawContent have to agree on styles and gaps, or the icons lose the room kept for them under the
// text.
constexpr int32_t cMoraleTitle = 352;
constexpr int32_t cLuckTitle = 353;
constexpr int32_t cGoodLuck = 181; // good, neutral, bad luck; then good, neutral, bad morale
constexpr int32_t cGoodMorale = 184;
constexpr int32_t cIconRoom = 65;

int32_t MeaningText(bool luck, int8_t value)
{
    // Each group of three runs good, neutral, bad: luck 2 gives 181, luck 0 gives 182 and morale
    // -1 gives 184 + 2 = 186.
    const int32_t first = luck ? cGoodLuck : cGoodMorale;
    return first + (value > 0 ? 0 : value == 0 ? 1 : 2);
}

} // namespace

iMoraleLuckDlg::iMoraleLuckDlg(iViewMgr* viewMgr, bool luck, int8_t value, int32_t frameColour)
    : iGameDlg(viewMgr, frameColour), m_title(GameText(luck ? cLuckTitle : cMoraleTitle)),
      m_text(GameText(MeaningText(luck, value))), m_luck(luck), m_value(value)
{
}

int32_t iMoraleLuckDlg::Width() const
{
    return iMessageDlg::ContentWidth(m_text);
}

iSize iMoraleLuckDlg::GetContentSize() const
{
    const int32_t w = Width();
    return {w, WrappedHeight(m_title, w, style::Title) + 10 + WrappedHeight(m_text, w, style::Text) + 10 + cIconRoom};
}

void iMoraleLuckDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iMoraleLuckDlg::DrawContent(const iRect& content)
{
    iRect rest = content;
    auto drawWrapped = [&](const iTextStyle& textStyle, const iString& text) {
        const int32_t height = gTextComposer.DrawWrapped(textStyle, Surface(), text, rest) + 10;
        rest.y += height;
        rest.h -= height;
    };
    drawWrapped(style::Title, m_title);
    drawWrapped(style::Text, m_text);
    // With the height GetContentSize asks for, 65 pixels remain here, and the icons get the upper
    // 45.
    rest.h -= 20;
    if (m_luck) {
        DrawLuckIcons(Surface(), rest, m_value);
    } else {
        DrawMoraleIcons(Surface(), rest, m_value);
    }
}

void iMoraleLuckDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    // The button's id is the dialog's result, so Ok has to carry DRC_OK.
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iGuardedObjDlg: the object, its guard lines and the question.
#include "dialogs/iGuardedObjDlg.h"

#include "dialogs/NumberFormat.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iTextMgr.h"
#include "world/iArmy.h"

namespace {

constexpr int32_t cWidth = 150;
// Must stay equal to the content width less the 5 pixels that DrawContent leaves on either side
// (150 - 10), or texts would wrap differently when measured and when drawn.
constexpr int32_t cTextWidth = 140;
constexpr int32_t cGuardedBy = 62;
constexpr int32_t cFightQuestion = 63;
constexpr int32_t cGuardPitch = 10;
constexpr int32_t cMaxNameLines = 2;

} // namespace

// The name is cut to two title lines once, here, so the title and the guarded-by text both use the
// shortened form. The guards are read again at each measuring and drawing, so the army must
// outlive the dialog; null gives no guard lines.
iGuardedObjDlg::iGuardedObjDlg(iViewMgr* viewMgr, const iString& name, const iArmy* guards, int32_t frameColour,
                               int32_t mode)
    : iGameDlg(viewMgr, frameColour), m_name(FitWrapped(name, cTextWidth, style::Title, cMaxNameLines)),
      m_guards(guards), m_mode(mode)
{
}

iString iGuardedObjDlg::GuardedByText() const
{
    return iString(GameText(cGuardedBy), m_name);
}

int32_t iGuardedObjDlg::GuardLines() const
{
    int32_t lines = 0;
    if (m_guards) {
        for (const iArmyStack& stack : *m_guards) {
            // Empty stacks count for nothing, by the same test that DrawContent uses to skip them;
            // the two must agree or the question would run towards the buttons.
            lines += stack.IsEmpty() ? 0 : 1;
        }
    }
    return lines;
}

iSize iGuardedObjDlg::GetContentSize() const
{
    // Of the 45 pixels, 15 are the three gaps of 5 that DrawContent leaves between the texts; the
    // remaining 30 hold the button row, which starts 16 above the bottom.
    return {cWidth, WrappedHeight(m_name, cTextWidth, style::Title) +
                        WrappedHeight(GuardedByText(), cTextWidth, style::SmallValue) +
                        WrappedHeight(GameText(cFightQuestion), cTextWidth, style::Value) + cGuardPitch * GuardLines() +
                        45};
}

void iGuardedObjDlg::OnCreate()
{
    // Both buttons are 40 wide, so -45 and 5 leave a gap of 10 around the centre.
    AddBottomButton(TXT_YES, DRC_YES, -45);
    AddBottomButton(TXT_NO, DRC_NO, 5);
}

void iGuardedObjDlg::DrawContent(const iRect& content)
{
    const int32_t x = content.x + 5, w = content.w - 10;
    const int32_t name = gTextComposer.DrawWrapped(style::Title, Surface(), m_name, iRect(x, content.y, w, 30));
    const int32_t guardedBy =
        gTextComposer.DrawWrapped(style::SmallValue, Surface(), GuardedByText(), iRect(x, content.y + name + 5, w, 30));
    int32_t top = content.y + name + guardedBy + 10;
    if (m_guards) {
        for (const iArmyStack& stack : *m_guards) {
            if (stack.IsEmpty()) {
                continue;
            }
            const iRect line(x, top, w, 30);
            const iString text = FormatArmySizeName(stack.type, stack.count, m_mode);
            // Shortening to one line keeps each guard within its pitch of 10.
            gTextComposer.DrawText(style::SmallText, Surface(), line.Point(),
                                   gTextComposer.Ellipsize(text, style::SmallText, w), line, AlignTop);
            top += cGuardPitch;
        }
    }
    gTextComposer.DrawWrapped(style::Value, Surface(), GameText(cFightQuestion), iRect(x, top + 5, w, 30));
}

void iGuardedObjDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        // The button ids are the dialog results themselves, so the tapped id is returned as it is.
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iKeyMapDlg and iKeyCaptureDlg: the key buttons and the key assignment.
#include "dialogs/iKeyMapDlg.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTextLabel.h"
#include "kdmlib/iInput.h"
#include "shell/iSettings.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"

namespace {

// Lets the player choose the key for each key function. OnCreate builds a label and a button per
// function, a tap on a button runs iKeyCaptureDlg, and the key it returns goes to Assign. Assign
// writes to gSettings at once and updates the captions, so Ok merely closes the dialog.
constexpr int32_t cTitleText = 77;
constexpr int32_t cPressKeyText = 78;
constexpr int32_t cNoKeyText = 79;
constexpr int32_t cFirstKeyText = 80;      // + logical key
constexpr int32_t cFirstFunctionText = 88; // + key function
constexpr int32_t cPromptWidth = 120;

} // namespace

// Gives a text id, not the text: key 0 gives 80, and a value outside 0 to cLastKey gives the
// caption for no key.
int32_t iKeyMapDlg::KeyText(int32_t key)
{
    return key >= 0 && key <= iSettings::cLastKey ? cFirstKeyText + key : cNoKeyText;
}

void iKeyMapDlg::OnCreate()
{
    const iRect c = GetClientRect();
    AddChild(new iTextLabel(m_viewMgr, iRect(c.x, c.y, c.w, 15), GameText(cTitleText), AlignCenter, style::Title));
    for (int32_t i = 0; i < iSettings::KeyFunctionCount; ++i) {
        const int32_t top = c.y + 20 + 19 * i;
        AddChild(new iTextLabel(m_viewMgr, iRect(c.x + 10, top, 80, 16), GameText(cFirstFunctionText + i), AlignRight,
                                style::Value));
        // The id carries the function, so function 3 gets 103 and OnCommand subtracts
        // CMD_FIRST_KEY to get it back. The pointer is kept for Assign to change the caption; the
        // array has five slots, which KeyFunctionCount must not exceed.
        m_buttons[size_t(i)] =
            AddTextButton(iRect(c.x + 95, top, 70, 16), KeyText(gSettings.GetKey(i)), CMD_FIRST_KEY + uint32_t(i));
    }
    AddBottomButton(TXT_OK, CMD_OK);
}

void iKeyMapDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code != CMD_TAP) {
        return;
    }
    const uint32_t id = sender->GetId();
    if (id == CMD_OK) {
        EndDialog(DRC_OK);
    } else if (id >= CMD_FIRST_KEY && id < CMD_FIRST_KEY + uint32_t(iSettings::KeyFunctionCount)) {
        const int32_t key = iKeyCaptureDlg(m_viewMgr).DoModal();
        // A closed capture dialog gives -1, which fails this test and leaves the assignment as it
        // was.
        if (key >= 0 && key <= iSettings::cLastKey) {
            Assign(int32_t(id - CMD_FIRST_KEY), key);
        }
    }
}

void iKeyMapDlg::Assign(int32_t function, int32_t key)
{
    if (gSettings.GetKey(function) == key) {
        return;
    }
    // The earlier holder loses the key first, in the settings and on its button. As this keeps a
    // key with one function at a time, the search stops at the first match.
    for (int32_t other = 0; other < iSettings::KeyFunctionCount; ++other) {
        if (other != function && gSettings.GetKey(other) == key) {
            gSettings.SetKey(other, iSettings::cNoKey);
            m_buttons[size_t(other)]->SetTextId(cNoKeyText);
            break;
        }
    }
    gSettings.SetKey(function, key);
    m_buttons[size_t(function)]->SetTextId(KeyText(key));
}

iSize iKeyCaptureDlg::GetContentSize() const
{
    const iSize text = gTextComposer.MeasureWrapped(GameText(cPressKeyText), cPromptWidth, style::Value);
    // The 20 extra pixels are the 10 that DrawContent takes off each side, so the text wraps at
    // the width it was measured with.
    return {text.w + 20, text.h + 20};
}

void iKeyCaptureDlg::DrawContent(const iRect& content)
{
    iRect box = content;
    box.Deflate(10);
    gTextComposer.DrawWrapped(style::Value, Surface(), GameText(cPressKeyText), box);
}

bool iKeyCaptureDlg::KeyUp(int32_t key)
{
    // The key itself becomes the result of DoModal. The range test needs the three button codes to
    // be consecutive.
    if (key == KEY_START || (key >= KEY_BUTTON1 && key <= KEY_BUTTON3)) {
        EndDialog(key);
    }
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iSystemMenuDlg: five buttons, Return to Game set apart from the others.
#include "dialogs/iSystemMenuDlg.h"

#include "dialogs/iTextButton.h"

namespace {

// Builds the menu from a table of offsets, caption ids and commands. Each command doubles as its
// button's id, so a tap ends the dialog with the command itself.
struct iMenuButton
{
    int32_t top;
    int32_t text;
    iSystemMenuDlg::iCommand command;
};
// Buttons are 20 high, so the last ends at 130, the height GetContentSize gives; a new row must
// change both.
constexpr iMenuButton cButtons[] = {
    {0, 280, iSystemMenuDlg::CMD_SAVE},       {25, 279, iSystemMenuDlg::CMD_LOAD},
    {50, 284, iSystemMenuDlg::CMD_MAIN_MENU}, {75, 285, iSystemMenuDlg::CMD_QUIT},
    {110, 286, iSystemMenuDlg::CMD_RETURN},
};

} // namespace

void iSystemMenuDlg::OnCreate()
{
    const iRect c = GetClientRect();
    for (const iMenuButton& button : cButtons) {
        AddTextButton(iRect(c.x, c.y + button.top, c.w, 20), button.text, uint32_t(button.command));
    }
}

void iSystemMenuDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(int32_t(sender->GetId()));
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// The widget demo's main view.
#include "tools/widgetdemo/DemoView.h"

#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "tools/widgetdemo/DemoDialog.h"
#include "tools/widgetdemo/DemoLook.h"

namespace demo {

namespace {

// Builds the demo's one screen and routes its input. The constructor creates the tabs, list and
// buttons with this view as their listener, while the scroll bar has no listener and is attached
// to the list. Taps arrive in OnCommand and keys in KeyDown, and both lead to the same helpers for
// opening the dialog and the popup. Feedback passes through m_status, which SetStatus stores and
// Paint draws on the strip at the bottom.
iDynArray<iString> Names(std::initializer_list<const char16_t*> names)
{
    iDynArray<iString> list;
    for (const char16_t* name : names) {
        list.PushBack(iString(name));
    }
    return list;
}

// The table is built on the first call and then kept, so the returned reference stays valid. There
// is no range check: tab must be 0 to 2, in the order of the captions given to Tabs in the
// constructor.
const iDynArray<iString>& Group(int32_t tab)
{
    static const iDynArray<iString> groups[] = {
        Names({u"Squire", u"Footman", u"Pikeman", u"Archer", u"Crossbowman", u"Swordsman", u"Knight", u"Paladin",
               u"Cavalier", u"Champion", u"Templar", u"Marshal", u"Warden", u"Lord Protector", u"Grand Master",
               u"Crusader", u"Sentinel", u"Banner Bearer"}),
        Names({u"Apprentice", u"Adept", u"Enchanter", u"Sorceress", u"Warlock", u"Archmage", u"Seer", u"Druid"}),
        Names({u"Wolf", u"Boar", u"Griffin", u"Wyvern", u"Basilisk", u"Hydra", u"Manticore", u"Dragon", u"Roc",
               u"Chimera", u"Phoenix", u"Unicorn", u"Behemoth", u"Kraken"}),
    };
    return groups[tab];
}

} // namespace

DemoView::DemoView(iViewMgr* mgr) : iTopView(mgr)
{
    m_tabs = new Tabs(mgr, this, iRect(10, 28, 180, 18), IdTabs, Names({u"Knights", u"Mages", u"Beasts"}));
    m_list = new NameList(mgr, this, iRect(10, 52, 168, 156), IdList);
    // The list ends at x = 10 + 168 = 178, where the bar starts; together they are 180 wide, like
    // the tabs above.
    auto* bar = new ScrollBar(mgr, nullptr, iRect(178, 52, 12, 156), IdBar, 0);
    AddChild(m_tabs);
    AddChild(m_list);
    AddChild(bar);
    m_list->AttachScrollBar(bar);
    AddChild(new TextButton(mgr, this, iRect(204, 52, 106, 22), IdDialog, u"Open dialog..."));
    AddChild(new TextButton(mgr, this, iRect(204, 80, 106, 22), IdPopup, u"Show popup"));
    AddChild(new TextButton(mgr, this, iRect(204, 186, 106, 22), IdQuit, u"Quit"));
    // Shows the first group at once; later ones come with CMD_TAB_SELECTED. FillList uses m_list,
    // so the list must exist by now.
    FillList(0);
    SetStatus(u"Tap a row twice to open it");
}

void DemoView::Paint()
{
    iDib& screen = m_viewMgr->GetSurface();
    // The gradient covers the whole view, so it has to come before the texts and the status strip.
    screen.GradientRect(GetScreenRect(), 0x3186, 0x0841);
    DrawCaption(screen, iRect(0, 4, 320, 20), u"Widget demo", true, 2);
    DrawLabel(screen, iRect(204, 110, 110, 12), u"Z: open, X: popup", cDimText, 0);
    DrawLabel(screen, iRect(204, 122, 110, 12), u"Arrows: move, Esc: quit", cDimText, 0);
    screen.FillRect(iRect(0, 216, 320, 24), 0x0000, 128);
    DrawLabel(screen, iRect(10, 216, 300, 24), m_status);
}

void DemoView::FillList(int32_t tab)
{
    m_list->SetNames(Group(tab));
    // The reset must follow SetNames, because the list takes its row count from the new names
    // through ItemCount.
    m_list->ResetContent();
}

void DemoView::SetStatus(const iString& status)
{
    m_status = status;
    Invalidate();
}

void DemoView::OpenDialog()
{
    const int32_t row = m_list->GetSelection();
    // A negative row means no selection and must not reach Name, which would use it as an index.
    // Depth 0 makes this the bottom dialog of the stack.
    DemoDialog dialog(m_viewMgr, row < 0 ? iString(u"Nothing selected") : m_list->Name(row), 0);
    const int32_t result = dialog.DoModal();
    // Three outcomes are told apart: IdOk, -1 when the window closes while the dialog is up, and
    // anything else as a cancel.
    SetStatus(result == DemoDialog::IdOk ? u"The dialog said OK"
                                         : (result == -1 ? u"The window is closing" : u"The dialog was cancelled"));
}

void DemoView::ShowPopup()
{
    const iRect button = GetChildById(IdPopup)->GetScreenRect();
    // The new popup is handed to the view manager and no pointer to it is kept here. It is
    // anchored at the lower right corner of the button, even when a key opened it.
    m_viewMgr->ShowPopup(new TextPopup(m_viewMgr, u"A popup: tap outside to close it"),
                         iPoint(button.x2(), button.y + button.h), GetRect(), PVF_BELOW | PVF_LEFT);
}

bool DemoView::KeyDown(int32_t key)
{
    switch (key) {
    case KEY_UP:
        m_list->SelectPrev();
        return true;
    case KEY_DOWN:
        m_list->SelectNext();
        return true;
    case KEY_BUTTON1:
        OpenDialog();
        return true;
    case KEY_BUTTON2:
        ShowPopup();
        return true;
    default:
        return false; // Escape goes on to the application, which quits
    }
}

void DemoView::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    switch (sender->GetId()) {
    case IdTabs:
        if (code == CMD_TAB_SELECTED) {
            // For this command param is the number of the chosen tab, which serves directly as the
            // group index.
            FillList(param);
        }
        break;
    case IdList:
        // Here param is a row; a negative one is skipped, since it has no name to look up.
        if (code == CMD_SEL_CHANGED && param >= 0) {
            SetStatus(iString(u"Selected: %s", m_list->Name(param)));
        } else if (code == CMD_SEL_DOUBLE_TAP) {
            // The dialog takes its row from the list's current selection, not from param.
            OpenDialog();
        }
        break;
    case IdDialog:
        if (code == CMD_TAP) {
            OpenDialog();
        }
        break;
    case IdPopup:
        if (code == CMD_TAP) {
            ShowPopup();
        }
        break;
    case IdQuit:
        if (code == CMD_TAP) {
            m_viewMgr->GetApp().Exit();
        }
        break;
    default:
        break;
    }
}

} // namespace demo

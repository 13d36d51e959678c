// SPDX-License-Identifier: GPL-3.0-or-later
// iMeetView: the two panels, their links and the bottom bar.
#include "screens/iMeetView.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iIconButton.h"
#include "kdmlib/iViewMgr.h"
#include "screens/iMeetHeroPanel.h"
#include "shell/iSpriteMgr.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"

namespace {

// Stacks two hero panels over a bottom bar and gives both the same artifact drop list. SetHeroes
// fills the panels, which then handle their own controls; only the close button reports to the
// view, which returns from the meeting. The second panel starts at 110 because the first is 109
// high, which leaves one black line between them.
constexpr int32_t cSecondPanelTop = 110;
constexpr int32_t cBottomHeight = 21;

// The strip left of the close button.
class iMeetBottomBar final : public iWidget
{
public:
    iMeetBottomBar(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
        : iWidget(viewMgr, rect, WID_VIEW, 0x10032, WIDF_DEFAULT)
    {
        // The button reports to the listener passed in, the view, and not to this bar.
        AddChild(new iIconButton(viewMgr, listener, iRect(rect.w - 30, 1, 30, 20), spr::Close, iMeetView::cClose,
                                 WIDF_DEFAULT));
    }

    void Paint() override
    {
        iDib& surface = m_viewMgr->GetSurface();
        const iRect r = GetScreenRect();
        // Leaves out the top row, where the view's black shows as a dividing line, and the 30
        // pixels of the button.
        const iRect strip(r.x, r.y + 1, r.w - 30, 20);
        gSpriteMgr.DrawTiled(spr::BackTile, surface, strip);
        DrawBevel(surface, strip, 0);
    }
};

} // namespace

iMeetView::iMeetView(iViewMgr* viewMgr)
    : iView(viewMgr, false, GV_ADVENTURE), m_drops(GameHost().World().GetData().GetArtifacts())
{
    const iSize size = GetSize();
    m_panels[0] = new iMeetHeroPanel(viewMgr, iPoint(0, 0), m_drops);
    m_panels[1] = new iMeetHeroPanel(viewMgr, iPoint(0, cSecondPanelTop), m_drops);
    // Both panels must exist by now, and each is paired with the other because Pair links one way
    // only.
    m_panels[0]->Pair(*m_panels[1]);
    m_panels[1]->Pair(*m_panels[0]);
    AddChild(m_panels[0]);
    AddChild(m_panels[1]);
    AddChild(new iMeetBottomBar(viewMgr, this, iRect(0, size.h - cBottomHeight, size.w, cBottomHeight)));
}

void iMeetView::SetHeroes(iHero* first, iHero* second)
{
    m_panels[0]->SetHero(first);
    m_panels[1]->SetHero(second);
}

void iMeetView::Paint()
{
    m_viewMgr->GetSurface().FillRect(GetScreenRect(), 0x0000);
}

void iMeetView::OnCommand(iWidget* sender, int32_t, int32_t)
{
    if (sender->GetId() == cClose) {
        GameHost().ReturnFromView(GV_MEETING);
    }
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iRewardsDlg and iRewardItem: the rows of rewards and their pictures.
#include "dialogs/iRewardsDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/HeroLabels.h"
#include "dialogs/RewardHelp.h"
#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "kdmlib/iViewMgr.h"
#include "world/iHero.h"
#include "world/iPlayer.h"
#include "world/iReward.h"

#include <algorithm>

namespace {

// Lays out and shows up to eight rewards as tappable pictures under an optional title and message.
// The constructor cuts the title first and then gives the message the height that is left, so
// GetContentSize and DrawContent work on strings already fitted to the width. The pictures are
// positioned from the bottom edge and the text is drawn from the top, with the same row table and
// gaps deciding both. A tap on a picture is handled by the item itself; the dialog reacts only to
// Ok.
constexpr int32_t cItemPitch = 52;  // from one item's slot to the next
constexpr int32_t cRowPitch = 54;   // from one row to the next, caption included
constexpr int32_t cHalfSlot = 26;   // half an item's share of a row's width
constexpr int32_t cBottomRoom = 25; // under the rows: the Ok button
constexpr int32_t cGap = 10;        // under the title and under the text
constexpr int32_t cMaxTitleLines = 2;

// {first row, rows} by the number of rewards shown.
constexpr int32_t cRowLayout[iRewardsDlg::cMaxShown + 1][2] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1},
                                                               {3, 2}, {3, 2}, {4, 2}, {4, 2}};

int32_t ContentWidth(uint32_t shown)
{
    // Four pictures in the first row give 4 * 54 + 20 = 236; one or two would give 74 or 128 and
    // are held at 180.
    return std::max(iRewardsDlg::FirstRowCount(shown) * 54 + 20, 180);
}

} // namespace

// The item passes itself as the button's listener, so its taps arrive in its own OnCommand and not
// in the dialog's. Sprite and caption are fixed here, but the help reads the reward again on a
// tap, so the pointer must stay valid.
iRewardItem::iRewardItem(iViewMgr* viewMgr, const iRect& rect, uint32_t id, const iReward* reward,
                         const iArtifactMgr& artifacts)
    : iButton(viewMgr, this, rect, id, WIDF_DEFAULT), m_reward(reward), m_sprite(RewardSprite(*reward, artifacts)),
      m_caption(RewardCaption(*reward)), m_artifacts(artifacts)
{
}

void iRewardItem::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    DrawIconButton(surface, rect, ButtonLook(*this), m_sprite);
    if (!m_caption.Empty()) {
        // The strip lies outside the button's own rectangle. With a 40 high button it ends 51
        // below the row's top, which leaves 3 of the row pitch free.
        const iRect strip(rect.x, rect.y + rect.h, rect.w, 11);
        gTextComposer.DrawText(style::Value, surface, strip.Point(), m_caption, strip, AlignCenter);
    }
}

void iRewardItem::OnCommand(iWidget*, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        ShowRewardHelp(m_viewMgr, *m_reward, -1, m_artifacts);
    }
}

iRewardsDlg::iRewardsDlg(iViewMgr* viewMgr, const iString& title, const iString& text, iHero& hero,
                         const iDynArray<iReward>& rewards, const iArtifactMgr& artifacts)
    : iGameDlg(viewMgr, HeroFrameColour(hero)), m_rewards(rewards), m_artifacts(artifacts)
{
    // Titles and messages come from maps: they are cut to what the screen can show around the rewards.
    const int32_t width = Width();
    m_title = FitWrapped(title, width, style::Title, cMaxTitleLines);
    // Five rewards need two rows, so 2 * 54 + 25 + 10 = 143 is taken off before the title. What
    // remains may be negative, hence the clamp to 0 before it is turned into whole lines.
    int32_t room = cMaxContentHeight - RowCount(ShownCount()) * cRowPitch - cBottomRoom - cGap;
    if (!m_title.Empty()) {
        room -= WrappedHeight(m_title, width, style::Title) + cGap;
    }
    m_text = FitWrapped(text, width, style::Text, std::max(room, 0) / iTextComposer::cLineHeight);
}

int32_t iRewardsDlg::FirstRowCount(uint32_t shown)
{
    // The table has an entry for 0 as well as for cMaxShown, so the clamped count is a valid
    // index.
    return cRowLayout[std::min(shown, cMaxShown)][0];
}

int32_t iRewardsDlg::RowCount(uint32_t shown)
{
    return cRowLayout[std::min(shown, cMaxShown)][1];
}

uint32_t iRewardsDlg::ShownCount() const
{
    return std::min(m_rewards.GetSize(), cMaxShown);
}

int32_t iRewardsDlg::Width() const
{
    return ContentWidth(ShownCount());
}

iSize iRewardsDlg::GetContentSize() const
{
    const int32_t width = Width();
    int32_t height = 0;
    if (!m_title.Empty()) {
        height += WrappedHeight(m_title, width, style::Title) + cGap;
    }
    if (!m_text.Empty()) {
        height += WrappedHeight(m_text, width, style::Text) + cGap;
    }
    return {width, height + RowCount(ShownCount()) * cRowPitch + cBottomRoom};
}

void iRewardsDlg::OnCreate()
{
    const iRect client = GetClientRect();
    const int32_t shown = static_cast<int32_t>(ShownCount());
    const int32_t first = FirstRowCount(ShownCount());
    const int32_t centre = client.x + client.w / 2;
    int32_t top = client.y + client.h - RowCount(ShownCount()) * cRowPitch - cBottomRoom;
    int32_t left = centre - first * cHalfSlot;
    for (int32_t i = 0; i < shown; ++i) {
        // The second row is centred on its own count: seven rewards give four from centre - 104,
        // then three from centre - 78. With a single row, first equals shown and this branch is
        // not reached.
        if (i == first) {
            top += cRowPitch;
            left = centre - (shown - first) * cHalfSlot;
        }
        AddChild(new iRewardItem(m_viewMgr, iRect(left + 2, top, 48, 40), cFirstItem + uint32_t(i),
                                 &m_rewards[uint32_t(i)], m_artifacts));
        left += cItemPitch;
    }
    AddBottomButton(TXT_OK, DRC_OK);
}

void iRewardsDlg::DrawContent(const iRect& content)
{
    iRect rest = content;
    if (!m_title.Empty()) {
        rest.y += gTextComposer.DrawWrapped(style::Title, Surface(), m_title, rest) + cGap;
    }
    if (!m_text.Empty()) {
        gTextComposer.DrawWrapped(style::Text, Surface(), m_text, rest);
    }
}

void iRewardsDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP && sender->GetId() == DRC_OK) {
        EndDialog(DRC_OK);
    }
}

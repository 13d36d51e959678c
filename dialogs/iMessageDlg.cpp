// SPDX-License-Identifier: GPL-3.0-or-later
// iMessageDlg, iPictureMsgDlg and iQuestionDlg: layout, drawing and the buttons.
#include "dialogs/iMessageDlg.h"

#include "dialogs/TextFit.h"
#include "dialogs/TextStyles.h"
#include "shell/iSpriteMgr.h"

#include <algorithm>

namespace {

// Lays out a message of title and text, with a picture or a Yes and No choice in the derived
// dialogs. The constructor fixes the width from the text's length, then cuts the title and the
// text to the height available. MessageSize and DrawMessage go through the same blocks with the
// same gaps, so a change to one needs the same change in the other. The buttons have result codes
// as ids, which OnCommand hands to EndDialog.
constexpr int32_t cGap = 10;       // under the title and under the text
constexpr int32_t cButtonRow = 15; // the Ok row at the bottom
constexpr int32_t cMaxTitleLines = 2;

int32_t SpriteHeight(int32_t sprite)
{
    return gSpriteMgr.GetSize(static_cast<uint32_t>(sprite)).h;
}

} // namespace

int32_t iMessageDlg::ContentWidth(const iString& text)
{
    const int32_t length = static_cast<int32_t>(std::min<uint32_t>(text.Length(), 1000));
    // Longer texts get a wider box, up to 200: 20 characters give 130, 21 give 130 + 5 = 135, 100
    // give 155, and from 280 on the width stays at 200. The cap of 1000 above therefore changes no
    // result and only keeps the conversion to a signed number in range.
    return length <= 20 ? 130 : 130 + std::min(length / 4, 70);
}

iMessageDlg::iMessageDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t frameColour,
                         const iTextStyle& titleStyle, const iTextStyle& textStyle)
    : iMessageDlg(viewMgr, title, text, frameColour, titleStyle, textStyle, 0)
{
}

// The title is fitted to m_width, so m_width must be declared before m_title in the class, as
// members are initialised in the order of declaration. The reserved height is what a derived
// dialog needs for itself.
iMessageDlg::iMessageDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t frameColour,
                         const iTextStyle& titleStyle, const iTextStyle& textStyle, int32_t reservedHeight)
    : iGameDlg(viewMgr, frameColour), m_titleStyle(titleStyle), m_textStyle(textStyle), m_width(ContentWidth(text)),
      m_title(FitWrapped(title, m_width, titleStyle, cMaxTitleLines))
{
    int32_t room = cMaxContentHeight - reservedHeight - cButtonRow - cGap;
    if (!m_title.Empty()) {
        room -= WrappedHeight(m_title, m_width, m_titleStyle) + cGap;
    }
    // The division drops a partial line, so the text gets whole lines only. If the title and the
    // reserved height use up everything, the room counts as 0 lines and not as a negative number.
    m_text = FitWrapped(text, m_width, m_textStyle, std::max(room, 0) / iTextComposer::cLineHeight);
}

iSize iMessageDlg::MessageSize() const
{
    // Starts with the button row, so a message with neither title nor text is still 15 high. An
    // empty block adds no gap either.
    int32_t height = cButtonRow;
    if (!m_title.Empty()) {
        height += WrappedHeight(m_title, m_width, m_titleStyle) + cGap;
    }
    if (!m_text.Empty()) {
        height += WrappedHeight(m_text, m_width, m_textStyle) + cGap;
    }
    return {m_width, height};
}

iSize iMessageDlg::GetContentSize() const
{
    return MessageSize();
}

void iMessageDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iMessageDlg::DrawMessage(const iRect& content)
{
    iRect rest = content;
    if (!m_title.Empty()) {
        // Moves the text down by the title's drawn height and the gap, the same sum that
        // MessageSize counts for it.
        const int32_t height = gTextComposer.DrawWrapped(m_titleStyle, Surface(), m_title, rest) + cGap;
        rest.y += height;
        rest.h -= height;
    }
    if (!m_text.Empty()) {
        gTextComposer.DrawWrapped(m_textStyle, Surface(), m_text, rest);
    }
}

void iMessageDlg::DrawContent(const iRect& content)
{
    DrawMessage(content);
}

void iMessageDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    if (code == CMD_TAP) {
        EndDialog(static_cast<int32_t>(sender->GetId()));
    }
}

// Reserves the picture's height and one gap before the text is cut, and GetContentSize adds the
// same sum back. A tall picture thus shortens the text instead of making the dialog higher than
// the maximum.
iPictureMsgDlg::iPictureMsgDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t sprite,
                               int32_t frameColour)
    : iMessageDlg(viewMgr, title, text, frameColour, style::Title, style::Text, SpriteHeight(sprite) + cGap),
      m_sprite(sprite)
{
}

iSize iPictureMsgDlg::GetContentSize() const
{
    const iSize message = MessageSize();
    return {message.w, message.h + SpriteHeight(m_sprite) + cGap};
}

void iPictureMsgDlg::DrawContent(const iRect& content)
{
    DrawMessage(content);
    // Placed by its size; the sprite's own origin still applies.
    const uint32_t id = static_cast<uint32_t>(m_sprite);
    const iSize size = gSpriteMgr.GetSize(id);
    // Centred across and placed up from the bottom: the 26 pixels clear the button row of 15 and
    // the gap of 10, with one to spare.
    gSpriteMgr.Draw(id, Surface(), iPoint(content.x + content.w / 2 - size.w / 2, content.y + content.h - size.h - 26));
}

iQuestionDlg::iQuestionDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t frameColour)
    : iMessageDlg(viewMgr, title, text, frameColour, style::Title, style::Text)
{
}

// Replaces the base's OnCreate without calling it, so there is no Ok button. The inherited
// OnCommand returns DRC_YES or DRC_NO from the id of the button tapped.
void iQuestionDlg::OnCreate()
{
    AddBottomButton(TXT_YES, DRC_YES, -45);
    AddBottomButton(TXT_NO, DRC_NO, 5);
}

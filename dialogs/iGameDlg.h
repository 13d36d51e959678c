// SPDX-License-Identifier: GPL-3.0-or-later
// iGameDlg: the base of every game dialog, a modal dialog framed in a player's colour; the derived dialog
// gives its content and size, and listens to its own buttons.
#pragma once

#include "dialogs/FrameDraw.h"
#include "kdmlib/iCmdListener.h"
#include "kdmlib/iDialog.h"

class iTextButton;

// Standard results of DoModal: the command ids of the standard buttons (a window close gives -1, which
// callers treat as Cancel).
enum iDialogResult : int32_t
{
    DRC_OK = 0,
    DRC_CANCEL = 1,
    DRC_YES = 2,
    DRC_NO = 3
};

// Game text ids of the standard button captions.
inline constexpr int32_t TXT_OK = 3;
inline constexpr int32_t TXT_CANCEL = 4;
inline constexpr int32_t TXT_YES = 5;
inline constexpr int32_t TXT_NO = 6;

class iGameDlg : public iDialog, public iCmdListener
{
public:
    // The frame margins around the content.
    static constexpr int32_t cMarginX = 10;
    static constexpr int32_t cMarginY = 14;
    // The tallest dialog that still leaves its frame and shadow on the 240-line screen; dialogs whose texts
    // come from outside (maps, game data) cut them to stay within it.
    static constexpr int32_t cMaxHeight = 230;
    static constexpr int32_t cMaxContentHeight = cMaxHeight - 2 * cMarginY;

    // Frame colour: a player id 0-5, or -1 for the neutral frame.
    iGameDlg(iViewMgr* viewMgr, int32_t frameColour);

    // Draws the content onto Surface() in the rectangle given (in the coordinates of that surface).
    virtual void DrawContent(const iRect& content) = 0;
    virtual iSize GetContentSize() const = 0;

    // The content size with the frame margins, at least 80 x 40.
    iSize GetSize() const override;
    // The content rectangle in dialog coordinates, where the derived dialogs place their controls.
    iRect GetClientRect() const;
    int32_t GetFrameColour() const { return m_frameColour; }
    // The frame and the content are drawn once into a picture that every frame copies; any change that the
    // dialog or one of its controls shows calls Invalidate, which has the content drawn again.
    void Paint() override;
    void Invalidate() override;

protected:
    // Where DrawContent draws: the dialog's picture while it is being made, else the screen.
    iDib& Surface() const { return *m_target; }
    // A captioned button reporting to this dialog, at a rectangle in dialog coordinates.
    iTextButton* AddTextButton(const iRect& rect, int32_t textId, uint32_t command, uint32_t flags = 3);
    // The standard 40 x 15 button centred 16 pixels above the content's bottom, offset by dx from the centre.
    iTextButton* AddBottomButton(int32_t textId, uint32_t command, int32_t dx = -20);

    int32_t m_frameColour;

private:
    iPanelPicture m_picture;
    iDib* m_target;
};

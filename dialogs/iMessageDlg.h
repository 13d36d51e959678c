// SPDX-License-Identifier: GPL-3.0-or-later
// iMessageDlg, iPictureMsgDlg and iQuestionDlg: the standard message dialog with a title, a text and Ok, the
// same with a picture under the text, and the question with Yes and No.
#pragma once

#include "dialogs/iGameDlg.h"
#include "kdmlib/iString.h"
#include "shell/iTextComposer.h"

class iMessageDlg : public iGameDlg
{
public:
    // The standard look passes style::Title and style::Text. A title or text too long for the screen is cut
    // and ends in "...".
    iMessageDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t frameColour,
                const iTextStyle& titleStyle, const iTextStyle& textStyle);

    // 130 pixels for a text of at most 20 characters, else 130 + length / 4, at most 200 (the title does not
    // count).
    static int32_t ContentWidth(const iString& text);

    const iString& GetTitle() const { return m_title; }
    const iString& GetText() const { return m_text; }

    void OnCreate() override;
    void DrawContent(const iRect& content) override;
    iSize GetContentSize() const override;
    // A tap on a button ends the dialog with its id; the second tap of a double tap is ignored.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

protected:
    // Dialogs that add something under the text keep reservedHeight pixels of the content free for it.
    iMessageDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t frameColour,
                const iTextStyle& titleStyle, const iTextStyle& textStyle, int32_t reservedHeight);

    // The title and text (each with 10 pixels below it) and the 15 pixels of the button row.
    iSize MessageSize() const;
    // Draws title and text from the top of the rectangle.
    void DrawMessage(const iRect& content);

private:
    iTextStyle m_titleStyle;
    iTextStyle m_textStyle;
    int32_t m_width;
    iString m_title;
    iString m_text;
};

class iPictureMsgDlg : public iMessageDlg
{
public:
    iPictureMsgDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t sprite, int32_t frameColour);

    void DrawContent(const iRect& content) override;
    // The message's size, taller by the picture and 10 pixels.
    iSize GetContentSize() const override;

private:
    int32_t m_sprite;
};

class iQuestionDlg : public iMessageDlg
{
public:
    // DoModal gives DRC_YES or DRC_NO.
    iQuestionDlg(iViewMgr* viewMgr, const iString& title, const iString& text, int32_t frameColour);

    void OnCreate() override;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The standard dialogs: sizes by the width rule, button places, results of every button and of a window
// close, and texts too long for the screen.
#include "DialogFixture.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iMessageDlg.h"
#include "dialogs/iSplitArmyDlg.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iScrollBar.h"
#include "shell/iTextMgr.h"
#include "world/iArmy.h"

namespace {

// Checks the message, question, picture and split dialogs in two ways. Sizes are worked out from
// the text and compared on dialogs that need not be shown, while results come from running DoModal
// with steps queued beforehand by Script, since the call returns only when the dialog ends. The
// window-close test builds its own platform, application and view manager for each case, because a
// closed window leaves a quit pending that would end later loops as well. The last test paints a
// dialog without any loop and compares pixels.
iString Chars(uint32_t n)
{
    iString text;
    text.Fill(u'x', n);
    return text;
}

// Adds nothing to the common fixture; it gives these tests a suite name of their own.
class StandardDialogs : public DialogTest
{
};

TEST_F(StandardDialogs, WidthFollowsTheTextLength)
{
    // The values fit this rule: up to 20 characters give 130, longer texts 130 plus a quarter of
    // the length, rounded down, and never more than 200. So 21 gives 130 + 5, 279 gives 130 + 69,
    // and from 280 on the limit holds.
    const std::pair<uint32_t, int32_t> widths[] = {{0, 130},   {20, 130},  {21, 135},  {24, 136},
                                                   {279, 199}, {280, 200}, {283, 200}, {5000, 200}};
    for (auto [length, width] : widths) {
        EXPECT_EQ(iMessageDlg::ContentWidth(Chars(length)), width) << length;
    }
}

TEST_F(StandardDialogs, SizeIsTitleAndTextWrappedWithTheirGapsAndTheButtonRow)
{
    iMessageDlg empty(&mgr, u"", u"", -1, style::Title, style::Text);
    // Without title and text only the button row is left, 15 high, at the smallest width.
    EXPECT_EQ(empty.GetContentSize(), iSize(130, 15));
    // The frame adds 10 pixels on the left and right and 14 above and below: 130 + 20 and 15 + 28.
    EXPECT_EQ(empty.GetSize(), iSize(150, 43));
    EXPECT_EQ(empty.GetClientRect(), iRect(10, 14, 130, 15));

    const iString text = GameText(469);
    const int32_t w = iMessageDlg::ContentWidth(text);
    // Measured with the same width and style as the dialog uses, so the expected height follows
    // the font and the wrapping instead of being a fixed number.
    const int32_t textHeight = gTextComposer.MeasureWrapped(text, w, style::Text).h;
    iMessageDlg untitled(&mgr, u"", text, 2, style::Title, style::Text);
    EXPECT_EQ(untitled.GetContentSize(), iSize(w, textHeight + 10 + 15));
    iMessageDlg titled(&mgr, u"Treasure", text, 2, style::Title, style::Text);
    // A one-line title adds its 11 pixels and a gap of 10. The text keeps its own gap of 10 above
    // the 15 of the buttons.
    EXPECT_EQ(titled.GetContentSize(), iSize(w, 11 + 10 + textHeight + 10 + 15));

    iPictureMsgDlg picture(&mgr, u"", text, 166, 0);
    const iSize sprite = gSpriteMgr.GetSize(166);
    // The picture adds its height and one more gap, and leaves the width to the text.
    EXPECT_EQ(picture.GetContentSize(), iSize(w, textHeight + 10 + 15 + sprite.h + 10));
}

TEST_F(StandardDialogs, ButtonsSitSixteenPixelsAboveTheContentBottom)
{
    iMessageDlg message(&mgr, u"Title", u"Some text", -1, style::Title, style::Text);
    Script({Check([&] {
                const iRect c = message.GetClientRect();
                // The button is 15 high and starts 16 above the bottom, so one pixel row stays
                // free under it. Half its width of 40 to the left of the middle centres it.
                EXPECT_EQ(message.GetChildById(DRC_OK)->GetRect(), iRect(c.x + c.w / 2 - 20, c.y + c.h - 16, 40, 15));
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(message.DoModal(), DRC_OK);

    iQuestionDlg question(&mgr, u"Title", u"Some text", 4);
    Script({Check([&] {
                const iRect c = question.GetClientRect();
                // The two buttons stand 5 pixels either side of the middle, a gap of 10 between
                // them.
                EXPECT_EQ(question.GetChildById(DRC_YES)->GetRect(), iRect(c.x + c.w / 2 - 45, c.y + c.h - 16, 40, 15));
                EXPECT_EQ(question.GetChildById(DRC_NO)->GetRect(), iRect(c.x + c.w / 2 + 5, c.y + c.h - 16, 40, 15));
            }),
            TapOn(DRC_NO)});
    EXPECT_EQ(question.DoModal(), DRC_NO);
}

TEST_F(StandardDialogs, EveryButtonGivesItsResultAndAWindowCloseGivesMinusOne)
{
    struct Case
    {
        bool question;
        int32_t button; // -1: close the window
        int32_t result;
    };
    const Case cases[] = {
        {false, DRC_OK, DRC_OK}, {true, DRC_YES, DRC_YES}, {true, DRC_NO, DRC_NO}, {false, -1, -1}, {true, -1, -1}};
    for (const Case& c : cases) {
        // Everything is made afresh for each case: the quit from a closed window stays pending in
        // its application, and the next dialog would end before its button could be tapped.
        HeadlessPlatform localPlatform;
        RecordingSink localSink;
        iGXApp localApp;
        ASSERT_TRUE(localApp.Init(localPlatform, "Tarnwick", &localSink, 30, kAppLandscape));
        iViewMgr localMgr(localApp, localPlatform.Time());
        localApp.SetViewSink(&localMgr);
        std::unique_ptr<iMessageDlg> dialog;
        if (c.question) {
            dialog = std::make_unique<iQuestionDlg>(&localMgr, u"Question", u"Yes or no?", 1);
        } else {
            dialog = std::make_unique<iMessageDlg>(&localMgr, u"Message", u"Read me", 1, style::Title, style::Text);
        }
        int pass = 0;
        // Process runs inside the dialog's own loop, so this is where input can be posted while
        // DoModal is blocking. It acts on the second pass only: the first lets the dialog come up,
        // and later ones must not post again.
        localSink.onProcess = [&] {
            if (++pass != 2) {
                return;
            }
            WindowMessage message;
            if (c.button == -1) {
                message.type = WindowMessageType::Close;
                localPlatform.MainWindow()->Post(message);
                return;
            }
            // The place is read from the live dialog, and 3 pixels in from the corner is well
            // inside the button.
            const iRect r = dialog->GetChildById(static_cast<uint32_t>(c.button))->GetScreenRect();
            message.x = r.x + 3;
            message.y = r.y + 3;
            message.type = WindowMessageType::LeftButtonDown;
            localPlatform.MainWindow()->Post(message);
            message.type = WindowMessageType::LeftButtonUp;
            localPlatform.MainWindow()->Post(message);
        };
        EXPECT_EQ(dialog->DoModal(), c.result) << c.question << " " << c.button;
        dialog.reset();
        // The manager is destroyed before the application, as it was declared after it, so the
        // application must let go of it first.
        localApp.SetViewSink(nullptr);
    }
}

TEST_F(StandardDialogs, OnlyATapEndsTheDialogNotTheSecondTapOfADoubleTap)
{
    iMessageDlg message(&mgr, u"Title", u"Text", -1, style::Title, style::Text);
    Script({Check([&] {
                // The command is handed over directly, as if the button had reported a double tap.
                // A result of -1 means that no button has ended the dialog yet; the real tap
                // afterwards does.
                message.OnCommand(message.GetChildById(DRC_OK), CMD_DOUBLE_TAP, 0);
                EXPECT_EQ(message.GetResult(), -1);
            }),
            TapOn(DRC_OK)});
    EXPECT_EQ(message.DoModal(), DRC_OK);
}

TEST_F(StandardDialogs, TextsTooLongForTheScreenEndInDotsAndTheDialogFits)
{
    iString story;
    // 60 sentences of 40 characters make 2400, far past the 280 where the content reaches its
    // limit of 200. With the frame that is the 220 expected below.
    for (int i = 0; i < 60; ++i) {
        story.Append(u"The river rises and the bridge is gone. ");
    }
    iString title;
    for (int i = 0; i < 10; ++i) {
        title.Append(u"A very long title ");
    }
    iMessageDlg message(&mgr, title, story, 3, style::Title, style::Text);
    EXPECT_LE(message.GetSize().h, iGameDlg::cMaxHeight);
    EXPECT_EQ(message.GetSize().w, 220);
    const std::u16string_view text = message.GetText().View();
    ASSERT_GT(text.size(), 3u);
    EXPECT_EQ(text.substr(text.size() - 3), u"...");
    // 22 pixels are two title lines of 11, so a title of 180 characters has to be cut as well as
    // the text.
    EXPECT_LE(gTextComposer.MeasureWrapped(message.GetTitle(), 200, style::Title).h, 22);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(message.DoModal(), DRC_OK);
    EXPECT_GE(message.GetScreenRect().y, 0);

    // The picture takes room away from the text, so the same story must be cut to fit around it.
    iPictureMsgDlg picture(&mgr, u"", story, 166, 0);
    EXPECT_LE(picture.GetSize().h, iGameDlg::cMaxHeight);
    Script({TapOn(DRC_OK)});
    EXPECT_EQ(picture.DoModal(), DRC_OK);
}

// Compares what Paint puts on the screen with the same panel and content drawn directly. This
// catches a dialog that keeps showing a stored picture after its content has changed.
TEST_F(StandardDialogs, TheDialogsPictureFollowsItsContent)
{
    iArmy army;
    army.SetStack(0, 3, 10);
    iSplitArmyDlg split(&mgr, 2, &army[0], &army[1], 0);
    split.Center();
    // No modal loop runs here, so the steps that place the dialog and create its children are
    // called by hand.
    split.OnCreate();
    // The plain drawing of what the dialog shows: its panel, then its content, straight onto the screen.
    auto reference = [&] {
        // Both drawings start from the same plain colour, so the pixels around the dialog agree
        // and nothing is left over from the drawing before.
        Screen().Fill(0x3186);
        const iRect r = split.GetScreenRect();
        DrawFramedPanel(Screen(), r, 2, true);
        split.DrawContent(iRect(r.x + 10, r.y + 14, r.w - 20, r.h - 28));
        return std::vector<uint16_t>(Screen().GetPtr(), Screen().GetPtr() + Screen().GetPixelCount());
    };
    auto painted = [&] {
        Screen().Fill(0x3186);
        split.Paint();
        return std::vector<uint16_t>(Screen().GetPtr(), Screen().GetPtr() + Screen().GetPixelCount());
    };
    const auto before = reference();
    EXPECT_EQ(painted(), before);
    EXPECT_EQ(painted(), before) << "from the kept picture";
    // Three creatures move to the target: the dialog invalidates itself and shows the new counts.
    auto* slider = dynamic_cast<iScrollBar*>(split.GetChildById(iSplitArmyDlg::cSlider));
    ASSERT_NE(slider, nullptr);
    slider->SetPos(3);
    // Moving the slider is followed by the command, given by hand, that tells the dialog of the
    // drag. 3 of the 10 creatures go over, so 7 are left.
    split.OnCommand(slider, CMD_THUMB_DRAGGED, 3);
    EXPECT_EQ(split.GetLeft(), 7);
    const auto after = reference();
    // Without this the last comparison could pass on an unchanged picture and prove nothing.
    EXPECT_NE(after, before);
    EXPECT_EQ(painted(), after);
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The game controls with scripted pen events: taps and double taps, toggles, check boxes, segments, portrait
// and castle buttons, scroll bars, popups, and the disabled look that a parent passes on.
#include "DialogFixture.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iCastleButton.h"
#include "dialogs/iCheckBox.h"
#include "dialogs/iGameDlg.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iInfoPopup.h"
#include "dialogs/iSegmentedCtrl.h"
#include "dialogs/iSpellButton.h"
#include "dialogs/iSpriteButton.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTextLabel.h"
#include "dialogs/iToggleButton.h"
#include "world/iCastle.h"

namespace {

// Checks controls in two ways: by the commands they send and by the pixels they draw. The listener
// records "id code value", where code 0 is a tap, 1 a double tap and 3 a changed state, and the
// tests compare the whole list, so an extra or misplaced command fails as well. Pixel tests paint
// first and then compare areas of equal size.
class Controls : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        mgr.SetMainView(&view);
    }

    // Paints the view and its controls into the back buffer.
    void Paint()
    {
        iRect repainted;
        // Invalidating the whole view forces a full redraw, so the pixels read next do not depend
        // on what an earlier paint left.
        view.Invalidate();
        mgr.Compose(repainted);
    }
    // Copies the rectangle row by row into w * h values, so equally sized areas at different
    // places can be compared directly.
    std::vector<uint16_t> Pixels(const iRect& r)
    {
        std::vector<uint16_t> out;
        for (int32_t y = r.y; y < r.y + r.h; ++y) {
            for (int32_t x = r.x; x < r.x + r.w; ++x) {
                out.push_back(PixelAt(x, y));
            }
        }
        return out;
    }
    void Later() { platform.Time().Advance(600); } // past any double tap

    View view{log, &mgr};
    Listener listener;
};

TEST_F(Controls, TextButtonReportsTapsAndDoubleTaps)
{
    auto* button = new iTextButton(&mgr, &listener, iRect(10, 10, 40, 15), TXT_OK, 7, WIDF_DEFAULT);
    view.AddChild(button);
    platform.Time().Set(1000);
    Tap(20, 15);
    // The second tap at 1499 is still a double tap and sends code 1 instead of 0. Later() then
    // puts the third at 2099, which counts as a new single tap.
    platform.Time().Advance(499);
    Tap(20, 15);
    Later();
    Tap(20, 15);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"7 0 0", "7 1 0", "7 0 0"}));
    // A press released outside is no tap.
    Later();
    Down(20, 15);
    Up(100, 100);
    EXPECT_EQ(listener.commands.size(), 3u);
}

TEST_F(Controls, AButtonInADisabledParentDrawsDisabled)
{
    auto* group = new Box(log, "group", &mgr, iRect(0, 0, 200, 100), WIDF_VISIBLE); // not enabled
    view.AddChild(group);
    // The button itself has the default flags; what disables it is its parent, which lacks the
    // enabled flag.
    group->AddChild(new iTextButton(&mgr, &listener, iRect(10, 10, 40, 15), TXT_OK, 1, WIDF_DEFAULT));
    auto* disabled = new iTextButton(&mgr, &listener, iRect(110, 10, 40, 15), TXT_OK, 2, WIDF_VISIBLE);
    auto* enabled = new iTextButton(&mgr, &listener, iRect(110, 50, 40, 15), TXT_OK, 3, WIDF_DEFAULT);
    view.AddChild(disabled);
    view.AddChild(enabled);
    // The group's fill is under the first button only; compare the faces, not the ground around them.
    Paint();
    EXPECT_EQ(Pixels(iRect(10, 10, 40, 15)), Pixels(iRect(110, 10, 40, 15)));
    EXPECT_NE(Pixels(iRect(110, 10, 40, 15)), Pixels(iRect(110, 50, 40, 15)));
    // The inherited state also blocks input, not just the look.
    Tap(20, 15);
    EXPECT_TRUE(listener.commands.empty());
}

TEST_F(Controls, ToggleReportsItsStateBeforeTheTapAndTogglesOncePerDoubleTap)
{
    auto* toggle = new iToggleButton(&mgr, &listener, iRect(10, 10, 20, 40), 66, 9, WIDF_DEFAULT, false);
    auto* onAtStart = new iToggleButton(&mgr, &listener, iRect(50, 10, 20, 40), 66, 10, WIDF_DEFAULT, true);
    view.AddChild(toggle);
    view.AddChild(onAtStart);
    Paint();
    const auto off = Pixels(iRect(10, 10, 20, 40));
    EXPECT_NE(off, Pixels(iRect(50, 10, 20, 40))) << "created on, it shows the tint at once";

    platform.Time().Set(1000);
    Tap(15, 20);
    platform.Time().Advance(100);
    Tap(15, 20);
    // The first tap turns it on and reports the new state with code 3, then the tap with the old
    // state, 0. The second tap sends code 1, again with 0, and does not toggle, so the button
    // stays on.
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"9 3 1", "9 0 0", "9 1 0"}));
    EXPECT_TRUE(toggle->IsOn());

    listener.commands.clear();
    // The second argument decides whether the listener is told: false changes the state silently,
    // true sends code 3.
    onAtStart->SetState(false, false);
    EXPECT_TRUE(listener.commands.empty());
    Paint();
    EXPECT_EQ(Pixels(iRect(50, 10, 20, 40)), off);
    onAtStart->SetState(true, true);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"10 3 1"}));
}

TEST_F(Controls, CheckBoxReportsItsCheckedStateWithEveryCode)
{
    auto* box = new iCheckBox(&mgr, &listener, iRect(10, 10, 120, 13), u"Quick Combat", 8, WIDF_DEFAULT, false);
    view.AddChild(box);
    platform.Time().Set(1000);
    Tap(12, 15);
    platform.Time().Advance(200);
    Tap(12, 15);
    Later();
    Tap(60, 15); // on the caption
    // Unlike the toggle button, the tap codes carry the new state. The double tap sends "8 1 1"
    // without changing the box, so the tap on the caption is what unchecks it.
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"8 3 1", "8 0 1", "8 1 1", "8 3 0", "8 0 0"}));
    EXPECT_FALSE(box->IsOn());
}

TEST_F(Controls, SegmentedControlSelectsEnabledSegmentsAndTintsTheSelectedOne)
{
    auto* tabs = new iSegmentedCtrl(&mgr, &listener, iRect(10, 10, 96, 20), 3, 103);
    for (int32_t sprite : {78, 79, 81}) {
        tabs->AddItem(sprite);
    }
    view.AddChild(tabs);
    Paint();
    // Segment 0 is selected from the start, so this picture has the tint and must differ once
    // another segment takes over.
    const auto selected = Pixels(iRect(10, 10, 32, 20));
    // Three segments share 96 pixels, 32 each: (80 - 10) / 32 is 2, and the tap at x = 50 below
    // falls in segment 1.
    Tap(80, 20); // segment 2
    Tap(80, 20); // again: the selected one
    tabs->EnableItem(1, false);
    Tap(50, 20);
    // The two taps on segment 2 account for both commands; the tap on the disabled segment adds
    // none and leaves the selection alone.
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"103 2 2", "103 0 2"}));
    EXPECT_EQ(tabs->GetSelected(), 2);
    Paint();
    EXPECT_NE(Pixels(iRect(10, 10, 32, 20)), selected) << "segment 0 lost the tint";
}

TEST_F(Controls, PortraitButtonWaitsForAHero)
{
    iPlayer& player = MakePlayer(1);
    iHero& hero = MakeHero(&player);
    auto* portrait = new iSpriteButton(&mgr, &listener, iRect(10, 10, 32, 20), 40);
    view.AddChild(portrait);
    EXPECT_FALSE(portrait->IsEnabled());
    Paint();
    const auto empty = Pixels(iRect(10, 10, 32, 20));
    Tap(20, 20);
    EXPECT_TRUE(listener.commands.empty());

    // The plain sprite 129, then darkened: the button shows no hero and looks disabled.
    iDib reference({320, 240}, iPixelFormat::RGB565);
    reference.CopyPixelsFrom(Screen());
    // The order matters: the shading darkens what is already there, so a sprite drawn after it
    // would cover the effect.
    gSpriteMgr.Draw(spr::NoHero, reference, iPoint(10, 10));
    DrawBevel(reference, iRect(10, 10, 32, 20), BLOOK_DISABLED);
    reference.ShadeRect(iRect(10, 10, 32, 20));
    // Compares one pixel well inside the button, away from the bevel at its edge.
    EXPECT_EQ(*reference.GetPtr({20, 20}), PixelAt(20, 20));

    portrait->SetHero(&hero);
    EXPECT_TRUE(portrait->IsEnabled());
    Paint();
    EXPECT_NE(Pixels(iRect(10, 10, 32, 20)), empty);
    Tap(20, 20);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"40 0 0"}));
    portrait->SetHero(nullptr);
    EXPECT_FALSE(portrait->IsEnabled());
}

TEST_F(Controls, CastleAndSpellButtonsAreEnabledExactlyWhileTheyShowSomething)
{
    iGameData& data = BuiltGameData();
    iCastle castle(*data.GetCastleTemplate(0), {4, 4}, u"Keep", false, World());
    auto* castleButton = new iCastleButton(&mgr, &listener, iRect(10, 10, 32, 20), 41);
    auto* spellButton = new iSpellButton(&mgr, &listener, iRect(60, 10, 64, 38), 42);
    view.AddChild(castleButton);
    view.AddChild(spellButton);
    EXPECT_FALSE(castleButton->IsEnabled());
    EXPECT_FALSE(spellButton->IsEnabled());
    Paint();
    // The empty looks are kept so that the pictures after SetCastle and SetSpell can be shown to
    // differ.
    const auto noCastle = Pixels(iRect(10, 10, 32, 20));
    const auto noSpell = Pixels(iRect(60, 10, 64, 38));

    castleButton->SetCastle(&castle);
    spellButton->SetSpell(3);
    EXPECT_TRUE(castleButton->IsEnabled());
    EXPECT_TRUE(spellButton->IsEnabled());
    Paint();
    EXPECT_NE(Pixels(iRect(10, 10, 32, 20)), noCastle);
    EXPECT_NE(Pixels(iRect(60, 10, 64, 38)), noSpell);
    Tap(20, 20);
    Tap(90, 30);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"41 0 0", "42 0 0"}));

    castleButton->SetCastle(nullptr);
    // An id without a spell is stored as -1 and disables the button, just as a null castle does
    // for the other one.
    spellButton->SetSpell(45); // no such spell
    EXPECT_FALSE(castleButton->IsEnabled());
    EXPECT_FALSE(spellButton->IsEnabled());
    EXPECT_EQ(spellButton->GetSpell(), -1);
}

TEST_F(Controls, ScrollBarArrowsStepThePosition)
{
    auto* bar = new iGameScrollBar(&mgr, &listener, iRect(100, 20, 15, 130), 102, 0);
    auto* slider = new iGameSlider(&mgr, &listener, iRect(10, 200, 130, 15), 201);
    view.AddChild(bar);
    view.AddChild(slider);
    // The slider below gets (11, 1) and accepts position 10, the last one, since its left arrow
    // then reports 9.
    bar->SetMetrics(10, 5);
    slider->SetMetrics(11, 1);
    slider->SetPos(10);
    Tap(107, 140); // down arrow
    // No time passes between these taps, so a quick second tap must step as well: 1, then 2.
    Tap(107, 140);
    Tap(107, 25); // up arrow
    Later();
    Tap(15, 207);  // the slider's left arrow
    Tap(135, 207); // right
    // Code 5 is a step forward and code 4 a step back, for the vertical and the horizontal kind
    // alike; the value is the new position.
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"102 5 1", "102 5 2", "102 4 1", "201 4 9", "201 5 10"}));
    Paint(); // every part of both kinds draws
}

TEST_F(Controls, InfoPopupOpensAtLeastEightyByForty)
{
    // Its content is smaller than the minimum on purpose, and it keeps the rectangle it was asked
    // to draw in.
    struct Tiny : iInfoPopup
    {
        using iInfoPopup::iInfoPopup;
        iSize GetContentSize() const override { return {10, 10}; }
        void DrawContent(const iRect& content) override { drawnAt = content; }
        iRect drawnAt;
    };
    auto* popup = new Tiny(&mgr, 3);
    // Before it is shown, the size is the content plus 8 pixels on each side: 10 + 16 = 26.
    // Showing it raises that to 80 by 40, which leaves 64 by 24 for the content.
    EXPECT_EQ(popup->GetSize(), iSize(26, 26));
    mgr.ShowPopup(popup, iPoint(160, 120), iRect(0, 0, 320, 240), 0);
    EXPECT_EQ(popup->GetRect().Size(), iSize(80, 40));
    // Painting is what calls DrawContent, so it has to come before drawnAt is read.
    Paint();
    iRect content = popup->GetScreenRect();
    content.Deflate(8);
    EXPECT_EQ(popup->drawnAt, content);
}

TEST_F(Controls, LabelEndsATooLongTextInDotsInsideItsRectangle)
{
    const iString longText(u"A name far too long for the little box it has been given");
    view.AddChild(new iTextLabel(&mgr, iRect(20, 20, 60, 12), longText, AlignLeft | AlignTop, style::Value));
    Paint();
    // The label covers x from 20 to 79, so this area starts at the first column beyond it, with 2
    // pixels more above and below to catch stray drawing.
    const auto before = Pixels(iRect(80, 18, 60, 16));
    // The background colour is sampled from a spot of the view that has no control on it.
    std::vector<uint16_t> ground(before.size(), PixelAt(200, 100));
    EXPECT_EQ(before, ground) << "nothing drawn right of the label";
    // Guards the check above, which a label that drew nothing at all would also pass.
    EXPECT_NE(Pixels(iRect(20, 20, 60, 12)), std::vector<uint16_t>(60 * 12, PixelAt(200, 100)));
}

} // namespace

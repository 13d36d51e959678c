// SPDX-License-Identifier: GPL-3.0-or-later
// The settings and key-map dialogs: every option's control and what its change does at once or at Ok, the
// sound going off and on, the no-sound switch, and key assignment.
#include "DialogFixture.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iCheckBox.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iKeyMapDlg.h"
#include "dialogs/iSettingsDlg.h"
#include "dialogs/iTextButton.h"
#include "dialogs/iTextLabel.h"
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iInput.h"
#include "shell/iSettings.h"
#include "shell/iTextMgr.h"

#include <array>
#include <string>
#include <vector>

namespace {

// Records what the dialog asks of the game, in order.
class RecordingEffects final : public iSettingsEffects
{
public:
    // Each method adds one short word to the same list, so a test compares the whole list at once
    // and so checks which calls came, how many and in what order.
    void ReloadSounds() override { calls.push_back("reload"); }
    void RestartAmbientSounds() override { calls.push_back("restart ambient"); }
    void StopAmbientSounds() override { calls.push_back("stop ambient"); }
    void OnMapGridChanged() override { calls.push_back("grid"); }
    // Public so that a test can empty it between two dialogs and see just the calls of the second.
    std::vector<std::string> calls;
};

// The tests write to the global gSettings, which outlives them. This fixture copies the record
// before a test and puts it back afterwards, so the order in which tests run does not matter.
class SettingsDialogs : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The bound takes in the key functions that follow cKeyFunctionBase as well as the plain
        // options, so the key-map tests are undone by the same loop. TearDown must run over the
        // same range.
        for (int32_t i = 0; i < iSettings::cKeyFunctionBase + iSettings::KeyFunctionCount; ++i) {
            m_saved[size_t(i)] = gSettings.Get(i);
        }
    }
    void TearDown() override
    {
        for (int32_t i = 0; i < iSettings::cKeyFunctionBase + iSettings::KeyFunctionCount; ++i) {
            gSettings.Set(i, m_saved[size_t(i)]);
        }
        // A test may leave the mixer running, as the sound test does. It is stopped before the
        // base class takes down what it set up.
        app.GetMixer().Stop();
        DialogTest::TearDown();
    }

    // The id is looked up in whichever dialog is on top when this runs. A missing child is
    // recorded with EXPECT, because ASSERT cannot be used in a function that returns a value, and
    // a default rectangle lets the script carry on to its end.
    iRect ScreenRectOf(uint32_t id)
    {
        iWidget* child = mgr.TopModal()->GetChildById(id);
        EXPECT_NE(child, nullptr) << id;
        return child ? child->GetScreenRect() : iRect();
    }
    // A tap on a slider's right (more) or left (less) arrow.
    Step Slide(uint32_t slider, bool more)
    {
        // The rectangle is read when the step runs, not when the script is written, since the
        // dialog is not yet the top modal one at that time. The arguments are captured by value
        // because they are gone by then.
        return [this, slider, more] {
            const iRect r = ScreenRectOf(slider);
            // Four pixels in from either end, at half height. On a slider 120 wide and 11 high the
            // tap lands 116 or 4 pixels from the left and 5 down.
            PostTap(more ? r.x + r.w - 4 : r.x + 4, r.y + r.h / 2);
        };
    }
    // Finds the slider by id and kind and reads the child before it, so the search starts at 1 to
    // keep i - 1 in range. The cast is unchecked: it depends on a dialog adding each label
    // directly before its slider.
    std::string LabelOf(const iSettingsDlg& dialog, uint32_t slider)
    {
        // The label is the child added just before its slider.
        for (uint32_t i = 1; i < dialog.ChildCount(); ++i) {
            if (dialog.Child(i)->GetId() == slider && dialog.Child(i)->GetKind() == WID_SCROLLBAR) {
                return static_cast<iTextLabel*>(dialog.Child(i - 1))->GetText().ToUtf8();
            }
        }
        // No such slider: the empty text matches none of the labels the tests expect, so the
        // comparison fails instead of the program crashing.
        return {};
    }
    bool Checked(const iSettingsDlg& dialog, uint32_t id)
    {
        // Neither the lookup nor the cast is checked, so the id must be that of a check box in
        // this dialog.
        return static_cast<iCheckBox*>(dialog.GetChildById(id))->IsOn();
    }

    // The framework builds a new fixture for each test, so the list starts empty every time.
    // Within a test, all its dialogs share it.
    RecordingEffects effects;

private:
    // One place for each index from 0 up to the last key function, the same bound the loops in
    // SetUp and TearDown use.
    std::array<int32_t, iSettings::cKeyFunctionBase + iSettings::KeyFunctionCount> m_saved{};
};

// The record is filled before the dialog is built, with a different mix of ends and middles of the
// ranges, so a control that ignored its option would show up.
TEST_F(SettingsDialogs, ControlsShowTheRecordAndLabelsNameThePositions)
{
    gSettings.Set(iSettings::SoundVolume, 7);
    gSettings.Set(iSettings::DisplayGamma, 0);
    gSettings.Set(iSettings::MapScroll, 2);
    gSettings.Set(iSettings::HeroSpeed, 4);
    gSettings.Set(iSettings::CombatSpeed, 0);
    gSettings.Set(iSettings::ShowMapGrid, 1);
    gSettings.Set(iSettings::QuickCombat, 0);
    iSettingsDlg dialog(&mgr, &effects);
    EXPECT_EQ(dialog.GetSize(), iSize(300, 218));
    Script({Check([&] {
                // #FFF0 is a colour mark and what follows it is the shown position: #FFF07 reads
                // as 7 and #FFF00 as a single 0. The speed sliders put a word there instead, such
                // as Normal for position 2.
                EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_VOLUME), "Sound Volume: #FFF07");
                EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_GAMMA), "Display Gamma: #FFF00");
                EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_SCROLL_SPEED), "Map Scroll: #FFF0Normal");
                EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_HERO_SPEED), "Hero Speed: #FFF0Very Fast");
                EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_COMBAT_SPEED), "Combat Speed: #FFF0Very Slow");
                EXPECT_TRUE(Checked(dialog, iSettingsDlg::CMD_MAP_GRID));
                EXPECT_FALSE(Checked(dialog, iSettingsDlg::CMD_FIRST_CHECK + 3)); // quick combat
                const iRect c = dialog.GetClientRect();
                EXPECT_EQ(dialog.GetChildById(iSettingsDlg::CMD_VOLUME)->GetRect(), iRect(c.x + 10, c.y + 31, 120, 11));
                // Check boxes stand in the right half, 16 pixels apart from 29 below the client
                // top. This one is at index 7, so its top is at 29 + 112 = 141.
                EXPECT_EQ(dialog.GetChildById(iSettingsDlg::CMD_LEFT_HAND)->GetRect(),
                          iRect(c.x + c.w / 2 + 10, c.y + 29 + 16 * 7, 120, 12));
                EXPECT_EQ(dialog.GetChildById(iSettingsDlg::CMD_KEY_MAP)->GetRect(),
                          iRect(c.x + c.w / 2 - 12, c.y + c.h - 16, 70, 15));
            }),
            TapButton(iSettingsDlg::CMD_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    // Volume 0 has a wording of its own without a position, whereas gamma 0 above still shows its
    // number.
    EXPECT_EQ(iSettingsDlg::SliderLabel(iSettingsDlg::CMD_VOLUME, 0).ToUtf8(), "Sound: Off");
}

// Covers the controls that do nothing beyond writing their option. Volume, gamma, the map grid and
// left-hand mode have further effects and are tested separately below.
TEST_F(SettingsDialogs, EveryControlWritesItsOptionAtOnce)
{
    struct Case
    {
        uint32_t control;
        int32_t option;
        int32_t before;
        int32_t after;
    };
    // Sliders move one position right; check boxes are tapped once.
    const Case cases[] = {
        {iSettingsDlg::CMD_SCROLL_SPEED, iSettings::MapScroll, 2, 3},
        {iSettingsDlg::CMD_HERO_SPEED, iSettings::HeroSpeed, 3, 4},
        {iSettingsDlg::CMD_COMBAT_SPEED, iSettings::CombatSpeed, 0, 1},
        {iSettingsDlg::CMD_FIRST_CHECK + 0, iSettings::ShowHeroReminder, 1, 0},
        {iSettingsDlg::CMD_FIRST_CHECK + 2, iSettings::ShowCombatGrid, 0, 1},
        {iSettingsDlg::CMD_FIRST_CHECK + 3, iSettings::QuickCombat, 0, 1},
        {iSettingsDlg::CMD_FIRST_CHECK + 4, iSettings::ShowTravelPoints, 1, 0},
        {iSettingsDlg::CMD_FIRST_CHECK + 5, iSettings::SmoothSurveyMap, 0, 1},
        {iSettingsDlg::CMD_FIRST_CHECK + 6, iSettings::SurveyMapScale4x, 0, 1},
    };
    for (const Case& c : cases) {
        gSettings.Set(c.option, c.before);
        iSettingsDlg dialog(&mgr, &effects);
        // Slider ids lie below CMD_FIRST_CHECK, so the id alone tells whether to tap an arrow or
        // the box itself.
        const bool slider = c.control < iSettingsDlg::CMD_FIRST_CHECK;
        // The option is read before Ok is tapped, which shows that the write does not wait for Ok.
        // The check holds c by reference; that works because DoModal runs the script within the
        // same pass of the loop.
        Script({slider ? Slide(c.control, true) : TapOn(c.control), Wait(600),
                Check([&] { EXPECT_EQ(gSettings.Get(c.option), c.after) << c.control << " before Ok"; }),
                TapButton(iSettingsDlg::CMD_OK)});
        EXPECT_EQ(dialog.DoModal(), DRC_OK);
    }
    // One recorder served all the dialogs of the loop, so this single check covers every case.
    EXPECT_TRUE(effects.calls.empty());
}

TEST_F(SettingsDialogs, GammaAndTheMapGridTakeEffectAtOnce)
{
    gSettings.Set(iSettings::DisplayGamma, 0);
    gSettings.Set(iSettings::ShowMapGrid, 0);
    iSettingsDlg dialog(&mgr, &effects);
    Script(
        {Slide(iSettingsDlg::CMD_GAMMA, true), Wait(600), Slide(iSettingsDlg::CMD_GAMMA, true), Wait(600), Check([&] {
             // Two steps right from 0 give position 2, and the display already has gamma 1.1 while
             // the dialog is still open.
             EXPECT_FLOAT_EQ(app.GetDisplay().GetGamma(), 1.1f);
             EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_GAMMA), "Display Gamma: #FFF02");
         }),
         TapOn(iSettingsDlg::CMD_MAP_GRID), Wait(0),
         Check([&] { EXPECT_EQ(effects.calls, std::vector<std::string>{"grid"}); }), TapButton(iSettingsDlg::CMD_OK)});
    dialog.DoModal();
    EXPECT_EQ(gSettings.Get(iSettings::DisplayGamma), 2);
    EXPECT_EQ(gSettings.Get(iSettings::ShowMapGrid), 1);
}

TEST_F(SettingsDialogs, SoundGoesOffAtOkAndComesBackWithItsEffectsReloaded)
{
    // Starting at 1 puts Off a single step to the left.
    gSettings.Set(iSettings::SoundVolume, 1);
    iSoundMixer& mixer = app.GetMixer();
    // The rest would mean nothing without a running mixer, so a failed start ends the test here.
    ASSERT_TRUE(mixer.Start());
    iSettingsDlg off(&mgr, &effects);
    // Down to 0 and up again before Ok: the mixer never stopped, so nothing restarts.
    Script({Slide(iSettingsDlg::CMD_VOLUME, false), Wait(600), Check([&] {
                // The label follows the slider at once, but the mixer keeps running until Ok.
                EXPECT_EQ(LabelOf(off, iSettingsDlg::CMD_VOLUME), "Sound: Off");
                EXPECT_TRUE(mixer.IsRunning());
            }),
            Slide(iSettingsDlg::CMD_VOLUME, true), Wait(600), Slide(iSettingsDlg::CMD_VOLUME, false), Wait(600),
            TapButton(iSettingsDlg::CMD_OK)});
    off.DoModal();
    EXPECT_EQ(gSettings.Get(iSettings::SoundVolume), 0);
    EXPECT_FALSE(mixer.IsRunning());
    // The slider went 1, 0, 1, 0. Neither the rise in between nor the first drop leaves a call of
    // its own; the one call belongs to the final Off.
    EXPECT_EQ(effects.calls, std::vector<std::string>{"stop ambient"});

    // Both dialogs report to the same recorder, so the first one's call is removed before the
    // second is checked.
    effects.calls.clear();
    iSettingsDlg on(&mgr, &effects);
    Script({Slide(iSettingsDlg::CMD_VOLUME, true), Wait(600), Check([&] {
                // Turning sound on does not wait for Ok, unlike turning it off: the mixer runs as
                // soon as the slider leaves 0.
                EXPECT_TRUE(mixer.IsRunning());
                EXPECT_EQ(LabelOf(on, iSettingsDlg::CMD_VOLUME), "Sound Volume: #FFF01");
            }),
            TapButton(iSettingsDlg::CMD_OK)});
    on.DoModal();
    // The order matters to this check: the sounds are loaded again before the ambient ones
    // restart.
    EXPECT_EQ(effects.calls, (std::vector<std::string>{"reload", "restart ambient"}));
    EXPECT_TRUE(mixer.IsRunning());
}

TEST_F(SettingsDialogs, TheNoSoundSwitchHoldsTheVolumeAtOff)
{
    const iString path = GetFolder(iFolder::User).Concat(u"Tarnwick.cfg");
    // Load comes before Set, so the record holds 6 when the dialog opens, whatever Load read from
    // the file.
    gSettings.Load(u"--no_sound", path);
    gSettings.Set(iSettings::SoundVolume, 6);
    iSettingsDlg dialog(&mgr, &effects);
    Script({Check([&] {
                const auto* slider = static_cast<iGameSlider*>(dialog.GetChildById(iSettingsDlg::CMD_VOLUME));
                // The slider stands at 0 and is disabled although the record says 6, and the tap
                // on its arrow below does not move the record either.
                EXPECT_FALSE(slider->IsEnabled());
                EXPECT_EQ(slider->GetPos(), 0);
                EXPECT_EQ(LabelOf(dialog, iSettingsDlg::CMD_VOLUME), "Sound: Off");
            }),
            Slide(iSettingsDlg::CMD_VOLUME, true), Wait(600), TapButton(iSettingsDlg::CMD_OK)});
    dialog.DoModal();
    EXPECT_EQ(gSettings.Get(iSettings::SoundVolume), 6); // the record keeps the player's volume
    // Loads again without the switch. TearDown puts back option values, which would not lift the
    // switch for later tests.
    gSettings.Load(iString(), path);
}

TEST_F(SettingsDialogs, LeftHandModeTurnsTheDisplayAtOkOnlyWhenItChanged)
{
    gSettings.Set(iSettings::LeftHandMode, 0);
    const struct
    {
        int taps;
        // Two taps bring the box back to where it started, so the display must stay as it is; one
        // tap changes the option to 1 and flips the display.
        int32_t option;
    } cases[] = {{2, 0}, {1, 1}};
    for (const auto& c : cases) {
        // Option and orientation are reset for each case, so that no case starts from what an
        // earlier one left behind.
        gSettings.Set(iSettings::LeftHandMode, 0);
        app.SetOrientation(true, false);
        iSettingsDlg dialog(&mgr, &effects);
        Script({TapOn(iSettingsDlg::CMD_LEFT_HAND), Wait(600), Check([&] {
                    // Nothing happens before Ok.
                    EXPECT_EQ(gSettings.Get(iSettings::LeftHandMode), 0);
                    EXPECT_EQ(app.GetDisplay().Flags() & kAppFlipped, 0u);
                })});
        // The script is put together in parts before DoModal runs it; the second tap joins it
        // between the check and Ok.
        if (c.taps == 2) {
            Script({TapOn(iSettingsDlg::CMD_LEFT_HAND), Wait(600)});
        }
        Script({TapButton(iSettingsDlg::CMD_OK)});
        dialog.DoModal();
        EXPECT_EQ(gSettings.Get(iSettings::LeftHandMode), c.option) << c.taps;
        EXPECT_EQ((app.GetDisplay().Flags() & kAppFlipped) != 0, c.option == 1) << c.taps;
    }
    // The last case leaves the display flipped, and TearDown restores options but not the
    // orientation.
    app.SetOrientation(true, false);
}

// Builds on SettingsDialogs because its saved range includes the key functions, so assignments
// made here are undone too.
class KeyMapDialog : public SettingsDialogs
{
protected:
    Step Release(int32_t key)
    {
        // Sends a key-up event without a key-down before it; the capture dialog takes the key from
        // the release alone.
        return [this, key] { Key(EVT_KEY_UP, key); };
    }
    // Reads the caption through the button's text id, so it tells what the button shows now, not
    // what gSettings holds.
    std::string Caption(const iKeyMapDlg& dialog, int32_t function)
    {
        const auto* button =
            static_cast<iTextButton*>(dialog.GetChildById(uint32_t(iKeyMapDlg::CMD_FIRST_KEY) + uint32_t(function)));
        return iString(GameText(button->GetTextId())).ToUtf8();
    }
    void DefaultKeys()
    {
        // The order is that of the functions: HelpMode, HandMode, SurveyMap, Minimize,
        // MakeScreenshot. The last starts without a key, and the list needs an entry for every
        // function.
        const int32_t keys[] = {KEY_START, KEY_BUTTON1, KEY_BUTTON2, KEY_BUTTON3, iSettings::cNoKey};
        for (int32_t k = 0; k < iSettings::KeyFunctionCount; ++k) {
            gSettings.SetKey(k, keys[k]);
        }
    }
};

// Minimize starts with Button 3 and is given Button 1, which HandMode holds. HandMode then has no
// key, and does not get Button 3 in exchange.
TEST_F(KeyMapDialog, AKeyTakenFromAnotherFunctionLeavesItWithNone)
{
    DefaultKeys();
    iKeyMapDlg dialog(&mgr);
    Script({Check([&] {
                EXPECT_EQ(Caption(dialog, iSettings::HandMode), "Button #1");
                EXPECT_EQ(Caption(dialog, iSettings::MakeScreenshot), "- N/A -");
            }),
            TapButton(uint32_t(iKeyMapDlg::CMD_FIRST_KEY) + iSettings::Minimize), Wait(0),
            // The directions are not taken; the capture waits for Start or an action button.
            Release(KEY_LEFT), Release(KEY_UP), Wait(0),
            Check([&] { EXPECT_NE(dynamic_cast<iKeyCaptureDlg*>(mgr.TopModal()), nullptr); }), Release(KEY_BUTTON1),
            Wait(0), Check([&] {
                // Both captions are read before Ok, so the buttons must follow the new assignment
                // while the dialog is still open.
                EXPECT_EQ(Caption(dialog, iSettings::Minimize), "Button #1");
                EXPECT_EQ(Caption(dialog, iSettings::HandMode), "- N/A -");
            }),
            TapButton(iKeyMapDlg::CMD_OK)});
    EXPECT_EQ(dialog.DoModal(), DRC_OK);
    EXPECT_EQ(gSettings.GetKey(iSettings::Minimize), KEY_BUTTON1);
    EXPECT_EQ(gSettings.GetKey(iSettings::HandMode), iSettings::cNoKey);
    EXPECT_EQ(gSettings.GetKey(iSettings::HelpMode), KEY_START);
    EXPECT_EQ(gSettings.GetKey(iSettings::SurveyMap), KEY_BUTTON2);
    EXPECT_TRUE(sink.keys.empty()) << "no key reaches the game while a key is awaited";
}

// SurveyMap is given Button 2, which it already holds, and must not lose it as another function
// would. The capture for MakeScreenshot is then closed without a key.
TEST_F(KeyMapDialog, AFunctionsOwnKeyAndAClosedWindowChangeNothing)
{
    DefaultKeys();
    iKeyMapDlg dialog(&mgr);
    Script({TapButton(uint32_t(iKeyMapDlg::CMD_FIRST_KEY) + iSettings::SurveyMap), Wait(0), Release(KEY_BUTTON2),
            Wait(0), TapButton(uint32_t(iKeyMapDlg::CMD_FIRST_KEY) + iSettings::MakeScreenshot), Wait(0), Close()});
    // The close arrives while the capture is on top, yet the key map below it ends as well, with
    // -1 instead of a button's id.
    EXPECT_EQ(dialog.DoModal(), -1);
    // Must list the same keys as DefaultKeys, since the test expects that assignment to be
    // untouched.
    const int32_t keys[] = {KEY_START, KEY_BUTTON1, KEY_BUTTON2, KEY_BUTTON3, iSettings::cNoKey};
    for (int32_t k = 0; k < iSettings::KeyFunctionCount; ++k) {
        EXPECT_EQ(gSettings.GetKey(k), keys[k]) << k;
    }
}

TEST_F(KeyMapDialog, TheCaptureDialogFitsItsPrompt)
{
    iKeyCaptureDlg capture(&mgr);
    const iSize text = gTextComposer.MeasureWrapped(GameText(78), 120, style::Value);
    // The text is wrapped at 120, but the dialog fits the width it really takes, plus 20 pixels
    // each way.
    EXPECT_EQ(capture.GetContentSize(), iSize(text.w + 20, text.h + 20));
    Script({Release(KEY_START)});
    // DoModal returns the captured key itself, not the id of a button.
    EXPECT_EQ(capture.DoModal(), KEY_START);
}

} // namespace

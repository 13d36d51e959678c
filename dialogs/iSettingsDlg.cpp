// SPDX-License-Identifier: GPL-3.0-or-later
// iSettingsDlg: the options' controls and what each change does.
#include "dialogs/iSettingsDlg.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iCheckBox.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iKeyMapDlg.h"
#include "dialogs/iStateButton.h"
#include "dialogs/iTextLabel.h"
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iSettings.h"
#include "shell/iTextMgr.h"

namespace {

// Builds the options screen and carries changes to the settings record, mixer, display and game.
// OnCreate gives slider k the id 101 + k and check box i the id 201 + i, and OnCommand turns an id
// back into a table row by subtracting the base, so the order of both tables must match the ids.
// Slider moves refresh their label, then store the value. Two things wait for Close: stopping a
// mixer turned down to 0, and the left-hand mode.
constexpr int32_t cTitleText = 283;
constexpr int32_t cSoundText = 74;
constexpr int32_t cOffText = 75;
constexpr int32_t cKeyMapText = 76;
constexpr int32_t cSpeedText = 106; // + position: "Very Slow" to "Very Fast"

// The sliders' options in order, with their labels' texts and number of positions.
struct iSliderRow
{
    // Key under which gSettings reads and writes this slider's value.
    int32_t option;
    int32_t text;
    // Positions count from 0, so the volume's 11 are 0 to 10 and the others' 5 are 0 to 4.
    int32_t positions;
};
constexpr std::array<iSliderRow, 5> cSliders = {{
    {iSettings::SoundVolume, 101, 11},
    {iSettings::DisplayGamma, 102, 5},
    {iSettings::MapScroll, 103, 5},
    {iSettings::HeroSpeed, 104, 5},
    {iSettings::CombatSpeed, 105, 5},
}};

// The check boxes in order (ids 201 to 208), with their options and captions.
struct iCheckRow
{
    int32_t option;
    int32_t text;
};
constexpr std::array<iCheckRow, 8> cChecks = {{
    {iSettings::ShowHeroReminder, 93},
    {iSettings::ShowMapGrid, 94},
    {iSettings::ShowCombatGrid, 95},
    {iSettings::QuickCombat, 96},
    {iSettings::ShowTravelPoints, 97},
    {iSettings::SmoothSurveyMap, 98},
    {iSettings::SurveyMapScale4x, 99},
    {iSettings::LeftHandMode, 100},
}};

// The mixer's master volume of a volume option: 0, 25, 51 ... 256.
int32_t MasterVolume(int32_t option)
{
    // Multiplying before dividing keeps the fraction until the end: option 7 gives 1792 / 10 =
    // 179, and option 10 reaches the full 256.
    return option * 256 / 10;
}

// Where no game runs, nothing besides the settings changes.
iSettingsEffects gNoEffects;

} // namespace

// A null effects pointer is replaced by the shared do-nothing object, so the other methods call
// m_effects without a check. The pointer is only kept, so the caller's object must outlive the
// dialog.
iSettingsDlg::iSettingsDlg(iViewMgr* viewMgr, iSettingsEffects* effects)
    : iGameDlg(viewMgr, -1), m_effects(effects ? effects : &gNoEffects)
{
}

// Ids outside the five sliders give an empty string. Volume and gamma show the position as a
// number, the three speeds show a word.
iString iSettingsDlg::SliderLabel(uint32_t sliderId, int32_t position)
{
    // The subtraction is done signed, so an id below 101 turns negative and is caught by the range
    // check.
    const int32_t k = int32_t(sliderId) - CMD_VOLUME;
    if (k < 0 || k >= int32_t(cSliders.size())) {
        return iString();
    }
    const iString name = GameText(cSliders[size_t(k)].text);
    switch (sliderId) {
    case CMD_VOLUME:
        if (position == 0) {
            return iString(u"%s: %s", GameText(cSoundText), GameText(cOffText));
        }
        [[fallthrough]];
    case CMD_GAMMA:
        return iString(u"%s: #FFF0%d", name, position);
    default:
        // The speed words are consecutive texts: position 0 takes text 106, position 4 takes text
        // 110.
        return iString(u"%s: #FFF0%s", name, GameText(cSpeedText + position));
    }
}

void iSettingsDlg::OnCreate()
{
    const iRect c = GetClientRect();
    AddChild(new iTextLabel(m_viewMgr, iRect(c.x, c.y, c.w, 15), GameText(cTitleText), AlignTop, style::Title));
    // Rows are 28 pixels apart, each with its label 13 pixels above its slider. Labels start empty
    // because their text depends on the slider's position.
    for (size_t k = 0; k < cSliders.size(); ++k) {
        const int32_t top = c.y + 28 * int32_t(k);
        m_labels[k] =
            new iTextLabel(m_viewMgr, iRect(c.x + 10, top + 18, 120, 12), iString(), AlignTop, style::SmallText);
        AddChild(m_labels[k]);
        const uint32_t id = CMD_VOLUME + uint32_t(k);
        m_sliders[k] = new iGameSlider(m_viewMgr, this, iRect(c.x + 10, top + 31, 120, 11), id);
        m_sliders[k]->SetMetrics(cSliders[k].positions, 1);
        m_sliders[k]->SetPos(gSettings.Get(cSliders[k].option));
        AddChild(m_sliders[k]);
    }
    // Without sound the volume slider is locked at 0, while the stored volume stays as it was.
    // This comes before the labels are filled, so the first one reads as off.
    if (gSettings.NoSound()) {
        m_sliders[0]->SetEnabled(false);
        m_sliders[0]->SetPos(0);
    }
    // Needs both arrays complete, since UpdateLabel reads the slider and writes the label.
    for (size_t k = 0; k < cSliders.size(); ++k) {
        UpdateLabel(CMD_VOLUME + uint32_t(k));
    }
    for (size_t i = 0; i < cChecks.size(); ++i) {
        m_checks[i] = new iCheckBox(m_viewMgr, this, iRect(c.x + c.w / 2 + 10, c.y + 29 + 16 * int32_t(i), 120, 12),
                                    GameText(cChecks[i].text), CMD_FIRST_CHECK + uint32_t(i), WIDF_DEFAULT,
                                    gSettings.Get(cChecks[i].option) >= 1);
        AddChild(m_checks[i]);
    }
    AddTextButton(iRect(c.x + c.w / 2 - 57, c.y + c.h - 16, 40, 15), TXT_OK, CMD_OK);
    AddTextButton(iRect(c.x + c.w / 2 - 12, c.y + c.h - 16, 70, 15), cKeyMapText, CMD_KEY_MAP);
}

void iSettingsDlg::UpdateLabel(uint32_t sliderId)
{
    // Valid for slider ids 101 to 105 only; the index is not checked here.
    const size_t k = sliderId - CMD_VOLUME;
    m_labels[k]->SetText(SliderLabel(sliderId, m_sliders[k]->GetPos()));
}

// Commands are told apart by the sender's id; what param means depends on the control.
void iSettingsDlg::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    const uint32_t id = sender->GetId();
    switch (id) {
    case CMD_VOLUME:
        UpdateLabel(id);
        ChangeVolume(param);
        break;
    case CMD_GAMMA:
        UpdateLabel(id);
        gSettings.Set(iSettings::DisplayGamma, param);
        // Position 0 gives a gamma of 1.0 and position 4 gives 1.2. The value is read back from
        // the record, so the display follows what was stored.
        m_viewMgr->GetApp().GetDisplay().SetGamma(1.0f + 0.05f * float(gSettings.Get(iSettings::DisplayGamma)));
        break;
    case CMD_SCROLL_SPEED:
    case CMD_HERO_SPEED:
    case CMD_COMBAT_SPEED:
        UpdateLabel(id);
        // Example: the hero speed slider has id 104, so row 3 of the table supplies its option.
        gSettings.Set(cSliders[id - CMD_VOLUME].option, param);
        break;
    // This case keeps the left-hand box out of the default branch, which would store the new state
    // at once and leave Close no difference to detect.
    case CMD_LEFT_HAND:
        break; // put into effect by Ok
    case CMD_KEY_MAP:
        if (code == CMD_TAP) {
            iKeyMapDlg(m_viewMgr).DoModal();
        }
        break;
    case CMD_OK:
        if (code == CMD_TAP) {
            Close();
        }
        break;
    default:
        // A tap on a check box reports its new state, then the tap itself: the state is taken once.
        if (id >= CMD_FIRST_CHECK && id < CMD_FIRST_CHECK + cChecks.size() && code == CMD_STATE_CHANGED) {
            // Id 202 gives row 1, the map grid, the one check box whose change is also passed on
            // to the game.
            gSettings.Set(cChecks[id - CMD_FIRST_CHECK].option, param);
            if (id == CMD_MAP_GRID) {
                m_effects->OnMapGridChanged();
            }
        }
        break;
    }
}

void iSettingsDlg::ChangeVolume(int32_t value)
{
    gSettings.Set(iSettings::SoundVolume, value);
    iSoundMixer& mixer = m_viewMgr->GetApp().GetMixer();
    const int32_t volume = MasterVolume(gSettings.Get(iSettings::SoundVolume));
    // Turning the volume up from off restarts the sound in order: the effects are loaded, the
    // mixer runs at the new volume, and only then do the ambient sounds start.
    if (value > 0 && !mixer.IsRunning()) {
        // Whether the sounds load is not asked: without them the effects stay silent.
        m_effects->ReloadSounds();
        mixer.Start();
        mixer.SetMasterVolume(volume);
        m_effects->RestartAmbientSounds();
    } else {
        mixer.SetMasterVolume(volume); // a mixer turned down to 0 runs on silently until Ok
    }
}

void iSettingsDlg::Close()
{
    iGXApp& app = m_viewMgr->GetApp();
    // The ambient sounds are stopped while the mixer still runs, then the mixer is silenced and
    // shut down. A later move above 0 finds it stopped and takes the restart path in ChangeVolume.
    if (m_sliders[0]->GetPos() == 0 && app.GetMixer().IsRunning()) {
        m_effects->StopAmbientSounds();
        app.GetMixer().SetMasterVolume(0);
        app.GetMixer().Stop();
    }
    const bool leftHand = m_checks[CMD_LEFT_HAND - CMD_FIRST_CHECK]->IsOn();
    // The orientation is set only when the box differs from the record. The landscape flag is
    // passed on as it is, so only the hand changes.
    if (leftHand != (gSettings.Get(iSettings::LeftHandMode) != 0)) {
        app.SetOrientation((app.Flags() & kAppLandscape) != 0, leftHand);
        gSettings.Set(iSettings::LeftHandMode, leftHand ? 1 : 0);
    }
    EndDialog(DRC_OK);
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iSettingsDlg: the game's thirteen options as five sliders and eight check boxes, each written into the
// settings record as it changes and put into effect at once; the key map opens from it.
#pragma once

#include "dialogs/iGameDlg.h"

#include <array>

class iCheckBox;
class iGameSlider;
class iTextLabel;

// What the game does when an option changes more than the settings record; the game object implements it.
// Each operation does nothing by default, as where no game runs.
class iSettingsEffects
{
public:
    virtual ~iSettingsEffects() = default;
    // The sound comes back on: the sound effects are read again from their file.
    virtual void ReloadSounds() {}
    // The ambient sounds around the current hero start again (on the adventure map only).
    virtual void RestartAmbientSounds() {}
    // The sound goes off: every ambient sound stops.
    virtual void StopAmbientSounds() {}
    // The map grid was switched on or off: the adventure map is drawn anew on the next frame.
    virtual void OnMapGridChanged() {}
};

class iSettingsDlg : public iGameDlg
{
public:
    enum iCommand : uint32_t
    {
        CMD_OK = 0,
        CMD_VOLUME = 101, // the sliders 101 to 105, for options 0 to 4
        CMD_GAMMA = 102,
        CMD_SCROLL_SPEED = 103,
        CMD_HERO_SPEED = 104,
        CMD_COMBAT_SPEED = 105,
        CMD_FIRST_CHECK = 201, // the check boxes 201 to 208
        CMD_MAP_GRID = 202,
        CMD_LEFT_HAND = 208,
        CMD_KEY_MAP = 301,
    };

    // Without effects only the record, the mixer and the display change.
    explicit iSettingsDlg(iViewMgr* viewMgr, iSettingsEffects* effects = nullptr);

    // "Sound: Off", "Sound Volume: 7", "Hero Speed: Normal"...: the label of a slider at a position.
    static iString SliderLabel(uint32_t sliderId, int32_t position);

    void OnCreate() override;
    void DrawContent(const iRect&) override {}
    iSize GetContentSize() const override { return {280, 190}; }
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

private:
    void UpdateLabel(uint32_t sliderId);
    void ChangeVolume(int32_t value);
    void Close();

    iSettingsEffects* m_effects;
    std::array<iTextLabel*, 5> m_labels{};
    std::array<iGameSlider*, 5> m_sliders{};
    std::array<iCheckBox*, 8> m_checks{};
};

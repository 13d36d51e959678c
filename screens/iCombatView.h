// SPDX-License-Identifier: GPL-3.0-or-later
// iCombatView: the combat screen, game view 2, on which a human fights a battle. It routes every turn to the
// player or to the combat AI, plays the battle's queued actions on its clock at the combat speed, draws the
// battlefield, takes the orders of the pen and the tool bar, and ends the battle with the result dialog.
#pragma once

#include "combat/iBattleGroup.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "screens/iView.h"
#include "shell/iFloatText.h"
#include "shell/iObjList.h"
#include "world/iBattleInfo.h"

#include <cstdint>
#include <optional>

class iAutoCombatBar;
class iBattle;
class iBattleController;
class iBattleGroupPopup;
class iCombatToolbar;
class iHero;
class iSpellTargetBar;

// An obstacle the screen placed: its template in the game data and its cell.
struct iCombatObstacle
{
    uint16_t templateIndex;
    int32_t x;
    int32_t y;
};

// The first entry of the group's melee (shot) targets on the cell, or null.
const iMeleeTarget* FindMeleeTarget(const iBattleGroup& group, const iPoint& cell);
const iShotTarget* FindShotTarget(const iBattleGroup& group, const iPoint& cell);

class iCombatView final : public iView
{
public:
    // What the pen does on the battlefield.
    enum ActionMode : int32_t
    {
        AM_MELEE = 0,
        AM_SHOOT = 1,
        AM_INFO = 2,
    };
    // A cell text's life: 2 s in 16.16.
    static constexpr int32_t cFloatTextLife = 131072;
    static constexpr uint32_t cStripSlots = 10;

    // The shot cursor of a damage divisor: full damage, half, a quarter.
    static uint32_t ShotCursor(int32_t divisor);

    explicit iCombatView(iViewMgr* viewMgr);
    ~iCombatView() override;

    // Set-up and battle flow.
    // Once, after the view switch: the controller (not owned) and the battlefield terrain (0 to 9); the leaders'
    // portraits, the background and, outside a siege, the obstacles, which take draws of the world's generator.
    void SetupCombatField(iBattleController& controller, int32_t terrain);
    // The controller goes while the screen is still shown (the game ends under the battle): from now on the
    // screen shows its background only and takes no input.
    void DetachController() { m_controller = nullptr; }
    // Once, when the battle runs: the battle's sound, then the first turn.
    void Start();
    // Gives the acting entry's turn to the player or to the combat AI; false when the battle ended in the call
    // (the screen is gone then: the caller returns at once).
    bool BeginTurn();
    // An action animation starts: everything on the tool bar is disabled until the queue has played.
    void StartAnimation();
    // Plays the queued actions as their time runs out and fades the cell texts.
    bool Process(int32_t elapsed) override;
    // Completes the result, shows the result dialog and ends the battle, which leaves the screen; the caller
    // returns at once afterwards.
    void FinishBattle(iBattleResult result);
    // Automatic combat from the tool bar: the combat AI plays both sides until it is switched off.
    void AutoCombatOn();
    void AutoCombatOff();
    // What the battle reports: a log line with its mark-up, and a text rising from a cell.
    void AddLogLine(const iString& text);
    void AddCellText(const iString& text, const iPoint& cell);

    // Drawing.
    void BuildBackground();
    void Paint() override;

    // Pen and keys.
    void PenDown(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    bool KeyDown(int32_t key) override;
    bool KeyUp(int32_t key) override;

    // The bars' commands.
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
    // The spell is aimed at a cell: the spell-target bar replaces the tool bar; false when nothing can be
    // targeted.
    bool BeginSpellTargeting(uint16_t spell);
    // Casts the spell at the cell (the invalid point abandons it) and brings the tool bar back.
    void EndSpellTargeting(const iPoint& cell);

    // What the screen shows, for its tests and tools.
    int32_t GetMode() const { return m_mode; }
    int32_t GetTerrain() const { return m_terrain; }
    bool IsInputEnabled() const { return m_inputEnabled != 0; }
    bool IsAnimating() const { return m_animating != 0; }
    bool IsInfoKeyHeld() const { return m_infoKeyHeld != 0; }
    const iString& GetStatus() const { return m_status; }
    int32_t GetAttackDirection() const { return m_attackDirection; }
    const iPoint& GetHoveredCell() const { return m_hoveredCell; }
    const iDynArray<iCombatObstacle>& GetObstacles() const { return m_obstacles; }
    const iDynArray<iString>& GetLogLines() const { return m_logLines; }
    iObjList<iFloatText>& GetFloatTexts() { return m_floatTexts; }
    const iDynArray<iPoint>& GetSpellTargetCells() const { return m_spellTargetCells; }
    iCombatToolbar* GetToolbar() const { return m_toolbar; }
    iSpellTargetBar* GetSpellTargetBar() const { return m_spellTargetBar; }
    iAutoCombatBar* GetAutoCombatBar() const { return m_autoCombatBar; }
    iBattleGroupPopup* GetPopup() const { return m_popup; }
    bool IsFinished() const { return m_finished != 0; }

private:
    iBattle& Battle() const;
    // The group of the acting unit entry, or null.
    iBattleGroup* ActingGroup() const;
    // The hero of a side: its own, or a castle's visiting hero.
    iHero* SideHero(int32_t side) const;
    // The frame colour of the acting side's owner.
    int32_t ActingColour() const;
    // Orders come from the player only on its own turn, between animations, with the battle running.
    bool TakesOrders() const;
    // The human side's turn begins for the group of the entry.
    void BeginHumanTurn(iBattleGroup& group);
    // After the player's order: the animation of what it queued.
    void AnimateOrder();
    void PlaceObstacles();

    // Pen helpers.
    void SetSpellStatus();
    void SetMeleeStatus(iBattleGroup& acting);
    void SetShotStatus(iBattleGroup& acting);
    void AppendDamage(const iBattleGroup& acting, const iBattleGroup& target, bool ranged, int32_t divisor);
    void OpenGroupPopup();
    void CloseGroupPopup();
    void ClearHover();

    // Drawing helpers.
    void PaintTurnStrip(iDib& surface);
    void PaintGrid(iDib& surface, bool overlays);
    void PaintTargets(iDib& surface);
    void PaintItems(iDib& surface, bool overlays);
    void PaintFloatTexts(iDib& surface);
    void PaintCursor(iDib& surface);

    // Commands.
    void ShowHeroDialog(int32_t side);
    void Retreat(iHero& hero, int32_t winner);
    void Surrender(iHero& hero, int32_t winner, int32_t actingSide);
    void OpenSpellBook();
    void ShowMessage(int32_t text, const iHero* named, int32_t frameColour);

    iSpellTargetBar* m_spellTargetBar = nullptr;
    iCombatToolbar* m_toolbar = nullptr;
    iAutoCombatBar* m_autoCombatBar = nullptr;
    int32_t m_mode = AM_MELEE;
    iBattleController* m_controller = nullptr;
    int32_t m_terrain = 0;
    iPoint m_penPoint = cInvalidPoint;
    iPoint m_hoveredCell = cInvalidPoint;
    iDib m_background;
    iDib m_stripScratch;
    uint8_t m_infoKeyHeld = 0;
    uint8_t m_inputEnabled = 0;
    iString m_status;
    iDynArray<iCombatObstacle> m_obstacles;
    iObjList<iFloatText> m_floatTexts;
    iDynArray<iString> m_logLines;
    iBattleGroupPopup* m_popup = nullptr;
    int32_t m_animationClock = 0;
    uint8_t m_animating = 0;
    // The hovered targets are copies of the acting group's entries, which stay unchanged during a turn.
    std::optional<iMeleeTarget> m_meleeTarget;
    int32_t m_attackDirection = -1;
    std::optional<iShotTarget> m_shotTarget;
    iDynArray<iPoint> m_spellTargetCells;
    uint8_t m_finished = 0; // FinishBattle ran: nothing of the battle is touched again
};

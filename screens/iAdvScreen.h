// SPDX-License-Identifier: GPL-3.0-or-later
// iAdvScreen: game view 1, on which the game is played: the map with its scroll strips, the top and bottom
// bars (or the banner of another player's turn) and the status messages. Pen taps plan routes and start
// walks; the held Help, Hand and Survey keys show cell information, drag the map and show a zoomed-out
// survey; the end-turn button saves automatically and passes the turn.
#pragma once

#include "kdmlib/iDib.h"
#include "screens/iMapView.h"
#include "screens/iView.h"
#include "shell/iFloatText.h"
#include "shell/iObjList.h"

#include <array>
#include <cstdint>

class iAdvBottomBar;
class iAdvTopBar;
class iHero;
class iPlayer;
class iPlayerBanner;
class iPopupView;

// Bits of the scroll directions, for the edge strips and the direction keys.
enum iScrollBits : uint8_t
{
    SCROLL_UP = 1,
    SCROLL_DOWN = 2,
    SCROLL_LEFT = 4,
    SCROLL_RIGHT = 8,
};

class iAdvScreen final : public iView
{
public:
    // The automatic save at the end of a turn goes to the last of the eight slots.
    static constexpr int32_t cAutoSaveSlot = 7;

    explicit iAdvScreen(iViewMgr* viewMgr);
    ~iAdvScreen() override;

    iMapView& MapView() { return m_mapView; }
    iAdvTopBar& TopBar() const { return *m_topBar; }
    iAdvBottomBar& BottomBar() const { return *m_bottomBar; }
    iPlayerBanner& Banner() const { return *m_banner; }

    void Paint() override;
    void PenDown(const iPoint& point) override;
    void PenUp(const iPoint& point) override;
    void Click(const iPoint& point) override;
    void PenTrack(const iPoint& point) override;
    bool KeyDown(int32_t key) override;
    bool KeyUp(int32_t key) override;
    bool Process(int32_t elapsed) override;
    void OnActivate(bool entering) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;

    // Called by the game object.
    void OnPlayerTurn(iPlayer* player, bool interactive);
    void UpdateCastleBar();
    void UpdateHeroBar();
    // Off while a hero of the active player walks.
    void EnableBottomBar(bool enable);
    void AddMessage(const iString& text);
    void AddFloatText(const iString& text, const iPoint& cell);
    // The end of a game: no effect, marker, floating text or message is left.
    void Clear();

    void SetSurvey(bool on);
    bool IsSurvey() const { return m_survey != 0; }
    bool IsHandMode() const { return m_handMode != 0; }
    bool IsInfoMode() const { return m_infoMode != 0; }
    uint8_t GetPenScrollBits() const { return m_penScroll; }
    uint8_t GetKeyScrollBits() const { return m_keyScroll; }
    iObjList<iFloatText>& Messages() { return m_messages; }
    const iDib& SurveyPicture() const { return m_surveyPicture; }

    // "save08.tws" in the Save folder.
    static iString AutoSavePath();

private:
    iPoint CellUnderPen(const iPoint& point) const;
    uint8_t StripBits(const iPoint& point) const;
    // The marker for a trial route of the hero to the cell.
    uint32_t TrialMarker(iHero& hero, const iPoint& cell) const;
    void ShowCellInfo(const iPoint& point);
    void CloseInfoPopup();
    void Scroll(int32_t elapsed);
    bool AgeMessages(int32_t elapsed);
    void UpdateEnabling();
    void EndTurn();
    void AutoSave();
    void DrawStripMarks(iDib& surface) const;
    void DrawMessages(iDib& surface);

    iMapView m_mapView;
    iObjList<iFloatText> m_messages;
    iPopupView* m_infoPopup = nullptr;
    iAdvTopBar* m_topBar;
    iAdvBottomBar* m_bottomBar;
    iPlayerBanner* m_banner;
    uint8_t m_handMode = 0;
    iPoint m_dragStart = cInvalidPoint;
    iPoint m_dragOrigin;
    uint8_t m_infoMode = 0;
    uint8_t m_penScroll = 0;
    uint8_t m_keyScroll = 0;
    uint8_t m_survey = 0;
    iDib m_surveyPicture;
    // Left, right, top and bottom.
    std::array<iRect, 4> m_strips;
    // What the bottom bar and the screen's enabling depend on besides the held modes.
    bool m_interactive = false;
    bool m_heroWalking = false;
};

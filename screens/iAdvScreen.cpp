// SPDX-License-Identifier: GPL-3.0-or-later
// The adventure screen: input, scrolling, messages, turn hand-over and the end of a turn.
#include "screens/iAdvScreen.h"

#include "dialogs/TextStyles.h"
#include "dialogs/iGameHost.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iPopupView.h"
#include "kdmlib/iSafeWriter.h"
#include "kdmlib/iViewMgr.h"
#include "screens/CellInfo.h"
#include "screens/Fixed16.h"
#include "screens/MapPainter.h"
#include "screens/MapWindow.h"
#include "screens/iAdvBottomBar.h"
#include "screens/iAdvTopBar.h"
#include "screens/iCastleBar.h"
#include "screens/iGameMenuPopup.h"
#include "screens/iHeroBar.h"
#include "shell/iSettings.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iOwnable.h"
#include "world/iVisitable.h"

#include <algorithm>

namespace {

// Turns pen, key and timer events into map scrolling, hero orders and messages, and draws the
// result. PenDown and PenTrack place a trial marker on the map view, and Click acts on it and
// clears it. Held keys set mode flags that change what the pen does, and UpdateEnabling derives
// from them, the walk flag and the turn flag what may be used. Process scrolls and ages messages
// between paints. The end-turn command asks about idle heroes, saves, and then passes the turn
// through the world.
constexpr int32_t cTopBarHeight = 15;
constexpr int32_t cBottomBarHeight = 21;
constexpr int32_t cStripSize = 14;
constexpr iRect cInfoPopupBounds(14, 28, 292, 176);
constexpr uint32_t cInfoPopupFlags = 6;      // above the pen and to its left
// Times here are 16.16 fixed-point seconds, so 0x10000 is one second.
constexpr int32_t cMessageLife = 0x40000;    // 4 s
constexpr int32_t cMessageFadeTime = 0x8000; // the last half second
constexpr int32_t cSurveyHeight = 206;
constexpr int32_t cScrollSpeeds[] = {100, 175, 250, 400, 600}; // pixels a second by the Map Scroll option
// A hero with more travel points than this is worth the end-turn reminder.
constexpr int32_t cReminderPoints = 27;
constexpr int32_t cEndTurnQuestionText = 148;

// The binding is read from the settings at each call, so a changed key works from the next key
// event on.
int32_t KeyOf(int32_t function)
{
    return gSettings.Get(iSettings::cKeyFunctionBase + function);
}

} // namespace

iAdvScreen::iAdvScreen(iViewMgr* viewMgr)
    : iView(viewMgr, true, GV_MAIN_MENU),
      m_mapView(iRect(0, cTopBarHeight, GetRect().w, GetRect().h - cTopBarHeight - cBottomBarHeight), *this)
{
    const int32_t sw = GetRect().w, sh = GetRect().h;
    m_topBar = new iAdvTopBar(viewMgr, this, iRect(0, 0, sw, cTopBarHeight));
    m_bottomBar = new iAdvBottomBar(viewMgr, this, iRect(0, sh - cBottomBarHeight, sw, cBottomBarHeight));
    m_banner = new iPlayerBanner(viewMgr, iRect(0, sh - cBottomBarHeight, sw, cBottomBarHeight));
    AddChild(m_topBar);
    AddChild(m_bottomBar);
    AddChild(m_banner);
    // The order must match the cBits tables in StripBits and Paint, which pair strips with
    // directions by index. The 35 is the strip size plus the bottom bar, 14 + 21, so the side
    // strips end at sh - 21, where the bottom bar begins.
    m_strips = {iRect(0, cStripSize, cStripSize, sh - 35), iRect(sw - cStripSize, cStripSize, cStripSize, sh - 35),
                iRect(0, cStripSize, sw, cStripSize), iRect(0, sh - 35, sw, cStripSize)};
}

iAdvScreen::~iAdvScreen()
{
    m_mapView.Reset();
    m_messages.DeleteAll();
}

iString iAdvScreen::AutoSavePath()
{
    // Slots count from 0 and file names from 1, so slot 7 becomes save08.tws.
    return GetFolder(iFolder::Save).Concat(iString(u"save%02d.tws", cAutoSaveSlot + 1));
}

void iAdvScreen::Clear()
{
    CloseInfoPopup();
    m_mapView.Clear();
    m_messages.DeleteAll();
    SetSurvey(false);
    m_handMode = m_infoMode = m_penScroll = m_keyScroll = 0;
    m_dragStart = cInvalidPoint;
    m_heroWalking = false;
    Invalidate();
}

// Pen input.

iPoint iAdvScreen::CellUnderPen(const iPoint& point) const
{
    // The result can lie outside the map, which is why PenDown and PenTrack test IsValidPos before
    // they try a route to it.
    return IsoPointToCell(cMapZoom, m_mapView.ScreenToMapPoint(point));
}

// The strips overlap in the corners, where two bits are set and the map scrolls diagonally: the
// top left corner gives SCROLL_LEFT | SCROLL_UP, that is 4 | 1 = 5.
uint8_t iAdvScreen::StripBits(const iPoint& point) const
{
    constexpr uint8_t cBits[] = {SCROLL_LEFT, SCROLL_RIGHT, SCROLL_UP, SCROLL_DOWN};
    uint8_t bits = 0;
    for (size_t i = 0; i < m_strips.size(); ++i) {
        if (m_strips[i].Contains(point)) {
            bits |= cBits[i];
        }
    }
    return bits;
}

uint32_t iAdvScreen::TrialMarker(iHero& hero, const iPoint& cell) const
{
    // The trial is planned into a local path, apart from the route the hero holds. A cost equal to
    // the travel points still counts as today: 20 points reach a cell of cost 20, but not one of
    // cost 21.
    iPath route(hero.GetPos());
    if (!hero.FindPath(route, cell)) {
        return mapspr::MarkerUnreachable;
    }
    return route.TotalCost() > hero.GetTravelPoints() ? mapspr::MarkerLater : mapspr::MarkerToday;
}

void iAdvScreen::PenDown(const iPoint& point)
{
    // In hand mode the pen just drags the map, so neither strips nor markers are looked at. The
    // start point and the origin at that moment are the base for PenTrack.
    if (m_handMode) {
        m_dragStart = point;
        m_dragOrigin = m_mapView.GetOrigin();
        return;
    }
    m_penScroll |= StripBits(point);
    // A pen that lands in an edge strip scrolls and does nothing else; otherwise reaching for the
    // edge would also set a marker there.
    if (m_penScroll == 0) {
        if (m_infoMode) {
            ShowCellInfo(point);
        } else {
            const iPoint cell = CellUnderPen(point);
            const bool onMap = GameHost().World().IsValidPos(cell.x, cell.y);
            if (iHero* hero = SelectedHero()) {
                // A touch during a walk asks the hero to stop and sets no marker, so the same
                // touch does not choose a new goal.
                if (hero->IsWalking()) {
                    hero->RequestStop();
                } else if (cell != hero->GetPos() && onMap && !hero->Route().EndsAt(cell)) {
                    m_mapView.SetMarker(cell, TrialMarker(*hero, cell));
                }
            } else {
                // With no hero selected nothing can be reached, but the marker is still needed:
                // Click takes a tap on a castle's buildings only on the marked cell.
                m_mapView.SetMarker(cell, mapspr::MarkerUnreachable);
            }
        }
    }
    Invalidate();
}

void iAdvScreen::PenTrack(const iPoint& point)
{
    if (m_handMode) {
        if (m_dragStart == cInvalidPoint) {
            m_dragStart = point; // the pen went down before the mode began
        }
        // The origin is worked out from the start of the drag, not from the last position, so
        // rounding or lost events cannot add up. A pen that moved from x 100 to x 90 puts the
        // origin 10 to the right, and the map follows the pen.
        m_mapView.SetOrigin(m_dragOrigin + m_dragStart - point);
        Invalidate();
        return;
    }
    const uint8_t bits = StripBits(point);
    // The bits are replaced, not added, so sliding out of a strip stops the scrolling and sliding
    // into another changes its direction.
    if (bits != m_penScroll) {
        m_penScroll = bits;
        Invalidate();
    }
    // Only an existing marker is dragged along. A pen that went down without setting one, as in
    // info mode, does not create one by moving.
    if (m_penScroll != 0 || m_mapView.GetMarkerCell() == cInvalidPoint) {
        return;
    }
    const iPoint cell = CellUnderPen(point);
    // TrialMarker runs a path search, so it is repeated only when the pen has reached another
    // cell.
    if (cell == m_mapView.GetMarkerCell()) {
        return;
    }
    iHero* hero = SelectedHero();
    const bool onMap = GameHost().World().IsValidPos(cell.x, cell.y);
    if (hero && onMap && cell != hero->GetPos()) {
        m_mapView.SetMarker(cell, TrialMarker(*hero, cell));
    } else {
        m_mapView.SetMarker(cell, mapspr::MarkerUnreachable);
    }
    Invalidate();
}

// Ends what lasts as long as the pen is down: the information popup, edge scrolling and the drag.
// The marker is left alone, because Click compares it with the tapped cell.
void iAdvScreen::PenUp(const iPoint&)
{
    CloseInfoPopup();
    if (m_penScroll != 0) {
        m_penScroll = 0;
        Invalidate();
    }
    m_dragStart = cInvalidPoint;
}

void iAdvScreen::Click(const iPoint& point)
{
    // A disabled screen still receives the click of the pen it captured; another player's turn must not
    // send the current player's hero anywhere.
    if (!IsEnabled() || m_handMode || m_infoMode) {
        return;
    }
    iGameWorld& world = GameHost().World();
    const iPoint cell = CellUnderPen(point);
    iRootObj* obj = world.GetCellObj(cell);
    const bool onMarker = cell == m_mapView.GetMarkerCell();
    iCastle* castle = DynamicCast<iCastle>(obj);
    // The castle's own position is left out here, so a tap on it falls through to the hero branch
    // and sends the hero there.
    if (onMarker && castle && castle->GetPos() != cell) {
        // A tap on a castle's buildings rather than on its entrance.
        iPlayer* player = world.GetCurPlayer();
        if (player && castle->GetOwnerPlayer() == player) {
            // The first tap on one of the player's castles selects it, and a tap on the castle
            // already selected opens it. A castle of another owner does not react.
            if (player->GetCurCastle() == castle) {
                GameHost().SwitchView(GV_CASTLE);
            } else {
                player->SelectCastle(*castle);
            }
        }
    } else if (iHero* hero = SelectedHero()) {
        // An object can cover several cells, so the hero is sent to the cell MapObjectCell gives
        // for it, not to the one that was tapped.
        if (onMarker && (DynamicCast<iOwnable>(obj) || DynamicCast<iVisitable>(obj))) {
            hero->MoveTo(MapObjectCell(*obj));
        } else if (onMarker || hero->Route().EndsAt(cell)) {
            hero->MoveTo(cell);
        }
    }
    m_mapView.SetMarker(cInvalidPoint, 0);
    Invalidate();
}

void iAdvScreen::ShowCellInfo(const iPoint& point)
{
    // The new popup is made before the old one is closed, so when there is nothing to describe the
    // screen stays as it was.
    iPopupView* popup = MakeCellInfoPopup(m_viewMgr, DescribeCell(GameHost().World(), CellUnderPen(point)));
    if (!popup) {
        return;
    }
    CloseInfoPopup();
    m_infoPopup = popup;
    AddChild(popup);
    popup->ShowAt(point, cInfoPopupBounds, cInfoPopupFlags);
}

void iAdvScreen::CloseInfoPopup()
{
    // The popup is taken out of the children before it is deleted, and the pointer is cleared, so
    // PenUp, Clear and ShowCellInfo may call this whether or not a popup is open.
    if (m_infoPopup) {
        RemoveChild(m_infoPopup);
        delete m_infoPopup;
        m_infoPopup = nullptr;
        Invalidate();
    }
}

// Keys.

bool iAdvScreen::KeyDown(int32_t key)
{
    if (key >= KEY_UP && key <= KEY_RIGHT) {
        // The shift relies on the direction keys being numbered 1 to 4 in the order of
        // iScrollBits: key 3 gives 1 << 2 = 4, which is SCROLL_LEFT. Bits add up, so two held keys
        // scroll diagonally.
        m_keyScroll |= uint8_t(1 << (key - 1));
    } else if (key == KeyOf(iSettings::SurveyMap)) {
        SetSurvey(true);
    } else if (key == KeyOf(iSettings::HandMode)) {
        m_handMode = 1;
        // Taken here as well as in PenDown, because the pen may already be down when the key is
        // pressed. PenTrack then fills in the missing start point.
        m_dragOrigin = m_mapView.GetOrigin();
    } else if (key == KeyOf(iSettings::HelpMode)) {
        m_infoMode = 1;
    } else {
        // Returning here skips the update and the repaint, as an unknown key has changed nothing.
        return false;
    }
    UpdateEnabling();
    Invalidate();
    return true;
}

bool iAdvScreen::KeyUp(int32_t key)
{
    if (key >= KEY_UP && key <= KEY_RIGHT) {
        m_keyScroll &= uint8_t(~(1 << (key - 1)));
    } else if (key == KeyOf(iSettings::SurveyMap)) {
        SetSurvey(false);
    } else if (key == KeyOf(iSettings::HandMode)) {
        m_handMode = 0;
    } else if (key == KeyOf(iSettings::HelpMode)) {
        m_infoMode = 0;
    } else {
        return false;
    }
    UpdateEnabling();
    Invalidate();
    return true;
}

void iAdvScreen::UpdateEnabling()
{
    // Both flags follow every condition at once, so releasing a key can never make the bar usable during a
    // walk or the screen usable during another player's turn.
    m_bottomBar->SetEnabled(!m_handMode && !m_infoMode && !m_survey && !m_heroWalking);
    SetEnabled(!m_survey && m_interactive);
}

void iAdvScreen::OnActivate(bool)
{
    // Runs on entering and on leaving alike. A key released while another view is active sends no
    // KeyUp here, so without this reset its mode would stay on.
    m_keyScroll = 0;
    SetSurvey(false);
    m_handMode = 0;
    m_infoMode = 0;
    UpdateEnabling();
}

void iAdvScreen::SetSurvey(bool on)
{
    // A repeated call with the same state returns here, so the costly picture is not drawn again.
    // The function neither repaints nor updates the enabling; KeyDown and KeyUp do both after it.
    if ((m_survey != 0) == on) {
        return;
    }
    m_survey = on ? 1 : 0;
    if (!on) {
        m_surveyPicture.Cleanup();
        return;
    }
    // k is a shift: 1 shows twice the width and height, 2 four times. With w = 320 and k = 2 the
    // map is drawn at 1280 x 824 and shrunk to 320 x 206. The origin moves left by 640 - 160 =
    // 480, so the old middle, origin.x + 160, is again the middle.
    const int32_t k = gSettings.Get(iSettings::SurveyMapScale4x) != 0 ? 2 : 1;
    const int32_t w = GetRect().w;
    iDib wide(iSize(w << k, cSurveyHeight << k), iPixelFormat::RGB565);
    const iPoint origin = m_mapView.GetOrigin();
    // The same map point stays in the middle of the picture.
    const iPoint surveyOrigin(origin.x - (w / 2 << k) + w / 2, origin.y - (cSurveyHeight / 2 << k) + cSurveyHeight / 2);
    DrawMapWindow(GameHost().World(), wide, surveyOrigin, MWM_SURVEY, cInvalidPoint);
    m_surveyPicture.Init(iSize(w, cSurveyHeight), iPixelFormat::RGB565);
    if (gSettings.Get(iSettings::SmoothSurveyMap) != 0) {
        wide.ShrinkSmoothTo(m_surveyPicture, uint32_t(k));
    } else {
        wide.ShrinkTo(m_surveyPicture, uint32_t(k));
    }
}

// Time.

bool iAdvScreen::Process(int32_t elapsed)
{
    // While a dialog is open the map does not scroll and messages do not age, so none runs out
    // behind it.
    if (m_viewMgr->HasModal()) {
        return false;
    }
    Scroll(elapsed);
    const bool changed = AgeMessages(elapsed);
    // This repaint also covers changed messages, so the flag is not looked at on this path.
    if (m_mapView.Update(elapsed)) {
        Invalidate();
        return false;
    }
    if (changed) {
        Invalidate();
    }
    return true;
}

void iAdvScreen::Scroll(int32_t elapsed)
{
    const uint8_t bits = m_penScroll | m_keyScroll;
    if (bits == 0) {
        return;
    }
    // The clamp keeps a setting outside 0 to 4 from reading past the table.
    const int32_t speed = cScrollSpeeds[std::clamp(gSettings.Get(iSettings::MapScroll), 0, 4)];
    // Pixels a second times fixed-point seconds gives fixed-point pixels. At speed 250 over
    // 0x1000, a sixteenth of a second, that is 15.625, rounded up to 16.
    const int32_t step = FixedCeil(speed * elapsed);
    iPoint origin = m_mapView.GetOrigin();
    // Opposite directions held together cancel out, for example a pen in the top strip and the
    // down key.
    origin.y += ((bits & SCROLL_DOWN) ? step : 0) - ((bits & SCROLL_UP) ? step : 0);
    origin.x += ((bits & SCROLL_RIGHT) ? step : 0) - ((bits & SCROLL_LEFT) ? step : 0);
    m_mapView.SetOrigin(origin);
    Invalidate();
}

bool iAdvScreen::AgeMessages(int32_t elapsed)
{
    bool changed = false;
    for (auto it = m_messages.Begin(); it != m_messages.End();) {
        it->timeLeft -= elapsed;
        if (it->timeLeft < 0) {
            // Erase hands back the next entry, so the loop must go on without advancing the
            // iterator, or that entry would be skipped.
            it = m_messages.Erase(it);
            changed = true;
            continue;
        }
        if (it->timeLeft < cMessageFadeTime) {
            // The last half second is split into nine steps. With 0x4000 left, 18 * 0x4000 is 4.5
            // in fixed point and gives step 5; with 0 left it gives 9.
            const uint8_t fade = uint8_t(std::clamp(FixedCeil(18 * (cMessageFadeTime - it->timeLeft)), 1, 9));
            // A repaint is asked for only when the step changes, not at each tick of the fade.
            changed = changed || fade != it->fade;
            it->fade = fade;
        }
        ++it;
    }
    return changed;
}

// Called by the game object.

void iAdvScreen::OnPlayerTurn(iPlayer* player, bool interactive)
{
    // The bar and the banner share one place, so exactly one of them is shown. The walk flag is
    // cleared so that a walk in the turn before cannot keep the new player's bar disabled. Both
    // members must be set before UpdateEnabling reads them.
    m_interactive = interactive;
    m_heroWalking = false;
    m_bottomBar->SetVisible(interactive);
    m_banner->SetVisible(!interactive);
    m_bottomBar->CastlePart().SetEnabled(interactive && player && player->GetCurCastle());
    m_bottomBar->HeroPart().SetEnabled(interactive && player && player->GetCurHero());
    UpdateEnabling();
    Invalidate();
}

void iAdvScreen::UpdateCastleBar()
{
    m_bottomBar->CastlePart().SetEnabled(GameHost().World().GetActivePlayer() && CurrentCastle());
    Invalidate();
}

void iAdvScreen::UpdateHeroBar()
{
    m_bottomBar->HeroPart().SetEnabled(GameHost().World().GetActivePlayer() && SelectedHero());
    Invalidate();
}

void iAdvScreen::EnableBottomBar(bool enable)
{
    // The walk is recorded as a condition instead of switching the bar directly, so a walk that
    // ends while a mode key is held does not enable it too early.
    m_heroWalking = !enable;
    UpdateEnabling();
    Invalidate();
}

void iAdvScreen::AddMessage(const iString& text)
{
    // The invalid point means the text belongs to no cell; DrawMessages places it by its order in
    // the list.
    m_messages.PushBack(new iFloatText(cMessageLife, text, cInvalidPoint));
    Invalidate();
}

void iAdvScreen::AddFloatText(const iString& text, const iPoint& cell)
{
    m_mapView.AddFloatText(text, cell);
}

// Commands.

void iAdvScreen::OnCommand(iWidget* sender, int32_t, int32_t)
{
    // Every code counts, so the second tap of a double tap acts like a tap.
    switch (sender->GetId()) {
    case CMD_END_TURN:
        EndTurn();
        break;
    case CMD_GAME_MENU:
        ShowGameMenu(m_viewMgr);
        break;
    default:
        break;
    }
}

void iAdvScreen::EndTurn()
{
    iGameWorld& world = GameHost().World();
    iPlayer* player = world.GetCurPlayer();
    if (!player) {
        return;
    }
    if (gSettings.Get(iSettings::ShowHeroReminder) != 0) {
        bool idleHero = false; // one such hero is enough, and the question comes once
        for (const iHero& hero : player->Heroes()) {
            // The limit itself does not count: a hero with 27 points is passed over, one with 28
            // brings up the question.
            idleHero = idleHero || hero.GetTravelPoints() > cReminderPoints;
        }
        if (idleHero) {
            iQuestionDlg question(m_viewMgr, iString(), GameText(cEndTurnQuestionText), player->GetId());
            // Any answer but yes leaves the turn as it was, before anything has been saved.
            if (question.DoModal() != DRC_YES) {
                return;
            }
        }
    }
    // Saving must come before NextPlayer, so the file holds the game as the ending player left it.
    // AutoSave reports a failure itself and returns nothing, so the turn passes even when the save
    // failed.
    AutoSave();
    world.NextPlayer();
}

void iAdvScreen::AutoSave()
{
    const iGameWorld& world = GameHost().World();
    const auto message = [this](const iString& title, const iString& text) {
        iMessageDlg(m_viewMgr, title, text, -1, style::Title, style::Text).DoModal();
    };
    iString folder = GetFolder(iFolder::Save);
    folder = folder.Left(folder.Length() - 1); // without the trailing separator
    // A folder that cannot be created does not end the function; opening the file is still tried
    // and reports its own error.
    if (!IsDirectory(folder) && !CreateDirPath(folder)) {
        message(iString(), iString(u"Unable to create '%s' folder: ErrorCode: 0x%08X", folder, GetLastFileError()));
    }
    const iString path = AutoSavePath();
    iSafeWriter file(path);
    if (!file.IsOpen()) {
        message(iString(), iString(u"Unable to save [%s], ErrorCode: 0x%08X", path, uint32_t(file.GetError())));
    }
    // The order matters: Save needs an open file, and Commit runs only after Save has succeeded. A
    // failed open shows this general message after the one with its error code.
    if (!file.IsOpen() || !world.Save(file) || !file.Commit()) {
        message(iString(u"ERROR!"), iString(u"Unable to save game!"));
    }
}

// Painting.

void iAdvScreen::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    // The survey is a still picture made when the mode began, so it is copied without drawing the
    // map, the strips or the messages.
    if (m_survey) {
        m_surveyPicture.CopyTo(surface, iPoint(0, 14));
        return;
    }
    m_mapView.Draw(surface);
    DrawStripMarks(surface);
    const uint8_t bits = m_penScroll | m_keyScroll;
    constexpr uint8_t cBits[] = {SCROLL_LEFT, SCROLL_RIGHT, SCROLL_UP, SCROLL_DOWN};
    for (size_t i = 0; i < m_strips.size(); ++i) {
        if (bits & cBits[i]) {
            surface.FillRect(m_strips[i], 0xFFFF, 48);
        }
    }
    DrawMessages(surface);
    // The shadow under the top bar.
    const int32_t sw = GetRect().w;
    surface.DarkenRect(iRect(0, 14, sw, 1));
    surface.ShadeRect(iRect(0, 14, sw, 1));
    surface.DarkenRect(iRect(0, 15, sw, 1));
    surface.ShadeRect(iRect(0, 16, sw, 1));
}

void iAdvScreen::DrawStripMarks(iDib& surface) const
{
    const int32_t sw = GetRect().w, sh = GetRect().h;
    // The lines run just inside the scroll strips: row 28 is the first below the top strip, and sh
    // - 36 the last above the bottom one. Three short pieces mark the ends and the middle.
    for (const int32_t y : {28, sh - 36}) {
        surface.HLine(iPoint(0, y), 18, 0xFFFF, 64);
        surface.HLine(iPoint(sw / 2 - 9, y), sw / 2 + 9, 0xFFFF, 64);
        surface.HLine(iPoint(sw - 19, y), sw - 1, 0xFFFF, 64);
    }
    const int32_t middle = 14 + (sh - 35) / 2;
    for (const int32_t x : {14, sw - 15}) {
        surface.VLine(iPoint(x, 14), 32, 0xFFFF, 64);
        surface.VLine(iPoint(x, middle - 9), middle + 9, 0xFFFF, 64);
        surface.VLine(iPoint(x, sh - 40), sh - 22, 0xFFFF, 64);
    }
}

void iAdvScreen::DrawMessages(iDib& surface)
{
    if (!GameHost().World().GetActivePlayer()) {
        return;
    }
    int32_t y = 33;
    for (const iFloatText& message : m_messages) {
        // A fading line rises by its step and pulls the following ones up. At step 4 the first
        // line moves from 33 to 29 and the next from 43 to 39. At step 9 just one pixel of its ten
        // is left, so the list hardly jumps when the message goes.
        y -= message.fade;
        // The two hex digits fall by 25 a step, from 255 (FF) at step 0 to 30 (1E) at step 9.
        const iString line = iString(u"#A%02X", 255 - 25 * message.fade).Concat(message.text);
        gTextComposer.DrawTextDefault(surface, iPoint(18, y), line);
        y += 10;
    }
}

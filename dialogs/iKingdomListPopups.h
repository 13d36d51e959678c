// SPDX-License-Identifier: GPL-3.0-or-later
// iHeroListPopup and iCastleListPopup: the current player's heroes and castles as popup lists, from which the
// player selects one.
#pragma once

#include "dialogs/iPopupList.h"
#include "world/iResourceSet.h"

class iCastle;
class iGameWorld;

// The lists open above and to the right of the anchor, a point on the screen (the portrait tapped).
void ShowHeroList(iViewMgr* viewMgr, iGameWorld& world, const iPoint& anchor);
void ShowCastleList(iViewMgr* viewMgr, iGameWorld& world, const iPoint& anchor);

// A castle's daily income: 500 gold, and what each of its built income buildings brings in.
iResourceSet CastleIncome(const iCastle& castle);

class iHeroListPopup final : public iPopupList
{
public:
    // The heroes of the world's current player, the selected one highlighted; a row selects its hero.
    iHeroListPopup(iViewMgr* viewMgr, iGameWorld& world);

    // Portrait, travel and spell point gauges, name and primary skills.
    void DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t flags) override;

private:
    iGameWorld& m_world;
};

class iCastleListPopup final : public iPopupList
{
public:
    // The castles of the world's current player, the current one highlighted; a row selects its castle.
    iCastleListPopup(iViewMgr* viewMgr, iGameWorld& world);

    // Icon, name and daily income.
    void DrawRow(int32_t row, iDib& surface, const iRect& rect, uint32_t flags) override;

private:
    iGameWorld& m_world;
};

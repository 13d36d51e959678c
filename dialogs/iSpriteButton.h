// SPDX-License-Identifier: GPL-3.0-or-later
// iSpriteButton: a hero's portrait as a button, disabled while it shows no hero.
#pragma once

#include "kdmlib/iButton.h"

class iHero;

class iSpriteButton : public iButton
{
public:
    iSpriteButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id);

    // The hero is not owned: its owner clears it (null) before the hero goes away.
    void SetHero(iHero* hero);
    iHero* GetHero() const { return m_hero; }
    void Paint() override;

private:
    iHero* m_hero = nullptr;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// iWitchHut: a witch hut that teaches one secondary skill, drawn when the map leaves it open.
#pragma once

#include "world/iVisitable.h"

class iWitchHut final : public iDerivedObj<iWitchHut, iVisitable>
{
public:
    iWitchHut(iGameWorld& world, const iVisitTemplate& tmpl, const iPoint& cell)
        : iDerivedObj(world, tmpl, cell, true)
    {
    }

    int32_t GetSkill() const { return m_skill; }
    const iDynArray<int32_t>& GetPlayers() const { return m_players; }

    // Teaches the skill at basic level to a hero that lacks it and has room for it; afterwards the hero's
    // owner knows what the hut teaches.
    void Activate(iHero& hero, bool interactive) override;
    // The skill's name, once the hero's owner knows it.
    bool GetInfoText(const iHero* hero, iString& text) const override;

private:
    bool SaveState(iDynBuffer& stream) const override;
    bool LoadState(iDynBuffer& stream, const iRecordContext& context) override;
    void DrawContents(const iRecordContext& context) override;

    int32_t m_skill = -1;
    iDynArray<int32_t> m_players; // players who know what it teaches
};

// SPDX-License-Identifier: GPL-3.0-or-later
// iArtifactMgr: lookups and random picks by value.
#include "world/iArtifactMgr.h"

#include "shell/RandomUpTo.h"

// Owns the artifact definitions and finds them by id, which is their position in the list; the
// crown is a separate member with an id of its own. Clear deletes the definitions, so pointers to
// them from GetArtifact must not be used afterwards.
void iArtifactMgr::Clear()
{
    for (iArtifactTemplate* artifact : m_artifacts)
        delete artifact;
    m_artifacts.Clear();
}

const iArtifactTemplate* iArtifactMgr::GetArtifact(uint16_t id) const
{
    if (id == cCrownArtifact)
        return &m_crown;
    return id < m_artifacts.GetSize() ? m_artifacts[id] : nullptr;
}

uint16_t iArtifactMgr::PickRandomArtifact(int32_t value, uint32_t& random) const
{
    uint16_t candidates[ARTS_MAX_RECORDS];
    int32_t count = 0;
    // The bound on count keeps the candidates within their fixed array.
    for (uint32_t id = 0; id < m_artifacts.GetSize() && count < ARTS_MAX_RECORDS; ++id)
        if (value == 0 || m_artifacts[id]->GetValue() == value)
            candidates[count++] = uint16_t(id);
    if (count == 0)
        return cNoArtifact;
    return candidates[RandomUpTo(random, count)];
}

// SPDX-License-Identifier: GPL-3.0-or-later
// iArtifactMgr: the artifact definitions by id, and the crown.
#pragma once

#include "kdmlib/iDynArray.h"
#include "world/iArtifactTemplate.h"

#include <cstdint>
#include <memory>

class iArtifactMgr
{
public:
    iArtifactMgr() = default;
    ~iArtifactMgr() { Clear(); }
    iArtifactMgr(const iArtifactMgr&) = delete;
    iArtifactMgr& operator=(const iArtifactMgr&) = delete;

    // Appends the definition of the next id.
    void Add(std::unique_ptr<iArtifactTemplate> artifact) { m_artifacts.PushBack(artifact.release()); }
    void Clear();

    // The crown for cCrownArtifact, else the definition of the id; null for an id that names none.
    const iArtifactTemplate* GetArtifact(uint16_t id) const;
    bool IsValid(uint16_t id) const { return GetArtifact(id) != nullptr; }
    // Number of definitions from the game data file (ids 0 to count - 1).
    uint32_t GetCount() const { return m_artifacts.GetSize(); }

    // A random id among the definitions of the value (any definition for value 0), drawn from the generator;
    // never the crown. cNoArtifact, drawing nothing, when no definition has the value.
    uint16_t PickRandomArtifact(int32_t value, uint32_t& random) const;

private:
    iDynArray<iArtifactTemplate*> m_artifacts; // owned
    iCrownArtifact m_crown;
};

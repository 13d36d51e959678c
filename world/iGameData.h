// SPDX-License-Identifier: GPL-3.0-or-later
// iGameData: the template manager, the one store of everything the game data file defines, and the per-game
// pools of castle names and heroes.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iArtifactMgr.h"
#include "world/iAvatar.h"
#include "world/iCastleTemplate.h"
#include "world/iHeroTemplate.h"
#include "world/iObstacleTemplate.h"
#include "world/iOwnTemplate.h"
#include "world/iPathKind.h"
#include "world/iVisitTemplate.h"

#include <cstdint>
#include <memory>

class iHero;
class iSpell;

inline constexpr uint16_t cNoHero = 0xFFFF;

// Why the game data file could not be loaded; each has the message the loader shows.
enum class GameDataError
{
    None,
    Open,      // the file is missing or cannot be opened
    Corrupted, // wrong magic or version, or a body that ends before its records do (a cut or damaged file)
    Avatars,   // the avatar section holds a value no game data file may hold
    Templates, // a later section does, or bytes follow the last record
};
const char* GameDataErrorText(GameDataError error);

class iGameData
{
public:
    // Empty lists, the six castle-name pools filled, the crown and the 45 spell objects made.
    iGameData();
    ~iGameData();
    iGameData(const iGameData&) = delete;
    iGameData& operator=(const iGameData&) = delete;

    // Reads Data/objects.dat; on failure shows the loader's message and returns false.
    bool Load();
    // Reads the game data file at path, without a message.
    GameDataError LoadFile(const iString& path);
    // Reads a whole game data file image (magic, version, enciphered body). What was read before a failure
    // stays in the lists.
    GameDataError LoadImage(const uint8_t* data, uint32_t size);
    // Deletes the templates, the heroes, the artifact definitions and the spell objects.
    void Unload();

    // A new game: one hero from every template into the pool, in template order (after any left in the
    // pool are deleted; each new hero draws its experience and army from the generator), and the castle-name
    // pools refilled.
    void PrepareGame(uint32_t& random);
    void ReleaseHeroPool();
    // Draws a castle name of the nation from its pool and removes it; the nation's own name when the pool is
    // empty. Only nations 0 to 5 have pools; any other answers the first nation's name.
    uint16_t TakeCastleName(int32_t nation, uint32_t& random);
    // The template index of a random pool hero whose class bit (1 << class) is in the mask; cNoHero when none.
    uint16_t PickRandomHero(uint32_t classMask, uint32_t& random) const;
    // Removes the pool hero of that template and hands it over; null when the pool has none.
    iHero* TakeHero(uint16_t templateIndex);
    // The hero goes back to the end of the pool, which owns it again.
    void ReturnHero(iHero* hero);
    // The first castle template of the nation with the variant of template `index`; `index` when there is none.
    uint16_t FindCastleTemplate(uint16_t index, int32_t nation) const;
    uint16_t PickRandomArtifact(int32_t value, uint32_t& random) const
    {
        return m_artifacts.PickRandomArtifact(value, random);
    }
    // Appends the index of every obstacle that may appear on terrain t, in list order.
    void CollectObstacleTypes(iDynArray<uint16_t>& out, int32_t terrain) const;

    // Avatars.
    iAvatar& AddAvatar(uint16_t nameText);
    void DeleteAvatars();
    // The first avatar whose sprite list is exactly that one sprite; -1 when none.
    int32_t FindAvatarBySprite(uint16_t sprite) const;

    // Lookups by index; null for an index that names nothing.
    const iAvatar* GetAvatar(uint32_t index) const { return Lookup(m_avatars, index); }
    const iHeroTemplate* GetHeroTemplate(uint32_t index) const { return Lookup(m_heroTemplates, index); }
    const iPathKind* GetPathKind(uint32_t index) const { return Lookup(m_pathKinds, index); }
    const iVisitTemplate* GetVisitTemplate(uint32_t index) const { return Lookup(m_visitTemplates, index); }
    const iOwnTemplate* GetOwnTemplate(uint32_t index) const { return Lookup(m_ownTemplates, index); }
    const iCastleTemplate* GetCastleTemplate(uint32_t index) const { return Lookup(m_castleTemplates, index); }
    const iSpell* GetSpell(uint32_t id) const { return Lookup(m_spells, id); }
    const iArtifactMgr& GetArtifacts() const { return m_artifacts; }
    const iDynArray<iObstacleTemplate>& GetObstacles() const { return m_obstacles; }
    const iDynArray<iString>& GetCredits() const { return m_credits; }
    const iDynArray<iHero*>& GetHeroPool() const { return m_heroPool; }

    uint32_t AvatarCount() const { return m_avatars.GetSize(); }
    uint32_t HeroTemplateCount() const { return m_heroTemplates.GetSize(); }
    uint32_t PathKindCount() const { return m_pathKinds.GetSize(); }
    uint32_t VisitTemplateCount() const { return m_visitTemplates.GetSize(); }
    uint32_t OwnTemplateCount() const { return m_ownTemplates.GetSize(); }
    uint32_t CastleTemplateCount() const { return m_castleTemplates.GetSize(); }

    // Appenders for the file reader; the manager takes ownership.
    void AddHeroTemplate(std::unique_ptr<iHeroTemplate> t) { m_heroTemplates.PushBack(t.release()); }
    void AddPathKind(std::unique_ptr<iPathKind> k) { m_pathKinds.PushBack(k.release()); }
    void AddVisitTemplate(std::unique_ptr<iVisitTemplate> t) { m_visitTemplates.PushBack(t.release()); }
    void AddOwnTemplate(std::unique_ptr<iOwnTemplate> t) { m_ownTemplates.PushBack(t.release()); }
    void AddCastleTemplate(std::unique_ptr<iCastleTemplate> t) { m_castleTemplates.PushBack(t.release()); }
    void AddArtifact(std::unique_ptr<iArtifactTemplate> a) { m_artifacts.Add(std::move(a)); }
    void AddObstacle(const iObstacleTemplate& o) { m_obstacles.PushBack(o); }
    void AddCredit(const iString& line) { m_credits.PushBack(line); }

private:
    template <class T> static const T* Lookup(const iDynArray<T*>& list, uint32_t index)
    {
        return index < list.GetSize() ? list[index] : nullptr;
    }
    template <class T> static void DeleteAll(iDynArray<T*>& list)
    {
        for (T* item : list)
            delete item;
        list.Clear();
    }
    void FillNamePools();

    iDynArray<uint16_t> m_namePools[NATION_COUNT];
    iDynArray<iPathKind*> m_pathKinds;
    iArtifactMgr m_artifacts;
    iDynArray<iVisitTemplate*> m_visitTemplates;
    iDynArray<iOwnTemplate*> m_ownTemplates;
    iDynArray<iCastleTemplate*> m_castleTemplates;
    iDynArray<iAvatar*> m_avatars;
    iDynArray<iSpell*> m_spells;
    iDynArray<iString> m_credits;
    iDynArray<iHeroTemplate*> m_heroTemplates;
    iDynArray<iHero*> m_heroPool;
    iDynArray<iObstacleTemplate> m_obstacles;
};

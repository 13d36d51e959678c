// SPDX-License-Identifier: GPL-3.0-or-later
// iPlayer: one kingdom of a game, with its colour, nation, resources, keys, puzzle progress and fog of war.
#pragma once

#include "shell/iObjList.h"
#include "world/iFogMap.h"
#include "world/iResourceSet.h"
#include "world/iStatSet.h"

#include <array>
#include <cstdint>

class iArmy;
class iCastle;
class iGameWorld;
class iHero;
class iOwnable;
struct iArmyStack;

inline constexpr int32_t PUZZLE_PIECES = 45;
inline constexpr uint8_t cLastPuzzlePiece = 22; // the piece over the artifact's cell is revealed last
// A map's player block in place of the obelisk count: none visited, and the puzzle order is drawn at load.
inline constexpr uint16_t cNoPuzzleOrder = 0xFFFF;

enum PlayerType : int32_t
{
    PT_HUMAN = 1,
    PT_COMPUTER = 2,
};

class iPlayer : public iListNode
{
public:
    // nation 1 to 6; the fog is sized to the world's map.
    iPlayer(iGameWorld& world, int32_t allowed, int32_t id, int32_t nation);
    // The player's heroes, castles and constructions go with it.
    virtual ~iPlayer();
    iPlayer(const iPlayer&) = delete;
    iPlayer& operator=(const iPlayer&) = delete;

    virtual int32_t GetType() const { return PT_HUMAN; }

    // The world the player plays in; its rules and its game sink are reached through it.
    iGameWorld& World() const { return *m_world; }

    int32_t GetAllowed() const { return m_allowed; }
    int32_t GetId() const { return m_id; }
    int32_t GetNation() const { return m_nation; }

    iResourceSet& Resources() { return m_resources; }
    const iResourceSet& Resources() const { return m_resources; }
    iFogMap& Fog() { return m_fog; }
    const iFogMap& Fog() const { return m_fog; }
    // The kingdom's stats (castle and mine income, building bonuses), added to every hero of the player.
    iStatSet& Stats() { return m_stats; }
    const iStatSet& Stats() const { return m_stats; }

    // Heroes on the map, which the player owns. A player with heroes has a current hero.
    iObjList<iHero>& Heroes() const { return const_cast<iPlayer*>(this)->m_heroes; }
    iHero* GetCurHero() const { return m_curHero; }
    void AddHero(iHero* hero);
    // Unlinks the hero (not deleted); the first one left becomes current when it was.
    void RemoveHero(iHero* hero);
    // The first hero of that template id becomes current; nothing when none has it.
    void SelectHeroById(uint16_t id);

    // Castles, which the player owns. A player with castles has a current castle.
    iObjList<iCastle>& Castles() const { return const_cast<iPlayer*>(this)->m_castles; }
    iCastle* GetCurCastle() const { return m_curCastle; }
    void AddCastle(iCastle* castle);

    // Captured constructions, which the player owns.
    iObjList<iOwnable>& Ownables() const { return const_cast<iPlayer*>(this)->m_ownables; }
    void AddOwnable(iOwnable* ownable);

    uint8_t GetKeyMask() const { return m_keyMask; }
    void SetKeyMask(uint8_t mask) { m_keyMask = mask; }

    uint16_t GetObelisksVisited() const { return m_obelisks; }
    void SetObelisksVisited(uint16_t count) { m_obelisks = count; }
    uint8_t PuzzleOrder(int32_t i) const { return m_puzzle[i]; }
    const std::array<uint8_t, PUZZLE_PIECES>& GetPuzzleOrder() const { return m_puzzle; }
    void SetPuzzleOrder(const std::array<uint8_t, PUZZLE_PIECES>& order) { m_puzzle = order; }

private:
    iGameWorld* m_world;
    iObjList<iOwnable> m_ownables;
    iObjList<iCastle> m_castles;
    iCastle* m_curCastle = nullptr;
    iObjList<iHero> m_heroes;
    iHero* m_curHero = nullptr;
    iResourceSet m_resources;
    iStatSet m_stats;
    iFogMap m_fog;
    std::array<uint8_t, PUZZLE_PIECES> m_puzzle{};
    int32_t m_allowed;
    int32_t m_id;
    int32_t m_nation;
    uint16_t m_obelisks = 0;
    uint8_t m_keyMask = 0;
};

// A player the computer controls; its turn comes with the computer player's rules.
class iAIPlayer final : public iPlayer
{
public:
    using iPlayer::iPlayer;

    int32_t GetType() const override { return PT_COMPUTER; }

    // Puts the stack into the army: into the slot of its type or an empty one, else into a slot that merging
    // equal types frees, else in place of the weakest stack when that is worth strictly less. False, with the
    // army unchanged, when the stack stays out.
    static bool AddStack(iArmy& army, const iArmyStack& stack);
};

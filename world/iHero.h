// SPDX-License-Identifier: GPL-3.0-or-later
// iHero: a hero on the adventure map or in the hero pool: owner, army, stats, skills, spells, artifacts, route.
#pragma once

#include "kdmlib/iDynArray.h"
#include "kdmlib/iString.h"
#include "world/iArmy.h"
#include "world/iHeroArtifacts.h"
#include "world/iHeroTemplate.h"
#include "world/iMapObj.h"
#include "world/iPath.h"
#include "world/iSecSkills.h"
#include "world/iSpellBook.h"
#include "world/iStatEffects.h"
#include "world/iStatSet.h"

#include <cstdint>

class iArtifactMgr;
class iCastle;
class iDynBuffer;
class iGameWorld;
class iMapCnst;
class iMapItem;
class iMapMonster;
class iPlayer;
struct iRecordContext;
struct iReward;

inline constexpr uint8_t cRandomFacing = 0x80; // bit 7 of a stored facing: drawn when read
inline constexpr uint8_t cNoOwnerId = 0xFF;

enum HeroClass : int32_t
{
    HC_KNIGHT,
    HC_BARBARIAN,
    HC_WIZARD,
    HC_WARLOCK,
    HC_SORCERESS,
    HC_NECROMANCER,
};

// A timed adventure-map spell on the hero, ended at the next new day.
struct iMapSpellEntry
{
    int32_t spell;
    int32_t value;
};

// What a hero does at the end of a route (PA_MOVE, PA_ATTACK...) and the directions by which it may enter
// the cell (bit d: entered moving in direction d).
struct iPathTarget
{
    int32_t action;
    uint32_t entryMask;

    bool operator==(const iPathTarget&) const = default;
};

// The creature type of the first stack a hero of the class starts with.
int32_t StartingCreatureType(int32_t heroClass);

class iHero final : public iTypedObj<iHero, iMapObj>
{
public:
    // A hero as it leaves its template: level 1, random starting experience and army (drawn in that order),
    // the template's stats, skills and spells, full spell and travel points. Off the map and without owner.
    iHero(const iHeroTemplate& tmpl, uint32_t& random);
    iHero(const iHero&) = delete;
    iHero& operator=(const iHero&) = delete;

    const iHeroTemplate& GetTemplate() const { return *m_template; }
    uint16_t GetId() const { return m_template->index; }
    // The own name, or the template's name text when it has none.
    iString GetName() const;
    const iString& GetOwnName() const { return m_name; }
    void SetName(const iString& name) { m_name = name; }
    int32_t GetClass() const { return m_template->heroClass; }

    // base + derived + the owner's set (while the hero has an owner).
    int32_t GetStat(int32_t stat) const;
    iStatSet GetAllStats() const;
    const iStatSet& GetBaseStats() const { return m_base; }
    iStatSet& GetBaseStats() { return m_base; }
    // Bonuses of skills, equipped artifacts and timed effects, on top of the base stats.
    iStatSet& GetDerivedStats() { return m_derived; }
    const iStatSet& GetDerivedStats() const { return m_derived; }

    int32_t MaxTravelPoints() const;
    int32_t MaxSpellPoints() const;
    // Stat 7 + 4, within 1 to 128.
    int32_t SightRadius() const;
    int32_t PathfindingPercent() const { return GetStat(STAT_PATHFINDING); }
    // Wears the crown and the crown's power for the hero's class is v (Knight -1 ... Necromancer 4).
    bool HasCrownPower(int32_t value) const;

    int32_t GetLevel() const { return m_level; }
    int32_t GetExperience() const { return m_experience; }
    int32_t GetSpellPoints() const { return m_spellPoints; }
    void SetSpellPoints(int32_t points) { m_spellPoints = points; }
    int32_t GetTravelPoints() const { return m_travelPoints; }
    void SetTravelPoints(int32_t points) { m_travelPoints = points; }
    uint8_t GetFacing() const { return m_facing; }
    void SetFacing(uint8_t facing) { m_facing = facing; }
    int32_t GetSpellBookPage() const { return m_spellBookPage; }
    void SetSpellBookPage(int32_t page) { m_spellBookPage = page; }
    bool NotMovedToday() const { return m_notMoved != 0; }

    iArmy& Army() { return m_army; }
    const iArmy& Army() const { return m_army; }
    iSecSkills& Skills() { return m_skills; }
    const iSecSkills& Skills() const { return m_skills; }
    bool HasSecSkill(int32_t skill) const { return m_skills.Has(skill); }
    iSpellBook& SpellBook() { return m_spellBook; }
    const iSpellBook& SpellBook() const { return m_spellBook; }
    iHeroArtifacts& Artifacts() { return m_artifacts; }
    const iHeroArtifacts& Artifacts() const { return m_artifacts; }
    iStatEffects& Effects() { return m_effects; }
    const iStatEffects& Effects() const { return m_effects; }

    void AddMapSpell(int32_t spell, int32_t value) { m_mapSpells.PushBack({spell, value}); }
    bool FindMapSpell(int32_t spell, int32_t& value) const;

    iPlayer* GetOwner() const { return m_owner; }
    bool IsOffMap() const { return m_offMap != 0; }
    iMapCnst* GetStandingIn() const { return m_standingIn; }
    void SetStandingIn(iMapCnst* construction);

    iPath& Route() { return m_route; }
    const iPath& Route() const { return m_route; }
    // The stored route end of a record that the hero still has to plan a route to (once the world's
    // passability grid exists); cInvalidPoint when there is none.
    const iPoint& GetPendingTarget() const { return m_pendingTarget; }
    void ClearPendingTarget() { m_pendingTarget = cInvalidPoint; }

    // Back to the pool's state: no owner, off the map, no route or construction; a new starting army when
    // asked. Level, experience, skills, artifacts and spells stay.
    void Reset(bool newArmy, uint32_t& random);
    // On the map for the owner at the cell; a facing with bit 7 set is drawn.
    void Place(iPlayer* owner, const iPoint& cell, uint8_t facing, uint32_t& random);
    void NewStartingArmy(uint32_t& random);

    // Day effects end, travel points refill, spell points recover, the owner gains the hero's income, the
    // map spells end.
    void NewDay();
    void NewWeek() { m_effects.RemoveByDuration(ED_WEEK); }
    // The effects that last until the next battle end; with refresh the views around a human owner's hero
    // are shown anew (after a won battle).
    void EndBattleEffects(bool refresh);

    // Growth. Experience is added as given and saturates between 0 and the 32-bit limit; each level reached
    // raises a primary skill and offers secondary skills (the active player chooses through the game sink,
    // any other owner by the generator). A hero without an owner gains the experience now and its levels
    // with the next award.
    void AddExperience(int32_t amount);
    // A base stat changes by the amount, kept within what the save record holds (16 bits).
    void AddBaseStat(int32_t stat, int32_t amount);
    // A shrine, the mage guild and a reward teach only spells whose level value is below stat 16 + 2.
    bool CanLearnSpell(uint16_t spell) const;
    // Adds the spell to the book when the hero can learn it (or whatever its level, for a spell scroll);
    // true when it was added.
    bool LearnSpell(uint16_t spell, bool anyLevel);
    // One reward item of a map object, an event or a visit.
    void ApplyReward(const iReward& reward);
    // Casts a known adventure-map spell: it needs travel and spell points of its cost, which it takes only
    // when the spell took place. What stops it is shown to the active player through the game sink.
    bool CastMapSpell(uint16_t spell);
    // Digs for the ultimate artifact at the hero's cell; it takes a whole day on free land. True when the
    // crown was found (and given to the hero).
    bool Dig();

    // An artifact found or given: a human player's hero wears it in a free slot when it can (else stows it),
    // a computer player's hero where it does most good; a hero without an owner stows it.
    void ReceiveArtifact(uint16_t artifact);

    // What a battle's outcome asks of the hero: necromancy (the number raised) and the spoils (shown to a
    // human owner first, then received one by one).
    int32_t RaiseUndead(int32_t fallen);
    void ReceiveArtifacts(const iDynArray<uint16_t>& artifacts);

    // 10 x attack + 8 x defence + 8 x power + 6 x knowledge of the base stats: how computer players compare
    // heroes.
    int32_t StatRating() const;
    // How much the information popups show of other objects: 2 with the Visions spell (its value in radius)
    // or a Rogue in the army (radius 5), else 1 when the owner holds a castle, else 0 (radius 0).
    int32_t InfoDetailLevel(int32_t& radius) const;

    // The walk (the hero's map interactions).
    // The move command: a walking hero stops after the current step; the end of the current route starts
    // the walk; another cell of the map, not the hero's own, gets a route planned.
    void MoveTo(const iPoint& cell);
    // Plans a route to the cell into the route (the hero's own or a scratch one); true on success. The hero's
    // own cell visits the construction it stands in.
    bool FindPath(iPath& route, const iPoint& cell);
    // The walk goes on along the route; without one the construction the hero stands in is visited.
    void ContinueRoute();
    // The views focus on the hero; a human's route is planned again to its old end, a computer's cleared.
    void Select();
    // A route the computer player planned.
    void SetRoute(const iPath& route);
    void ClearRoute();
    void RequestStop() { m_stopRequested = 1; }
    // One step boundary of the walk: arrives at the step being walked (paying for it) and acts there, then
    // starts the next step. True while a new step has been started.
    bool Step();
    bool IsWalking() const { return m_walking != 0; }
    // What the hero would do at the end of a route to the cell, and by which directions it may enter it. A hero,
    // monster or item the owner cannot see counts as nothing there unless asked to look through the fog (as a
    // computer player plans).
    iPathTarget TargetAction(const iPoint& cell, bool throughFog = false) const;
    // The per-tick operation of the current hero; nothing happens in it.
    void Process(int32_t elapsed);

    // The hero enters the construction; interactive for the human at the device.
    void VisitCnst(iMapCnst& construction);
    // The castle becomes the hero's owner's, taken from its old owner or the ownerless ones; entered when
    // asked.
    void CaptureCastle(iCastle& castle, bool enter);
    // For the human at the device: the castle becomes current and its screen opens.
    void EnterOwnCastle(iCastle& castle);
    // A taken item vanishes from the map; its message is suppressed after a fight for it.
    void PickUpItem(iMapItem& item, bool messageSuppressed);
    // A monster met (unless already beaten) that goes vanishes from the map.
    void EngageMonster(iMapMonster& monster, bool beaten);
    void AttackHero(iHero& other);
    void AttackCastle(iCastle& castle);
    // A hero of the same owner: the meeting screen for a human, the computer player's exchange otherwise.
    void Meet(iHero& other);

    // The save record: template id, then fields 2 to 19. False, with the stream left for the caller to drop,
    // when a value does not fit its field (a base stat past 16 bits, a list past its count).
    bool Save(iDynBuffer& stream) const;
    // Fields 2 to 19 (the world has read the template id and taken this hero from the pool). Every field is
    // read and checked before any is applied, so a hostile record leaves the hero as it was; the random
    // choices a map leaves open are then drawn in field order. On the map the owner must be a player and
    // both cells on the map; a pool hero has no owner. The world hands an owned hero to its player.
    bool Load(iDynBuffer& stream, const iRecordContext& context, bool onMap);

    // The debug console listing of the hero's artifacts.
    void DumpArtifacts(const iArtifactMgr& artifacts) const;

private:
    struct iRecord;
    // Reaches the new level: the offer's primary skill and one of its secondary skills.
    void LevelUp(iGameWorld& world);
    // A message with the game text for the owner, when it is the human at the device.
    void TellOwner(uint16_t text) const;
    bool TakeStep();
    // Acts at the step the hero has just reached; false when the walk ends there at once.
    bool ActOnStep(const iPathStep& step);
    void StartWalking() { m_walking = 1; }
    void StopWalking();
    bool ShouldStop();
    void CheckNewlySeen();
    bool IsInteractive() const;
    bool ReadRecord(iDynBuffer& stream, const iRecordContext& context, bool onMap, iRecord& record) const;
    void Apply(const iRecord& record, const iRecordContext& context, bool onMap);

    const iHeroTemplate* m_template;
    iStatSet m_base;
    iStatSet m_derived;
    iSecSkills m_skills;
    iSpellBook m_spellBook;
    int32_t m_spellBookPage = 0;
    iArmy m_army;
    iHeroArtifacts m_artifacts;
    iStatEffects m_effects;
    iPlayer* m_owner = nullptr;
    int32_t m_level = 1;
    int32_t m_experience = 0;
    int32_t m_spellPoints = 0;
    iString m_name;
    uint8_t m_facing = 0;
    int32_t m_travelPoints = 0;
    iPath m_route;
    iPoint m_nextNode = cInvalidPoint; // the cell of the step being walked
    iPoint m_pendingTarget = cInvalidPoint;
    iDynArray<iMapSpellEntry> m_mapSpells;
    uint8_t m_notMoved = 1;
    uint8_t m_stopRequested = 0;
    uint8_t m_walking = 0;
    iMapCnst* m_standingIn = nullptr;
    uint8_t m_offMap = 1;
    // Steps that the game object takes at once run one after another instead of inside one another.
    bool m_inStep = false;
    bool m_stepAgain = false;
};

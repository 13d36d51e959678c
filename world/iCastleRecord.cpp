// SPDX-License-Identifier: GPL-3.0-or-later
// iCastle: the castle record of saved games and maps.
#include "world/iCastle.h"

#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/iCastleTemplate.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"

namespace {

// Writes the castle record for saved games and maps and reads both back through one function. Both
// writers share the same head and differ in the flags and in the form of the buildings record that
// follows. Reading resolves the template first, creates the castle from it, then fills in
// garrison, build flag, buildings and owner. The field order in WriteHead and ReadRecord must stay
// the same. The castle returned still needs Init.
constexpr uint8_t cFlagOwnersNation = 0x01;
constexpr uint8_t cFlagStartingHero = 0x02;
constexpr uint8_t cDefaultBuildings = 0; // buildings mode 0
constexpr uint8_t cNoBuildings = 0xFF;   // any mode past 2

} // namespace

void iCastle::WriteHead(iDynBuffer& stream, uint8_t flags) const
{
    stream.WriteValue(m_template->GetIndex());
    stream.WriteString(m_name);
    // 0xFF marks an ownerless castle, so no player may have that id.
    stream.WriteValue(static_cast<uint8_t>(m_owner ? m_owner->GetId() : 0xFF));
    stream.WritePoint(GetPos());
    stream.WriteValue(flags);
    WriteArmy(stream, m_garrison);
    stream.WriteValue(m_canBuild);
}

bool iCastle::SaveRecord(iDynBuffer& stream) const
{
    // With flags 0, a castle read back from a saved game does not ask for a starting hero again.
    WriteHead(stream, 0);
    return m_buildings.Save(stream);
}

void iCastle::SaveMapRecord(iDynBuffer& stream) const
{
    const bool randomNation = GetNation() == NATION_RANDOM;
    // The owner's-nation bit is written only while the nation is still random; together with a
    // starting hero the flags are 0x03.
    WriteHead(stream, static_cast<uint8_t>((randomNation && m_ownersNation ? cFlagOwnersNation : 0) |
                                           (m_startingHero ? cFlagStartingHero : 0)));
    if (randomNation) {
        stream.WriteValue(m_defaultBuildings ? cDefaultBuildings : cNoBuildings);
    } else {
        m_buildings.SaveBuiltList(stream);
    }
}

std::unique_ptr<iCastle> iCastle::ReadRecord(iDynBuffer& stream, const iRecordContext& context, iGameWorld& world)
{
    uint16_t index = 0;
    iString name;
    uint8_t owner = 0;
    iPoint cell;
    uint8_t flags = 0;
    // Fields are read in the order written, stopping at the first failure. Any flag bit besides
    // the two known ones, such as 0x04, rejects the record.
    if (!stream.ReadValue(index) || !stream.ReadString(name) || !stream.ReadValue(owner) ||
        !context.ReadCell(stream, cell) || !stream.ReadValue(flags) ||
        (flags & ~(cFlagOwnersNation | cFlagStartingHero)) != 0) {
        return nullptr;
    }
    iGameData& data = world.GetData();
    iPlayer* player = owner == 0xFF ? nullptr : context.FindPlayer(owner);
    const iCastleTemplate* tmpl = data.GetCastleTemplate(index);
    if (!tmpl || (owner != 0xFF && !player)) {
        return nullptr;
    }
    if (tmpl->GetNation() == NATION_RANDOM) {
        int32_t nation = 0;
        if (flags & cFlagOwnersNation) {
            if (!player) {
                return nullptr; // no owner whose nation the castle could take
            }
            // The player's nation number is one higher than the castle's: 3 becomes 2,
            // NATION_TOWER.
            nation = player->GetNation() - 1;
        } else {
            nation = RandomUpTo(context.Random(), NATION_COUNT);
        }
        tmpl = data.GetCastleTemplate(data.FindCastleTemplate(index, nation));
    }
    if (!tmpl || tmpl->GetNation() < 0 || tmpl->GetNation() >= NATION_COUNT) {
        return nullptr; // a castle of no nation has no buildings, names or creatures
    }
    // The nation must be settled by now, because the constructor chooses the buildings from it and
    // the buildings record refers to them by list index.
    auto castle = std::make_unique<iCastle>(*tmpl, cell, name, (flags & cFlagStartingHero) != 0, world);
    uint8_t canBuild = 0;
    if (!ReadArmy(stream, castle->m_garrison) || !stream.ReadValue(canBuild) ||
        !castle->m_buildings.Load(stream, context)) {
        return nullptr;
    }
    castle->m_canBuild = canBuild != 0;
    castle->m_reading = true;
    if (player) {
        castle->SetOwner(player);
        // SetOwner does not refresh the build states itself, and the build flag has just been
        // replaced too.
        castle->UpdateBuildStates();
    }
    return castle;
}

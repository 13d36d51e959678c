// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the record readers of the map and saved-game body, each over the input after its first byte,
// which picks the record. Whatever a reader accepts must save and read back to the same bytes.
#include "FuzzInputFile.h"

#include "shell/iDynBuffer.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iMapEvent.h"
#include "world/iMapInfo.h"
#include "world/iMapItem.h"
#include "world/iMapMonster.h"
#include "world/iOwnable.h"
#include "world/iPlayer.h"
#include "world/iRecordContext.h"
#include "world/iTimedEvent.h"
#include "world/iVisitable.h"

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

enum RecordKind : uint8_t
{
    RK_TIMED_EVENTS,
    RK_MAP_ITEM,
    RK_MAP_EVENT,
    RK_MONSTER,
    RK_HERO_ON_MAP,
    RK_HERO_IN_POOL,
    RK_VISITABLE,
    RK_OWNABLE,
    RK_CASTLE,
    RK_COUNT
};

iGameData& GameData()
{
    static iGameData data;
    static const bool loaded =
        data.LoadFile(iString::FromUtf8(TARNWICK_BUILT_DATA "/objects.dat")) == GameDataError::None &&
        data.HeroTemplateCount() > 0;
    FuzzCheck(loaded);
    return data;
}

// The 64 x 64 map the players of every input play on.
iGameWorld& Map()
{
    static iGameWorld map(GameData());
    static const bool made = map.InitMap(64, 64);
    FuzzCheck(made);
    return map;
}

// A 64 x 64 map with players 0 and 3.
struct World
{
    uint32_t random = 7;
    iPlayer red{Map(), PAT_ANY, 0, 1};
    iPlayer cyan{Map(), PAT_ANY, 3, 4};
    iRecordContext context;

    World()
    {
        context.random = &random;
        context.width = 64;
        context.height = 64;
        context.playerMask = 0b1001;
        context.heroCount = GameData().HeroTemplateCount();
        context.artifacts = &GameData().GetArtifacts();
        context.findPlayer = [this](int32_t id) { return id == 0 ? &red : id == 3 ? &cyan : nullptr; };
    }
};

std::vector<uint8_t> Bytes(const iDynBuffer& stream)
{
    return {stream.GetData(), stream.GetData() + stream.GetSize()};
}

// Reads one record of the kind from the stream; on success writes it to out.
bool ReadAndSave(uint8_t kind, iDynBuffer& in, iDynBuffer& out)
{
    World world;
    iGameData& data = GameData();
    switch (kind) {
    case RK_TIMED_EVENTS: {
        iTimedEventList list;
        return ReadTimedEvents(list, in) && (FuzzCheck(WriteTimedEvents(list, out)), true);
    }
    case RK_MAP_ITEM: {
        std::unique_ptr<iMapItem> item;
        if (!iMapItem::ReadRecord(in, world.context, item) || !item) {
            return false;
        }
        item->SaveRecord(out);
        return true;
    }
    case RK_MAP_EVENT: {
        const std::unique_ptr<iMapEvent> event = iMapEvent::Read(in, world.context);
        return event && (FuzzCheck(event->Save(out)), true);
    }
    case RK_MONSTER: {
        const std::unique_ptr<iMapMonster> monster = iMapMonster::Read(in, world.context);
        if (!monster) {
            return false;
        }
        monster->Save(out);
        return true;
    }
    case RK_HERO_ON_MAP:
    case RK_HERO_IN_POOL: {
        iHero hero(*data.GetHeroTemplate(0), world.random);
        if (!hero.Load(in, world.context, kind == RK_HERO_ON_MAP)) {
            return false;
        }
        iDynBuffer whole;
        FuzzCheck(hero.Save(whole));
        out.Write(whole.GetData() + 2, whole.GetSize() - 2, 1); // the world reads the template id itself
        return true;
    }
    case RK_VISITABLE: {
        const std::unique_ptr<iVisitable> visitable = iVisitable::ReadRecord(in, world.context, Map());
        return visitable && (FuzzCheck(visitable->SaveRecord(out)), true);
    }
    case RK_OWNABLE: {
        const std::unique_ptr<iOwnable> ownable = iOwnable::ReadRecord(in, world.context, data);
        if (!ownable) {
            return false;
        }
        ownable->SaveRecord(out);
        return true;
    }
    case RK_CASTLE: {
        data.PrepareGame(world.random);
        const std::unique_ptr<iCastle> castle = iCastle::ReadRecord(in, world.context, Map());
        return castle && (FuzzCheck(castle->SaveRecord(out)), true);
    }
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > (1u << 16) || data[0] >= RK_COUNT) {
        return 0;
    }
    iDynBuffer in;
    in.Assign(data + 1, static_cast<uint32_t>(size - 1));
    iDynBuffer saved;
    if (!ReadAndSave(data[0], in, saved)) {
        return 0;
    }
    // A written record reads back and writes the same bytes.
    iDynBuffer again;
    again.Assign(saved.GetData(), saved.GetSize());
    iDynBuffer resaved;
    FuzzCheck(ReadAndSave(data[0], again, resaved));
    FuzzCheck(Bytes(resaved) == Bytes(saved));
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// cdemo: starts the game as the player would and plays the steps of its command line into it, as gdemo does;
// a battle step sets up a battle of the human's hero on the running map and begins it on the combat screen,
// and cell steps press and release the pen on battlefield cells. Frames it is asked for are written as
// pictures.
#include "combat/iCastleFort.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iString.h"
#include "platform/SdlPlatform.h"
#include "screens/CombatLayout.h"
#include "shell/iSettings.h"
#include "shell/iSfxBank.h"
#include "shell/main/GameStartup.h"
#include "shell/main/ScriptedViews.h"
#include "shell/main/iGame.h"
#include "world/iBattleInfo.h"
#include "world/iCastle.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

enum Creature : int32_t
{
    PEASANT = 0,
    ARCHER = 1,
    PIKEMAN = 2,
    CAVALRY = 4,
    MAGE = 16,
    GRIFFIN = 20,
    PHOENIX = 29,
    SKELETON = 30,
    ZOMBIE = 31,
    VAMPIRE = 33,
    LICH = 34,
    BONE_DRAGON = 35,
};

// Battle spells the human's hero knows: Magic Arrow, Haste, Lightning Bolt, Fireball, Bless.
constexpr uint16_t cSpells[] = {0, 2, 5, 28, 34};
// Castle buildings of a siege: Moat, the three turrets, Fortifications.
constexpr int32_t cSiegeBuildings[] = {52, 53, 54, 55, 63};

void SetArmy(iArmy& army, std::initializer_list<iArmyStack> stacks)
{
    army.Clear();
    int32_t slot = 0;
    for (const iArmyStack& stack : stacks) {
        army.SetStack(slot++, stack.type, stack.count);
    }
}

iPlayer* FindPlayer(iGameWorld& world, int32_t type)
{
    for (iPlayer& player : world.Players()) {
        if (player.GetType() == type) {
            return &player;
        }
    }
    return nullptr;
}

// The human's hero meets the computer's hero (field, rout) or its castle (siege). False when the map has
// neither.
bool BeginBattle(iGame& game, const std::string& kind)
{
    iGameWorld& world = game.World();
    iPlayer* human = FindPlayer(world, PT_HUMAN);
    iPlayer* computer = FindPlayer(world, PT_COMPUTER);
    iHero* hero = human && !human->Heroes().IsEmpty() ? &*human->Heroes().begin() : nullptr;
    iHero* enemy = computer && !computer->Heroes().IsEmpty() ? &*computer->Heroes().begin() : nullptr;
    iCastle* castle = computer && !computer->Castles().IsEmpty() ? &*computer->Castles().begin() : nullptr;
    if (!hero || !enemy || !castle) {
        return false;
    }
    world.Random() = 20261219; // the same battle on every run
    for (uint16_t spell : cSpells) {
        hero->SpellBook().AddKnown(spell);
    }
    hero->SetSpellPoints(hero->MaxSpellPoints());
    iBattleInfo info;
    if (kind == "siege") {
        SetArmy(hero->Army(), {{ARCHER, 30}, {PIKEMAN, 25}, {CAVALRY, 8}, {GRIFFIN, 10}, {MAGE, 6}});
        SetArmy(castle->Garrison(), {{SKELETON, 40}, {ZOMBIE, 20}, {LICH, 6}, {VAMPIRE, 5}});
        for (int32_t building : cSiegeBuildings) {
            if (iBuilding* found = castle->Buildings().Find(building)) {
                found->SetState(BS_BUILT);
            }
        }
        info = iBattleInfo(world, *hero, *castle);
    } else if (kind == "rout") {
        SetArmy(hero->Army(), {{PHOENIX, 3}, {ARCHER, 12}});
        SetArmy(enemy->Army(), {{PEASANT, 2}});
        const uint16_t spoils[] = {1, 9, 17};
        for (uint16_t artifact : spoils) {
            enemy->Artifacts().AddToBackpack(artifact);
        }
        info = iBattleInfo(world, *hero, *enemy);
    } else {
        SetArmy(hero->Army(), {{ARCHER, 40}, {PIKEMAN, 20}, {CAVALRY, 8}, {PHOENIX, 2}, {MAGE, 6}});
        SetArmy(enemy->Army(), {{SKELETON, 45}, {ZOMBIE, 25}, {VAMPIRE, 6}, {LICH, 5}, {BONE_DRAGON, 1}});
        info = iBattleInfo(world, *hero, *enemy);
    }
    LaunchBattle(info);
    return true;
}

// A pen step at the middle of a battlefield cell.
void AddCellStep(ScriptStep::Kind kind, const std::string& arg, std::vector<ScriptStep>& steps)
{
    int x = 0, y = 0;
    std::sscanf(arg.c_str(), "%d,%d", &x, &y);
    const iPoint box = combatlayout::CellBox(iPoint(x, y));
    steps.push_back({kind, iPoint(box.x + 11, box.y + 9), 0, {}, {}});
}

int Usage()
{
    std::fprintf(stderr, "usage: cdemo [--out <folder>] [--<game switch>]... [battle=field|siege|rout |"
                         " downcell=X,Y | upcell=X,Y | tapcell=X,Y | <gdemo step>]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    std::string folder = ".";
    std::string switches;
    std::vector<ScriptStep> steps;
    iGame* running = nullptr;
    bool begun = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const std::string value = arg.substr(arg.find('=') + 1);
        if (arg == "--out" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg.rfind("--", 0) == 0) {
            switches += std::string(switches.empty() ? "" : " ") + arg;
        } else if (arg.rfind("battle=", 0) == 0) {
            steps.push_back({ScriptStep::Call, {}, 0, {}, [&running, &begun, value] {
                                 begun = running && BeginBattle(*running, value);
                             }});
        } else if (arg.rfind("downcell=", 0) == 0) {
            AddCellStep(ScriptStep::PenDown, value, steps);
        } else if (arg.rfind("upcell=", 0) == 0) {
            AddCellStep(ScriptStep::PenUp, value, steps);
        } else if (arg.rfind("tapcell=", 0) == 0) {
            AddCellStep(ScriptStep::PenDown, value, steps);
            steps.push_back({ScriptStep::Wait, {}, 60, {}, {}});
            AddCellStep(ScriptStep::PenUp, value, steps);
        } else if (!ParseScriptStep(arg, steps)) {
            return Usage();
        }
    }
    gSettings.Load(iString::FromUtf8(switches));

    iGXApp app;
    iSfxBank sfx(app.GetMixer());
    iGame game(app, sfx);
    running = &game;
    std::unique_ptr<ScriptedViews> script;
    SdlPlatform platform(3);
    const int32_t result = RunApplication(platform, app, sfx, game, [&](iViewMgr& views) {
        script = std::make_unique<ScriptedViews>(app, views, std::move(steps), folder);
        return script.get();
    });
    if (!begun) {
        std::fprintf(stderr, "cdemo: the map has no human hero facing a computer hero and castle\n");
        return 1;
    }
    if (script && !script->IsFinished()) {
        std::fprintf(stderr, "cdemo: the game ended before its script\n");
        return 1;
    }
    return result;
}

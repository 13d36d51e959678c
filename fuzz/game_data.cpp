// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: the game data loader. The input is a deciphered body, sealed as the compiler seals it, so that
// the fuzzer reaches the section readers instead of the cipher's noise; an input starting "GOBJ" is taken as a
// whole file image.
#include "fuzz/FuzzInputFile.h"
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/GameDataWriter.h"
#include "world/iGameData.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    iGameData gameData;
    GameDataError error;
    if (size >= 4 && std::memcmp(data, FileFormats::kGameDataMagic, 4) == 0) {
        error = gameData.LoadImage(data, uint32_t(size));
    } else {
        iDynBuffer body;
        body.Assign(data, uint32_t(size));
        const std::vector<uint8_t> image = SealGameDataBody(body);
        error = gameData.LoadImage(image.data(), uint32_t(image.size()));
    }
    // Whatever loaded must hold together: every placement names an avatar, every lookup the lists answer.
    for (uint32_t i = 0; i < gameData.VisitTemplateCount(); ++i)
        for (const iAvatarPlacement& p : gameData.GetVisitTemplate(i)->GetPlacements())
            FuzzCheck(gameData.GetAvatar(p.avatar) != nullptr);
    FuzzCheck(error != GameDataError::None || gameData.GetArtifacts().GetCount() <= uint32_t(ARTS_MAX_RECORDS));
    uint32_t random = 1;
    gameData.PrepareGame(random);
    for (int32_t value = 0; value <= ARTS_MAX_VALUE; ++value)
        gameData.PickRandomArtifact(value, random);
    gameData.PickRandomHero(0x3F, random);
    return 0;
}

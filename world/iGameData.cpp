// SPDX-License-Identifier: GPL-3.0-or-later
// iGameData: loading the game data file, the hero and castle-name pools, and the lookups the rules use.
#include "world/iGameData.h"

#include "kdmlib/iFileI.h"
#include "kdmlib/iFolders.h"
#include "platform/MessageBox.h"
#include "shell/RandomUpTo.h"
#include "shell/iDynBuffer.h"
#include "world/FileFormats.h"
#include "world/GameDataReader.h"
#include "world/iCipherState.h"
#include "world/iHero.h"
#include "world/iSpell.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

// Loads the enciphered game data file into lists of templates and runs the pools a game draws
// from. Load goes through LoadFile to LoadImage, which checks the header, deciphers the body and
// lets the section readers fill this object. With the templates loaded, PrepareGame builds the
// hero pool and refills the castle names; TakeHero, ReturnHero and TakeCastleName then change
// those pools, while the pick and find methods only read. The object owns what its pointer lists
// hold, so a hero belongs to the caller between TakeHero and ReturnHero.
constexpr uint16_t cCastleNameText = 1109; // 16 names per nation
constexpr uint16_t cCastleNamesPerNation = 16;
constexpr uint32_t cHeaderSize = 6;
// The real file is a few tens of kilobytes; anything far larger is not a game data file.
constexpr uint32_t cMaxFileSize = 16u << 20;

} // namespace

const char* GameDataErrorText(GameDataError error)
{
    switch (error) {
    case GameDataError::None:
        return "";
    case GameDataError::Open:
        return "Unable to open game objects file!";
    case GameDataError::Corrupted:
        return "Game objects file is corrupted!";
    case GameDataError::Avatars:
        return "Unable to load game avatars!";
    case GameDataError::Templates:
        return "Unable to load game object templates!";
    }
    return "";
}

iGameData::iGameData()
{
    FillNamePools();
    // Spells are added in id order because GetSpell uses the id as the list position.
    for (int32_t id = 0; id < SPELL_COUNT; ++id)
        m_spells.PushBack(MakeSpell(uint16_t(id)).release());
}

iGameData::~iGameData()
{
    Unload();
    // Unload leaves the avatars alone, so they need their own call here.
    DeleteAvatars();
}

bool iGameData::Load()
{
    const GameDataError error = LoadFile(GetFolder(iFolder::Data).Concat(u"objects.dat"));
    if (error != GameDataError::None)
        ShowMessageBox(GameDataErrorText(error));
    return error == GameDataError::None;
}

GameDataError iGameData::LoadFile(const iString& path)
{
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    if (!file) {
        // A folder or a FIFO in the file's place is there but cannot be a game data file: a damaged one.
        const uint32_t error = GetLastFileError();
        return error == EISDIR || error == EINVAL ? GameDataError::Corrupted : GameDataError::Open;
    }
    const uint32_t size = file->GetSize();
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > cMaxFileSize)
        return GameDataError::Corrupted;
    std::vector<uint8_t> image(size);
    // A short read is reported as Open, not as Corrupted.
    return file->Read(image.data(), size) == size ? LoadImage(image.data(), size) : GameDataError::Open;
}

GameDataError iGameData::LoadImage(const uint8_t* data, uint32_t size)
{
    uint16_t version = 0;
    // The size test must come first: it guarantees the four magic bytes and the two version bytes
    // read below, and keeps size - cHeaderSize from wrapping.
    if (size < cHeaderSize || std::memcmp(data, FileFormats::kGameDataMagic, 4) != 0)
        return GameDataError::Corrupted;
    std::memcpy(&version, data + 4, sizeof version);
    if (version != FileFormats::kGameDataVersion)
        return GameDataError::Corrupted;

    iDynBuffer body;
    const uint32_t length = size - cHeaderSize;
    // The limit is tested again because an image can be passed in without going through LoadFile.
    if (length == 0 || size > cMaxFileSize)
        return GameDataError::Corrupted;
    body.Assign(data + cHeaderSize, length);
    CipherBuffer(FileFormats::kCipherFixedParam, FileFormats::kCipherGameDataKey, body.GetData(), length);
    // The cipher's key holds the length, so a cut file deciphers to noise, whose counts nearly always promise
    // more than the bytes left: a body that runs out is a damaged file, not a malformed section.
    if (!ReadAvatarSection(body, *this))
        return body.HasReadError() ? GameDataError::Corrupted : GameDataError::Avatars;
    if (!ReadTemplateSections(body, *this))
        return body.HasReadError() ? GameDataError::Corrupted : GameDataError::Templates;
    return GameDataError::None;
}

void iGameData::Unload()
{
    // Pool heroes are built from the hero templates, so they are deleted before them.
    ReleaseHeroPool();
    DeleteAll(m_heroTemplates);
    m_artifacts.Clear();
    DeleteAll(m_visitTemplates);
    DeleteAll(m_ownTemplates);
    DeleteAll(m_castleTemplates);
    DeleteAll(m_pathKinds);
    DeleteAll(m_spells);
    m_obstacles.Clear();
    m_credits.Clear();
}

void iGameData::FillNamePools()
{
    for (int32_t nation = 0; nation < NATION_COUNT; ++nation) {
        m_namePools[nation].Clear();
        // Name j of a nation is text 1109 + 16 * nation + j: nation 2, name 3 is 1144. The pool is
        // cleared first so that a refill adds no duplicates.
        for (uint16_t j = 0; j < cCastleNamesPerNation; ++j)
            m_namePools[nation].PushBack(uint16_t(cCastleNameText + cCastleNamesPerNation * nation + j));
    }
}

void iGameData::PrepareGame(uint32_t& random)
{
    // A failed earlier start may have left heroes in the pool; a game starts from one hero per template.
    ReleaseHeroPool();
    // Each new hero draws from the same generator, so a different template order would give
    // different heroes for the same seed.
    for (const iHeroTemplate* tmpl : m_heroTemplates)
        m_heroPool.PushBack(new iHero(*tmpl, random));
    FillNamePools();
}

void iGameData::ReleaseHeroPool()
{
    DeleteAll(m_heroPool);
}

uint16_t iGameData::TakeCastleName(int32_t nation, uint32_t& random)
{
    if (nation < 0 || nation >= NATION_COUNT)
        return cNationNameText;
    iDynArray<uint16_t>& pool = m_namePools[nation];
    // An empty pool answers without drawing, which leaves the generator where it was.
    if (pool.IsEmpty())
        return uint16_t(cNationNameText + nation);
    const int32_t k = RandomUpTo(random, int32_t(pool.GetSize()));
    const uint16_t name = pool[uint32_t(k)];
    // Removing the drawn name keeps it from being given twice before the next refill.
    pool.RemoveAt(uint32_t(k));
    return name;
}

uint16_t iGameData::PickRandomHero(uint32_t classMask, uint32_t& random) const
{
    iDynArray<uint16_t> candidates;
    for (const iHero* hero : m_heroPool)
        if (classMask & (1u << hero->GetTemplate().heroClass))
            candidates.PushBack(hero->GetTemplate().index);
    if (candidates.IsEmpty())
        return cNoHero;
    return candidates[uint32_t(RandomUpTo(random, int32_t(candidates.GetSize())))];
}

iHero* iGameData::TakeHero(uint16_t templateIndex)
{
    for (uint32_t i = 0; i < m_heroPool.GetSize(); ++i) {
        iHero* hero = m_heroPool[i];
        if (hero->GetTemplate().index == templateIndex) {
            // This drops the pointer without deleting the hero. Returning straight away also
            // avoids walking on through a list whose entries have shifted.
            m_heroPool.RemoveAt(i);
            return hero;
        }
    }
    return nullptr;
}

void iGameData::ReturnHero(iHero* hero)
{
    // Must be a non-null hero that is not already in the pool: the pool methods dereference every
    // entry, and ReleaseHeroPool would delete a duplicate twice.
    m_heroPool.PushBack(hero);
}

uint16_t iGameData::FindCastleTemplate(uint16_t index, int32_t nation) const
{
    const iCastleTemplate* given = GetCastleTemplate(index);
    // An unknown index comes back unchanged, so the result can still name no template.
    if (!given)
        return index;
    for (const iCastleTemplate* tmpl : m_castleTemplates)
        if (tmpl->GetVariant() == given->GetVariant() && tmpl->GetNation() == nation)
            return tmpl->GetIndex();
    return index;
}

void iGameData::CollectObstacleTypes(iDynArray<uint16_t>& out, int32_t terrain) const
{
    for (uint32_t i = 0; i < m_obstacles.GetSize(); ++i)
        if (m_obstacles[i].terrainMask & (1u << terrain))
            out.PushBack(uint16_t(i));
}

iAvatar& iGameData::AddAvatar(uint16_t nameText)
{
    m_avatars.PushBack(new iAvatar(nameText));
    // Avatars are allocated one by one, so the reference stays valid as the list grows, until
    // DeleteAvatars.
    return *m_avatars.Back();
}

void iGameData::DeleteAvatars()
{
    while (!m_avatars.IsEmpty())
        delete m_avatars.PopBack();
}

int32_t iGameData::FindAvatarBySprite(uint16_t sprite) const
{
    for (uint32_t i = 0; i < m_avatars.GetSize(); ++i) {
        const iAvatar& avatar = *m_avatars[i];
        // The size test comes first, so an avatar without sprites is never indexed.
        if (avatar.sprites.GetSize() == 1 && avatar.sprites[0].sprite == sprite)
            return int32_t(i);
    }
    return -1;
}

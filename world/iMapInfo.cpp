// SPDX-License-Identifier: GPL-3.0-or-later
// Reading, checking and writing the header of maps and saved games.
#include "world/iMapInfo.h"

#include "kdmlib/iFileI.h"
#include "shell/iDynBuffer.h"
#include "world/CompressionFrame.h"
#include "world/FileFormats.h"
#include "world/iCipherState.h"

#include <algorithm>
#include <cstring>

namespace {

// A valid body unpacks to at most 4 MiB, and packing can grow it by a sixteenth; headers are small.
constexpr uint32_t cMaxFileSize = 16u << 20;
// Bytes WriteSetup produces for one player: four single bytes, 28 for the resources, two 16-bit
// values and the key mask, 4 + 28 + 4 + 1 = 37. It must change together with ReadSetup and
// WriteSetup.
constexpr int32_t cSetupSize = 37;

// Reads all fields first and tests the stream's error state once at the end, so a short record
// fails there. The narrow locals match the stored widths, while the setup's own fields are wider.
bool ReadSetup(iDynBuffer& in, iPlayerSetup& setup)
{
    int8_t id = 0;
    uint8_t nation = 0, allowed = 0, controller = 0;
    in.ReadValue(id);
    in.ReadU8(nation);
    in.ReadU8(allowed);
    in.ReadU8(controller);
    in.ReadResources(setup.resources.amount);
    in.ReadU16(setup.selectedHero);
    in.ReadU16(setup.reserved);
    in.ReadU8(setup.keyMask);
    setup.id = id;
    setup.nation = nation;
    setup.allowed = allowed;
    setup.controller = controller;
    // The nation limit is inclusive because NATION_RANDOM_SETUP is itself a valid choice.
    // PCT_UNDEFINED passes too and is settled later by DecideControllers.
    return !in.HasReadError() && id >= 0 && id < PLAYER_COUNT && nation <= NATION_RANDOM_SETUP && allowed < PAT_COUNT &&
           controller < PCT_COUNT;
}

void WriteSetup(iDynBuffer& out, const iPlayerSetup& setup)
{
    out.WriteValue(static_cast<int8_t>(setup.id));
    out.WriteValue(static_cast<uint8_t>(setup.nation));
    out.WriteValue(static_cast<uint8_t>(setup.allowed));
    out.WriteValue(static_cast<uint8_t>(setup.controller));
    out.WriteResources(setup.resources.amount);
    out.WriteValue(setup.selectedHero);
    out.WriteValue(setup.reserved);
    out.WriteValue(setup.keyMask);
}

// The first undefined setup that may be human becomes human; every other undefined one a computer.
void DecideControllers(iDynArray<iPlayerSetup>& setups)
{
    // Set only by an assignment made here. Three undefined setups allowing PAT_COMPUTER, PAT_ANY
    // and PAT_HUMAN become computer, human and computer.
    bool humanGiven = false;
    for (iPlayerSetup& setup : setups) {
        if (setup.controller != PCT_UNDEFINED) {
            continue;
        }
        if (!humanGiven && setup.allowed != PAT_COMPUTER) {
            setup.controller = PCT_HUMAN;
            humanGiven = true;
        } else {
            setup.controller = PCT_COMPUTER;
        }
    }
}

} // namespace

const char* MapErrorText(MapError error)
{
    switch (error) {
    case MapError::None:
        return "no error";
    case MapError::Open:
        return "the file cannot be read";
    case MapError::Magic:
        return "not a map or saved game";
    case MapError::Version:
        return "another version of the map format";
    case MapError::Header:
        return "the header is damaged";
    case MapError::Body:
        return "the body cannot be unpacked";
    case MapError::Section:
        return "the body is damaged";
    }
    return "unknown error";
}

MapError iMapInfo::Read(iDynBuffer& in)
{
    uint8_t magic[4] = {};
    if (!in.ReadRaw(magic, sizeof magic) || std::memcmp(magic, FileFormats::kMapMagic, sizeof magic) != 0) {
        return MapError::Magic;
    }
    uint16_t version = 0;
    if (!in.ReadU16(version) || version != FileFormats::kMapVersion) {
        return MapError::Version;
    }

    iMapInfo info;
    // These two do not come from the stream, so they are carried over; the move at the end would
    // otherwise reset them.
    info.newGame = newGame;
    info.path = path;
    uint8_t size = 0;
    int8_t diff = 0;
    uint16_t mode = 0, playerCount = 0, current = 0, w = 0, h = 0;
    uint32_t dayValue = 0;
    in.ReadU16(info.kind);
    in.ReadValue(info.timeStamp);
    in.ReadValue(info.seed);
    in.ReadU8(size);
    in.ReadString(info.name);
    in.ReadString(info.description);
    in.ReadString(info.thirdText);
    in.ReadString(info.author);
    in.ReadValue(dayValue);
    in.ReadU16(mode);
    in.ReadValue(diff);
    in.ReadU16(playerCount);
    // The size test comes before the loop, so a count the stream cannot hold is refused at once: 6
    // players need 6 * 37 = 222 bytes. The day is stored unsigned but kept signed, hence the
    // INT32_MAX limit.
    if (in.HasReadError() || (info.kind != MAP_KIND_MAP && info.kind != MAP_KIND_SAVE) || size >= MAP_SIZE_CLASSES ||
        diff < -1 || diff > 4 || dayValue < 1 || dayValue > INT32_MAX || playerCount < 1 ||
        playerCount > PLAYER_COUNT || in.GetRemaining() < uint32_t{playerCount} * cSetupSize) {
        return MapError::Header;
    }
    uint32_t seenIds = 0;
    for (uint16_t i = 0; i < playerCount; ++i) {
        iPlayerSetup setup;
        // One bit per player id: after ids 0 and 2 seenIds is 5, and a second 2 is refused.
        // ReadSetup must run first, as it guarantees an id of 0 to 5 for the shift.
        if (!ReadSetup(in, setup) || (seenIds & (1u << setup.id)) != 0) {
            return MapError::Header;
        }
        seenIds |= 1u << setup.id;
        info.players.PushBack(setup);
    }
    in.ReadU16(current);
    in.ReadU16(w);
    in.ReadU16(h);
    // The current player must be one of the setups just read or the no-player mark. With ids 0 and
    // 2 present, 1 is refused. The range test precedes the shift to keep it within the mask's
    // width.
    if (in.HasReadError() ||
        (current != cNoCurrentPlayer && (current >= PLAYER_COUNT || !(seenIds & (1u << current)))) || w < 1 ||
        w > MAP_MAX_SIZE || h < 1 || h > MAP_MAX_SIZE) {
        return MapError::Header;
    }
    info.sizeClass = size;
    info.day = static_cast<int32_t>(dayValue);
    info.gameMode = mode;
    info.difficulty = diff;
    info.currentPlayer = current == cNoCurrentPlayer ? -1 : current;
    info.width = w;
    info.height = h;
    DecideControllers(info.players);
    *this = std::move(info);
    return MapError::None;
}

// Field order and the widths set by the casts must match Read exactly; a change to one needs the
// same change in the other.
void iMapInfo::Write(iDynBuffer& out) const
{
    out.Write(FileFormats::kMapMagic, 1, sizeof FileFormats::kMapMagic);
    out.WriteValue(FileFormats::kMapVersion);
    out.WriteValue(kind);
    out.WriteValue(timeStamp);
    out.WriteValue(seed);
    out.WriteValue(static_cast<uint8_t>(sizeClass));
    out.WriteString(name);
    out.WriteString(description);
    out.WriteString(thirdText);
    out.WriteString(author);
    out.WriteValue(static_cast<uint32_t>(day));
    out.WriteValue(static_cast<uint16_t>(gameMode));
    out.WriteValue(static_cast<int8_t>(difficulty));
    out.WriteValue(static_cast<uint16_t>(players.GetSize()));
    for (const iPlayerSetup& setup : players) {
        WriteSetup(out, setup);
    }
    // Any negative player is stored as cNoCurrentPlayer, which Read turns back into -1.
    out.WriteValue(static_cast<uint16_t>(currentPlayer < 0 ? cNoCurrentPlayer : currentPlayer));
    out.WriteValue(static_cast<uint16_t>(width));
    out.WriteValue(static_cast<uint16_t>(height));
}

// Two passes keep the order inside each group: computer 0, human 1, computer 2, human 3 becomes 1,
// 3, 0, 2. Exactly one human gives GM_SINGLE; every other count gives GM_HOTSEAT.
void iMapInfo::ArrangePlayers()
{
    iDynArray<iPlayerSetup> arranged;
    int32_t humans = 0;
    for (const iPlayerSetup& setup : players) {
        if (setup.controller == PCT_HUMAN) {
            arranged.PushBack(setup);
            ++humans;
        }
    }
    for (const iPlayerSetup& setup : players) {
        if (setup.controller != PCT_HUMAN) {
            arranged.PushBack(setup);
        }
    }
    players = std::move(arranged);
    gameMode = humans == 1 ? GM_SINGLE : GM_HOTSEAT;
}

int32_t iMapInfo::CountHumanPlayers() const
{
    int32_t count = 0;
    for (const iPlayerSetup& setup : players) {
        // Goes by what a setup allows, not by who controls it now, so a PAT_ANY slot held by a
        // computer still counts.
        count += setup.allowed == PAT_HUMAN || setup.allowed == PAT_ANY ? 1 : 0;
    }
    return count;
}

const iPlayerSetup* iMapInfo::FindSetup(int32_t id) const
{
    for (const iPlayerSetup& setup : players) {
        if (setup.id == id) {
            return &setup;
        }
    }
    return nullptr;
}

bool ReadMapImage(const iString& path, iDynBuffer& image)
{
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    if (!file) {
        return false;
    }
    const uint32_t size = file->GetSize();
    // The size is checked before the buffer is allocated; 16 MiB exactly is still accepted.
    if (size == 0 || size > cMaxFileSize) {
        return false;
    }
    image.Reset(size, 0);
    image.SetSize(size);
    // A short read returns false with the image already resized, so callers must not use its
    // contents then.
    return file->Read(image.GetData(), size) == size;
}

uint32_t MapBodyKeyWord(uint16_t kind)
{
    // Every kind other than MAP_KIND_MAP gets the save key, which is why UnpackMapBody checks the
    // kind before asking.
    return kind == MAP_KIND_MAP ? FileFormats::kCipherMapKey : FileFormats::kCipherSaveKey;
}

bool PackMapImage(const iMapInfo& info, const iDynBuffer& body, iDynBuffer& image)
{
    // Built in a local buffer, so a failure leaves the caller's image as it was.
    iDynBuffer out;
    info.Write(out);
    // Marks where the packed body starts. Only the bytes from here on are enciphered, so the
    // header can be read without unpacking anything.
    const uint32_t headerSize = out.GetSize();
    if (body.GetSize() == 0 || CompressBlock(body.GetData(), body.GetSize(), out) == 0) {
        return false;
    }
    // Enciphering follows packing, so UnpackMapBody has to decipher first and decompress second,
    // with the key of the same kind.
    CipherBuffer(FileFormats::kCipherFixedParam, MapBodyKeyWord(info.kind), out.GetData() + headerSize,
                 out.GetSize() - headerSize);
    image = std::move(out);
    return true;
}

MapError UnpackMapBody(uint16_t kind, const iDynBuffer& stream, iDynBuffer& body)
{
    if (kind != MAP_KIND_MAP && kind != MAP_KIND_SAVE) {
        return MapError::Header;
    }
    // The body ends where the stream's bytes end: a stream written in memory has room beyond them.
    const uint32_t start = stream.GetPos();
    // The comparison prevents unsigned wrap-around: with size 10 and position 12 the length is 0,
    // not a huge number, and the next test rejects it.
    const uint32_t length = stream.GetSize() > start ? stream.GetSize() - start : 0;
    if (length < FileFormats::kFrameHeaderSize) {
        return MapError::Body;
    }
    // Decipher a copy, so the caller's image stays as it was read.
    iDynBuffer frame;
    frame.Assign(stream.GetData() + start, length);
    CipherBuffer(FileFormats::kCipherFixedParam, MapBodyKeyWord(kind), frame.GetData(), length);
    return DecompressBlock(frame.GetData(), length, body) != 0 ? MapError::None : MapError::Body;
}

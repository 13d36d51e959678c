// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the sound file "game.sfx" from the sound manifest: sfxbuild <manifest.json> <source root> <output>.
#include "kdmlib/iSafeWriter.h"
#include "shell/SoundCodec.h"
#include "tools/soundbuild/SoundShaping.h"
#include "tools/soundbuild/SoundSource.h"
#include "tools/support/ContentContext.h"
#include "tools/support/ContentFiles.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using nlohmann::json;

// Turns a manifest of sounds into one binary file. BuildAll reads the JSON and passes each entry
// to BuildSound, which mixes the layers with MixLayers, shapes the mix, codes it and decodes it
// again as a check; WriteSoundFile then lays the results out in id order. One map of source sounds
// is shared by all entries, so a file used in several layers is read once. Errors travel up to
// main as exceptions.
struct BuiltSound
{
    std::vector<int8_t> samples;
    std::vector<uint8_t> packed;
};

// Bounds of the manifest's numbers: sounds of at most ten minutes, layers at most 10 times slower or faster.
constexpr double cMaxSeconds = 600;
constexpr double cMinSpeed = 0.1;
constexpr double cMaxSpeed = 10;
constexpr double cMaxGain = 16;

std::vector<float> MixLayers(const ContentContext& ctx, const json& sound, const std::string& root,
                             std::map<std::string, SoundSource>& cache)
{
    std::vector<float> mix;
    const json& layers = ctx.Array(sound, "layers");
    for (size_t i = 0; i < layers.size(); ++i) {
        const ContentContext layerCtx = ctx.Within("layer " + std::to_string(i));
        const json& layer = layers[i];
        const std::string file = layerCtx.String(layer, "file");
        const double speed = layerCtx.NumberOr(layer, "speed", cMinSpeed, cMaxSpeed, 1.0);
        const double offset = layerCtx.NumberOr(layer, "offset", 0, cMaxSeconds, 0.0);
        const double gain = layerCtx.NumberOr(layer, "gain", 0, cMaxGain, 1.0);
        auto found = cache.find(file);
        if (found == cache.end()) {
            // The key is the path as the manifest spells it, so two spellings of one file are read
            // separately. A read that throws leaves no entry behind.
            found = cache.emplace(file, ReadSoundSource(root + "/" + file)).first;
        }
        const SoundSource& source = found->second;
        const std::vector<float> resampled = ResampleToGameRate(source.samples, source.rate, speed);
        // The offset in seconds becomes a whole number of samples with the fraction dropped: at a
        // rate of 1000, 0.0129 s would give sample 12.
        AddLayer(mix, resampled, gain, size_t(offset * kGameRate));
    }
    return mix;
}

BuiltSound BuildSound(const ContentContext& ctx, const json& sound, const std::string& root,
                      std::map<std::string, SoundSource>& cache)
{
    SoundShape shape;
    shape.start = ctx.NumberOr(sound, "start", 0, cMaxSeconds, 0.0);
    shape.length = ctx.NumberOr(sound, "length", 0, cMaxSeconds, 0.0);
    shape.fadeIn = ctx.NumberOr(sound, "fade_in", 0, cMaxSeconds, 0.0);
    shape.fadeOut = ctx.NumberOr(sound, "fade_out", 0, cMaxSeconds, 0.0);
    shape.crossfade = ctx.NumberOr(sound, "loop_crossfade", 0, cMaxSeconds, 0.0);
    shape.peak = ctx.NumberOr(sound, "peak", 0.01, 1, 0.9);
    BuiltSound built;
    built.samples = ShapeSound(MixLayers(ctx, sound, root, cache), shape);
    // Two bytes a sample and 64 more, so 1000 samples get 2064 bytes. The fixed part keeps the
    // buffer from being empty when there are no samples; the vector is cut to the coded size
    // further down.
    built.packed.resize(built.samples.size() * 2 + 64);
    const size_t size =
        EncodeSamples(built.samples.data(), uint32_t(built.samples.size()), built.packed.data(), built.packed.size());
    if (size == 0) {
        ctx.Fail("coded sound does not fit its buffer");
    }
    built.packed.resize(size);
    // The coded bytes are decoded at build time and compared, so a coding fault stops the build
    // instead of ending up in the file.
    std::vector<int8_t> check(built.samples.size());
    DecodeSamples(built.packed.data(), built.packed.size(), check.data(), uint32_t(check.size()));
    if (check != built.samples) {
        ctx.Fail("coded sound does not decode to its samples");
    }
    return built;
}

// Appends the lowest byte first whatever the machine's own order: 0x01020304 becomes 04 03 02 01.
void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(uint8_t(v >> shift));
    }
}

// The layout is the number of sounds, then for each one its sample count, its coded size and its
// coded bytes. Two sounds of 10 and 20 coded bytes make 4 + 18 + 28 = 50 bytes. No ids are stored,
// so the order of the vector is what identifies a sound.
void WriteSoundFile(const std::string& path, const std::vector<BuiltSound>& sounds)
{
    std::vector<uint8_t> bytes;
    PutU32(bytes, uint32_t(sounds.size()));
    for (const BuiltSound& sound : sounds) {
        PutU32(bytes, uint32_t(sound.samples.size()));
        PutU32(bytes, uint32_t(sound.packed.size()));
        bytes.insert(bytes.end(), sound.packed.begin(), sound.packed.end());
    }
    const std::unique_ptr<iSafeWriter> file = CreateWriteFile(iString::FromUtf8(path));
    // The tests run from left to right, so Commit is reached only after every byte was accepted.
    if (!file || file->Write(bytes.data(), uint32_t(bytes.size())) != bytes.size() || !file->Commit()) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<BuiltSound> BuildAll(const std::string& manifestPath, const std::string& root)
{
    const std::string file = std::filesystem::path(manifestPath).filename().string();
    const json manifest = ReadJsonFile(manifestPath);
    const json& list = ContentContext(file, "the file").Array(manifest, "sounds");
    // Sized at once so that a result can go to its id's place in whatever order the entries come.
    // With n entries, ids within 0 to n - 1 and no repeats, all places are filled, so gaps need no
    // check of their own.
    std::vector<BuiltSound> sounds(list.size());
    std::vector<bool> seen(list.size(), false);
    std::map<std::string, SoundSource> cache;
    for (size_t i = 0; i < list.size(); ++i) {
        // Ids are 0 to the count less one, each once: the game finds a sound by its place in the file.
        const ContentContext entry(file, "entry " + std::to_string(i));
        const size_t id = size_t(entry.Int(list[i], "id", 0, int64_t(list.size()) - 1));
        if (seen[id]) {
            entry.Fail("the id " + std::to_string(id) + " is given twice");
        }
        seen[id] = true;
        // The id is now known to be valid, so messages name the sound by it and no longer by its
        // position in the list.
        const ContentContext ctx(file, "sound " + std::to_string(id));
        try {
            sounds[id] = BuildSound(ctx, list[i], root, cache);
        } catch (const ContentError&) {
            // Passed on as it is because it already names its place; the handler below adds the
            // place to errors that lack it.
            throw;
        } catch (const std::exception& e) {
            ctx.Fail(e.what()); // a source that cannot be read or resampled
        }
    }
    return sounds;
}

} // namespace

int main(int argc, char** argv)
{
    // Exit code 2 means a wrong call, 1 a failed build.
    if (argc != 4) {
        std::cerr << "usage: sfxbuild <manifest.json> <source root> <output game.sfx>\n";
        return 2;
    }
    try {
        // BuildAll has to finish before writing starts, so an error in any sound leaves an
        // existing output untouched.
        WriteSoundFile(argv[3], BuildAll(argv[1], argv[2]));
    } catch (const std::exception& e) {
        std::cerr << "sfxbuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

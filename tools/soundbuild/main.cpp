// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the sound file "game.sfx" from the sound manifest: sfxbuild <manifest.json> <source root> <output>.
#include "kdmlib/iSafeWriter.h"
#include "shell/SoundCodec.h"
#include "tools/soundbuild/SoundShaping.h"
#include "tools/soundbuild/SoundSource.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using nlohmann::json;

struct BuiltSound
{
    std::vector<int8_t> samples;
    std::vector<uint8_t> packed;
};

std::vector<float> MixLayers(const json& sound, const std::string& root, std::map<std::string, SoundSource>& cache)
{
    std::vector<float> mix;
    for (const json& layer : sound.at("layers")) {
        const std::string file = layer.at("file");
        auto found = cache.find(file);
        if (found == cache.end()) {
            found = cache.emplace(file, ReadSoundSource(root + "/" + file)).first;
        }
        const double speed = layer.value("speed", 1.0);
        const double offset = layer.value("offset", 0.0);
        if (!(speed > 0) || !(offset >= 0)) {
            throw std::runtime_error("a layer needs a speed above 0 and an offset of 0 or more");
        }
        const SoundSource& source = found->second;
        const std::vector<float> resampled = ResampleToGameRate(source.samples, source.rate, speed);
        AddLayer(mix, resampled, layer.value("gain", 1.0), size_t(offset * kGameRate));
    }
    return mix;
}

BuiltSound BuildSound(const json& sound, const std::string& root, std::map<std::string, SoundSource>& cache)
{
    SoundShape shape;
    shape.start = sound.value("start", 0.0);
    shape.length = sound.value("length", 0.0);
    shape.fadeIn = sound.value("fade_in", 0.0);
    shape.fadeOut = sound.value("fade_out", 0.0);
    shape.crossfade = sound.value("loop_crossfade", 0.0);
    shape.peak = sound.value("peak", 0.9);
    BuiltSound built;
    built.samples = ShapeSound(MixLayers(sound, root, cache), shape);
    built.packed.resize(built.samples.size() * 2 + 64);
    const size_t size =
        EncodeSamples(built.samples.data(), uint32_t(built.samples.size()), built.packed.data(), built.packed.size());
    if (size == 0) {
        throw std::runtime_error("coded sound does not fit its buffer");
    }
    built.packed.resize(size);
    std::vector<int8_t> check(built.samples.size());
    DecodeSamples(built.packed.data(), built.packed.size(), check.data(), uint32_t(check.size()));
    if (check != built.samples) {
        throw std::runtime_error("coded sound does not decode to its samples");
    }
    return built;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(uint8_t(v >> shift));
    }
}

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
    if (!file || file->Write(bytes.data(), uint32_t(bytes.size())) != bytes.size() || !file->Commit()) {
        throw std::runtime_error("cannot write " + path);
    }
}

std::vector<BuiltSound> BuildAll(const json& manifest, const std::string& root)
{
    const json& list = manifest.at("sounds");
    std::vector<BuiltSound> sounds(list.size());
    std::vector<bool> seen(list.size(), false);
    std::map<std::string, SoundSource> cache;
    for (const json& sound : list) {
        const size_t id = sound.at("id");
        if (id >= list.size() || seen[id]) {
            throw std::runtime_error("sound ids must be 0.." + std::to_string(list.size() - 1) +
                                     ", each once; bad id " + std::to_string(id));
        }
        seen[id] = true;
        try {
            sounds[id] = BuildSound(sound, root, cache);
        } catch (const std::exception& e) {
            throw std::runtime_error("sound " + std::to_string(id) + ": " + e.what());
        }
    }
    return sounds;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: sfxbuild <manifest.json> <source root> <output game.sfx>\n";
        return 2;
    }
    try {
        std::ifstream in(argv[1]);
        if (!in) {
            throw std::runtime_error(std::string("cannot open ") + argv[1]);
        }
        const std::vector<BuiltSound> sounds = BuildAll(json::parse(in, nullptr, true, true), argv[2]);
        WriteSoundFile(argv[3], sounds);
    } catch (const std::exception& e) {
        std::cerr << "sfxbuild: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

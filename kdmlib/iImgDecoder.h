// SPDX-License-Identifier: GPL-3.0-or-later
// Picture files chosen by extension: BMP through the surface reader; GIF and JPEG are recognised, not decoded.
#pragma once

#include <cstdint>
#include <memory>

class iDib;
class iFileI;
class iString;

// File kinds by extension, as LoadImageFile tells them apart.
enum iImageKind : uint32_t
{
    ImageBmp = 1,
    ImageGif = 2,
    ImageJpeg = 3,
};

// Stands where the system's image decompression library was. There is no such library here and the game's
// own pictures come from the sprite file, so BMP files are read by the surface reader and the other kinds
// report failure.
class iImgDecoder
{
public:
    ~iImgDecoder() { Unload(); }

    // Readies the decoder; there is nothing to load, so this succeeds.
    bool Load();
    void Unload();
    bool IsLoaded() const { return m_loaded; }

    // Decodes a picture file of the given kind into an RGB565 surface; false when the decoder is not loaded,
    // the kind is not decoded or the file is bad.
    bool Decode(iDib& surface, iFileI& file, uint32_t kind) const;

private:
    bool m_loaded = false;
};

// Reads the picture at path by its extension (".bmp", ".gif", ".jpg", in any letter case). False when the
// file does not exist, cannot be opened or decoded, or has another extension.
bool LoadImageFile(const iImgDecoder& decoder, iDib& surface, const iString& path);

// The program's one decoder: created and loaded at start-up, released at exit.
class iImgDecoderHolder
{
public:
    // Creates and loads the decoder; false when either fails ("Unable to init gfx file reader!").
    bool Init();
    void Release() { m_decoder.reset(); }
    iImgDecoder* Get() const { return m_decoder.get(); }

private:
    std::unique_ptr<iImgDecoder> m_decoder;
};

extern iImgDecoderHolder gImgDecoder;

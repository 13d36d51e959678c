// SPDX-License-Identifier: GPL-3.0-or-later
// The picture decoder and the choice of decoder by file extension.
#include "kdmlib/iImgDecoder.h"

#include "kdmlib/iDib.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iString.h"

#include <new>

// Loads a picture in two steps: the last four characters of the path select a kind, then the
// decoder reads the opened file into the surface. Decoding works only between Load and Unload; the
// holder's Init creates the decoder and loads it, so it has to run before the held decoder is
// used.
iImgDecoderHolder gImgDecoder;

namespace {

char16_t AsciiLower(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool SameIgnoringCase(const iString& a, std::u16string_view b)
{
    const std::u16string_view view = a.View();
    if (view.size() != b.size())
        return false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (AsciiLower(view[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}

uint32_t KindOf(const iString& path)
{
    const iString extension = path.Right(4);
    if (SameIgnoringCase(extension, u".bmp"))
        return ImageBmp;
    if (SameIgnoringCase(extension, u".gif"))
        return ImageGif;
    if (SameIgnoringCase(extension, u".jpg"))
        return ImageJpeg;
    return 0;
}

} // namespace

bool iImgDecoder::Load()
{
    m_loaded = true;
    return true;
}

void iImgDecoder::Unload()
{
    m_loaded = false;
}

bool iImgDecoder::Decode(iDib& surface, iFileI& file, uint32_t kind) const
{
    // The tests run left to right, so an unloaded decoder or another kind leaves both surface and
    // file untouched.
    return m_loaded && kind == ImageBmp && surface.LoadBmp(file);
}

bool LoadImageFile(const iImgDecoder& decoder, iDib& surface, const iString& path)
{
    if (!FileExists(path))
        return false;
    const uint32_t kind = KindOf(path);
    // 0 is free to mean "no known extension" because the kinds start at 1; such a file is never
    // opened.
    if (kind == 0)
        return false;
    const std::unique_ptr<iFileI> file = OpenReadFile(path);
    return file && decoder.Decode(surface, *file, kind);
}

bool iImgDecoderHolder::Init()
{
    // The nothrow form yields null when memory runs out, which the next line turns into false. A
    // repeated Init replaces the earlier decoder, so pointers from Get become invalid.
    m_decoder.reset(new (std::nothrow) iImgDecoder);
    return m_decoder && m_decoder->Load();
}

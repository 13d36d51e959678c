// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the BMP writers and readers: foreign files, our own files read back, and corrupt headers.
#include "DibTestUtil.h"
#include "TempFolder.h"
#include "kdmlib/iDib8.h"
#include "kdmlib/iFileI.h"
#include "kdmlib/iImgDecoder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Checks BMP reading and writing byte by byte, using fixture files from the test data folder and
// files assembled in memory. MakeBmp builds a valid header, PutU16 and PutU32 then patch single
// fields, and LoadBytes passes the result through a temporary folder to the image's own LoadBmp.
// Written files go the other way: GetU32 picks their header fields apart before they are read
// back. Pixels are compared as RGB565 values, top row first, whatever the row order in the file.
const std::string kData = std::string(TARNWICK_TEST_DATA) + "/bmp/";

// Stores the low byte first, as BMP fields need: 0x1234 becomes 34 12. Higher bits are cut off,
// and the string must already reach past at + 1.
void PutU16(std::string& bytes, size_t at, uint32_t value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
}

void PutU32(std::string& bytes, size_t at, uint32_t value)
{
    PutU16(bytes, at, value & 0xFFFF);
    PutU16(bytes, at + 2, value >> 16);
}

uint32_t GetU32(const std::string& bytes, size_t at)
{
    uint32_t value = 0;
    // The step through uint8_t matters where char is signed: a byte of 0xFF would otherwise widen
    // to 0xFFFFFFFF and spoil the higher bytes.
    for (size_t k = 0; k < 4; ++k)
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + k])) << (8 * k);
    return value;
}

// An uncompressed BMP with a 40-byte information header and the given pixel bytes right after it.
std::string MakeBmp(int32_t width, int32_t height, uint16_t bits, const std::string& pixels)
{
    // 14 bytes of file header and 40 of information header. Fields not set below stay 0, among
    // them the compression at offset 30, which means uncompressed.
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    PutU32(bytes, 2, static_cast<uint32_t>(54 + pixels.size()));
    PutU32(bytes, 10, 54);
    PutU32(bytes, 14, 40);
    PutU32(bytes, 18, static_cast<uint32_t>(width));
    PutU32(bytes, 22, static_cast<uint32_t>(height));
    PutU16(bytes, 26, 1);
    PutU16(bytes, 28, bits);
    return bytes + pixels;
}

// A 2 x 2 24-bit file, bottom-up: bottom row red, blue; top row white, green.
std::string Small24()
{
    // Colours are stored blue, green, red. Two pixels take 6 bytes and 2 of filler raise the row
    // to 8. The explicit length is needed because the first zero byte would end the literal.
    const std::string bottom("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
    const std::string top("\xFF\xFF\xFF\x00\xFF\x00\x00\x00", 8);
    return MakeBmp(2, 2, 24, bottom + top);
}

// Gives false both when the file cannot be opened and when LoadBmp refuses it, so a failed load
// alone does not tell which happened.
template <typename Image> bool LoadFile(const std::string& path, Image& image)
{
    const auto file = OpenReadFile(iString::FromUtf8(path));
    return file && image.LoadBmp(*file);
}

template <typename Image> bool LoadBytes(const TempFolder& folder, const std::string& bytes, Image& image)
{
    folder.Put("in.bmp", bytes);
    return LoadFile(folder.Path("in.bmp"), image);
}

std::vector<uint16_t> Pixels(const iDib& dib)
{
    return {dib.GetPtr(), dib.GetPtr() + dib.GetPixelCount()};
}

} // namespace

TEST(BmpFile, ReadsFilesOfOtherWriters)
{
    // The fixtures hold one 3 x 2 picture: red, green, blue over white, black, (134, 66, 255).
    const std::vector<uint16_t> exact = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, Pack565(16, 16, 31)};
    // 5-5-5 has no lowest green bit.
    const std::vector<uint16_t> fiveBit = {0xF800, 0x07C0, 0x001F, 0xFFDF, 0x0000, Pack565(16, 16, 31)};
    struct Case
    {
        const char* file;
        const std::vector<uint16_t>* pixels;
    };
    const Case cases[] = {
        {"pattern_rgb24.bmp", &exact},    // 40-byte header, bottom-up
        {"pattern_rgb565.bmp", &exact},   // 124-byte header, RGB565 bit fields
        {"pattern_rgb555.bmp", &fiveBit}, // 124-byte header, 5-5-5 bit fields
        {"pattern_argb32.bmp", &exact},   // 124-byte header, standard bit fields and an alpha mask
    };
    for (const Case& c : cases) {
        iDib dib;
        ASSERT_TRUE(LoadFile(kData + c.file, dib)) << c.file;
        EXPECT_EQ(dib.GetSize(), iSize(3, 2)) << c.file;
        EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGB565);
        EXPECT_EQ(Pixels(dib), *c.pixels) << c.file;
    }

    iDib dib;
    EXPECT_FALSE(LoadFile(kData + "pattern_pal4.bmp", dib)) << "4 bits per pixel";
    EXPECT_FALSE(LoadFile(kData + "pattern_rle8.bmp", dib)) << "8 bits per pixel";
    iDib8 image;
    // iDib8 does take 8-bit files, so here the compression is the reason for the refusal, not the
    // depth.
    EXPECT_FALSE(LoadFile(kData + "pattern_rle8.bmp", image)) << "run-length compressed";
}

TEST(BmpFile, ReadsRowsAndPixelLayouts)
{
    const TempFolder folder;
    iDib dib;
    ASSERT_TRUE(LoadBytes(folder, Small24(), dib));
    EXPECT_EQ(Pixels(dib), (std::vector<uint16_t>{kWhite, 0x07E0, 0xF800, 0x001F})) << "stored bottom row first";

    // Top-down (a negative height), as our writers store it.
    std::string topDown = Small24();
    // Offset 22 holds the height. The pixel bytes stay as they are, so the row stored first, red
    // and blue, now becomes the top one.
    PutU32(topDown, 22, static_cast<uint32_t>(-2));
    ASSERT_TRUE(LoadBytes(folder, topDown, dib));
    EXPECT_EQ(Pixels(dib), (std::vector<uint16_t>{0xF800, 0x001F, kWhite, 0x07E0}));

    // A 1 x 1 24-bit file: three bytes of colour and one of filler in its row.
    ASSERT_TRUE(LoadBytes(folder, MakeBmp(1, 1, 24, std::string("\x08\x0C\x10\x00", 4)), dib));
    // Blue 0x08 >> 3 = 1, green 0x0C >> 2 = 3, red 0x10 >> 3 = 2.
    EXPECT_EQ(Pixels(dib), (std::vector<uint16_t>{Pack565(2, 3, 1)}));

    // 16-bit 5-5-5: white 0x7FFF reads as 0xFFDF, and the spare top bit falls away.
    ASSERT_TRUE(LoadBytes(folder, MakeBmp(2, 1, 16, std::string("\xFF\x7F\xFF\xFF", 4)), dib));
    // Green has five bits in the file and six in the surface: 31 becomes 62, which turns 0xFFFF
    // into 0xFFDF.
    EXPECT_EQ(Pixels(dib), (std::vector<uint16_t>{0xFFDF, 0xFFDF}));

    // 32 bits: the fourth byte is ignored.
    ASSERT_TRUE(LoadBytes(folder, MakeBmp(1, 1, 32, std::string("\x08\x0C\x10\xAB", 4)), dib));
    EXPECT_EQ(Pixels(dib), (std::vector<uint16_t>{Pack565(2, 3, 1)}));

    // 8 bits: indices only, rows raised to four bytes.
    iDib8 image;
    const std::string rows("\x04\x05\x06\x00\x01\x02\x03\x00", 8);
    // The colour table has 256 entries of 4 bytes. Its 0x7F filler would show up among the indices
    // if the table were read as pixels.
    std::string indexed = MakeBmp(3, 2, 8, std::string(1024, '\x7F') + rows);
    PutU32(indexed, 10, 54 + 1024); // after the colour table
    ASSERT_TRUE(LoadBytes(folder, indexed, image));
    EXPECT_EQ(image.GetSize(), iSize(3, 2));
    EXPECT_EQ(std::vector<uint8_t>(image.GetPtr(), image.GetPtr() + 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(LoadBytes(folder, Small24(), image)) << "an 8-bit image needs an 8-bit file";
}

TEST(BmpFile, RejectsBadFilesAndKeepsTheSurface)
{
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    // Patches one field of the good file. Plane count (26) and bit depth (28) are neighbouring
    // 16-bit fields, so they need the narrow write: a wide one would also overwrite the field
    // behind.
    const auto with = [](size_t at, uint32_t value, bool wide = true) {
        std::string bytes = Small24();
        if (wide)
            PutU32(bytes, at, value);
        else
            PutU16(bytes, at, value);
        return bytes;
    };
    const std::string good = Small24();
    // The masks are 0x7C00, 0x03E0 and 0x001E. Blue lacks its lowest bit, so this is neither 5-5-5
    // nor 5-6-5. The last four bytes are the single pixel's row.
    std::string badMasks =
        MakeBmp(1, 1, 16, std::string("\x00\x7C\x00\x00\xE0\x03\x00\x00\x1E\x00\x00\x00", 12) + std::string(4, '\0'));
    PutU32(badMasks, 30, 3);
    // The 12 mask bytes follow the headers, which moves the pixels to 54 + 12.
    PutU32(badMasks, 10, 66);
    std::string bitFields24 = good;
    PutU32(bitFields24, 30, 3);
    // The good file has 70 bytes, 16 of them pixels: data at 60 leaves only 10. INT_MIN has no
    // positive counterpart in 32 bits, and the huge sizes overflow 32-bit arithmetic once
    // multiplied into byte counts.
    const Case cases[] = {
        {"empty file", ""},
        {"short header", good.substr(0, 30)},
        {"wrong signature", "BN" + good.substr(2)},
        {"information header too small", with(14, 12)},
        {"two planes", with(26, 2, false)},
        {"15 bits", with(28, 15, false)},
        {"run-length compressed", with(30, 1)},
        {"bit fields on 24 bits", bitFields24},
        {"unknown bit fields", badMasks},
        {"width 0", with(18, 0)},
        {"negative width", with(18, static_cast<uint32_t>(-2))},
        {"height 0", with(22, 0)},
        {"most negative height", with(22, static_cast<uint32_t>(INT_MIN))},
        {"huge width", with(18, 0x7FFFFFFF)},
        {"huge height", with(22, 0x7FFFFFFF)},
        {"data inside the headers", with(10, 20)},
        {"data past the end", with(10, 60)},
        {"data offset beyond 2 GiB", with(10, 0x80000000u)},
        {"last row cut short", good.substr(0, good.size() - 1)},
    };
    const TempFolder folder;
    for (const Case& c : cases) {
        // Size, format and colour all differ from the input's, so a reader that changes the
        // surface before it has checked the whole file is caught.
        iDib dib = MakeDib(3, 1, 0x1234, iPixelFormat::RGBA4444);
        EXPECT_FALSE(LoadBytes(folder, c.bytes, dib)) << c.name;
        EXPECT_EQ(dib.GetSize(), iSize(3, 1)) << c.name;
        EXPECT_EQ(dib.GetFormat(), iPixelFormat::RGBA4444) << c.name;
        EXPECT_EQ(CountPixels(dib, 0x1234), 3) << c.name;
    }
    // The counterpart to the cases above: without a patch the same bytes load.
    iDib dib;
    EXPECT_TRUE(LoadBytes(folder, good, dib)) << "the unchanged file reads";
}

TEST(BmpFile, ScreenshotLayout)
{
    const TempFolder folder;
    iDib screen = MakeDib(320, 240, kBlack);
    *screen.GetPtr({0, 0}) = kWhite;
    *screen.GetPtr({319, 239}) = Pack565(31, 1, 2);
    ASSERT_TRUE(screen.SaveBmp16(folder.Wide("screenshot.bmp")));
    const std::string bytes = folder.Get("screenshot.bmp");
    // 54 + 320 x 240 x 2; a row of 640 bytes needs no filler.
    ASSERT_EQ(bytes.size(), 153654u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(GetU32(bytes, 2), 153654u);
    EXPECT_EQ(GetU32(bytes, 10), 54u);
    EXPECT_EQ(GetU32(bytes, 14), 40u);
    EXPECT_EQ(GetU32(bytes, 18), 320u);
    EXPECT_EQ(static_cast<int32_t>(GetU32(bytes, 22)), -240) << "rows top-down";
    // Reads two 16-bit fields at once: the planes in the low half, the depth in the high half.
    EXPECT_EQ(GetU32(bytes, 26), 1u | 16u << 16) << "one plane, 16 bits";
    EXPECT_EQ(GetU32(bytes, 30), 0u);
    EXPECT_EQ(GetU32(bytes, 34), 0u);
    EXPECT_EQ(GetU32(bytes, 38), 600u);
    EXPECT_EQ(GetU32(bytes, 42), 600u);
    EXPECT_EQ(GetU32(bytes, 46), 0u);
    EXPECT_EQ(GetU32(bytes, 50), 0u);
    EXPECT_EQ(GetU32(bytes, 54) & 0xFFFF, 0x7FFFu) << "the top-left pixel first, as 5-5-5";
    // The last pixel is the upper half of the final four bytes. Its green of 1 has only the bit
    // that 5-5-5 drops, so it becomes 0.
    EXPECT_EQ(GetU32(bytes, bytes.size() - 4) >> 16, (31u << 10) | 2u) << "green's lowest bit dropped";

    // Rows are raised to four bytes; the 32-bit file keeps every channel at the top of its byte.
    const iDib odd = MakeDib(3, 2, Pack565(31, 63, 1));
    ASSERT_TRUE(odd.SaveBmp16(folder.Wide("odd16.bmp")));
    // Three pixels take 6 bytes, raised to 8 per row.
    EXPECT_EQ(folder.Get("odd16.bmp").size(), 54u + 8 * 2);
    ASSERT_TRUE(odd.SaveBmp32(folder.Wide("odd32.bmp")));
    const std::string wide = folder.Get("odd32.bmp");
    ASSERT_EQ(wide.size(), 54u + 12 * 2);
    EXPECT_EQ(GetU32(wide, 2), 54u + 24);
    // Red 31 << 3 = 0xF8, green 63 << 2 = 0xFC, blue 1 << 3 = 0x08; the fourth byte is 0.
    EXPECT_EQ(GetU32(wide, 54), 0x00F8FC08u);

    // Both read back through the reader.
    iDib back;
    ASSERT_TRUE(LoadFile(folder.Path("screenshot.bmp"), back));
    EXPECT_EQ(PixelAt(back, 0, 0), 0xFFDF);
    EXPECT_EQ(PixelAt(back, 319, 239), Pack565(31, 0, 2));
    ASSERT_TRUE(LoadFile(folder.Path("odd32.bmp"), back));
    // Eight bits per channel hold all of RGB565, so this round trip loses nothing, unlike the
    // 16-bit one above.
    EXPECT_EQ(Pixels(back), Pixels(odd));
}

TEST(BmpFile, FailedWritesKeepTheOldFile)
{
    const TempFolder folder;
    const iDib dib = MakeDib(2, 2, kWhite);
    EXPECT_FALSE(dib.SaveBmp16(folder.Wide("missing/shot.bmp")));
    EXPECT_FALSE(dib.SaveBmp32(folder.Wide("missing/shot.bmp")));
    // Stands in for an earlier picture: a refused save must leave these bytes, and a good one must
    // replace them.
    folder.Put("shot.bmp", "old");
    EXPECT_FALSE(iDib().SaveBmp16(folder.Wide("shot.bmp"))) << "an empty surface is no picture";
    EXPECT_EQ(folder.Get("shot.bmp"), "old");
    EXPECT_TRUE(dib.SaveBmp16(folder.Wide("shot.bmp")));
    EXPECT_EQ(folder.Get("shot.bmp").size(), 54u + 8);
    EXPECT_EQ(folder.Count(), 1u) << "no temporary file is left";
}

TEST(BmpFile, LoadImageFileByExtension)
{
    const TempFolder folder;
    folder.Put("a.bmp", Small24());
    folder.Put("b.BMP", Small24());
    folder.Put("c.gif", "GIF89a");
    folder.Put("d.jpg", "\xFF\xD8\xFF");
    // Valid BMP bytes under another extension: the refusal below can only come from the name.
    // f.bmp is the reverse, a right name with a cut-off header.
    folder.Put("e.png", Small24());
    folder.Put("f.bmp", "BM");

    iImgDecoder decoder;
    iDib dib;
    // The file itself is good and loads after Load(), so only the decoder's state makes this fail.
    EXPECT_FALSE(LoadImageFile(decoder, dib, folder.Wide("a.bmp"))) << "not loaded";
    ASSERT_TRUE(decoder.Load());
    EXPECT_TRUE(LoadImageFile(decoder, dib, folder.Wide("a.bmp")));
    EXPECT_EQ(dib.GetSize(), iSize(2, 2));
    EXPECT_TRUE(LoadImageFile(decoder, dib, folder.Wide("b.BMP"))) << "the extension's case does not matter";
    for (const char* name : {"c.gif", "d.jpg", "e.png", "f.bmp", "none.bmp", ""})
        EXPECT_FALSE(LoadImageFile(decoder, dib, folder.Wide(name))) << name;
    decoder.Unload();
    EXPECT_FALSE(decoder.IsLoaded());

    // Init leaves a decoder that is already loaded, with no separate Load call. After Release, Get
    // gives null, so the pointer has to be fetched anew.
    iImgDecoderHolder holder;
    ASSERT_TRUE(holder.Init());
    EXPECT_TRUE(holder.Get()->IsLoaded());
    holder.Release();
    EXPECT_EQ(holder.Get(), nullptr);
}

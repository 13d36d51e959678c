// SPDX-License-Identifier: GPL-3.0-or-later
// The compression frame around map and saved-game bodies: magic "LZ", the unpacked size, LZO1X-1 data.
#pragma once

#include <cstdint>

class iDynBuffer;

// Packs n bytes and appends the whole frame to the stream. Returns the stream's size after the append, or
// 0 with nothing appended when packing fails or the body is larger than a reader accepts.
uint32_t CompressBlock(const uint8_t* source, uint32_t n, iDynBuffer& output);

// Checks the frame, unpacks it into the stream (reset to exactly the unpacked size, position 0) and returns
// the unpacked length; 0 on a bad header, damaged data or a body of another length than the header says.
uint32_t DecompressBlock(const uint8_t* frame, uint32_t length, iDynBuffer& output);

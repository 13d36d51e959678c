// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzz target: every read of the memory stream, driven by a script taken from the stream itself.
#include "shell/iDynBuffer.h"

#include "kdmlib/iString.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

// One read chosen by op, with the invariants of all-or-nothing reads checked after it.
void RunRead(iDynBuffer& buffer, uint8_t op)
{
    const uint32_t before = buffer.GetPos();
    bool ok = false;
    switch (op % 9) {
    case 0: {
        uint8_t v = 0;
        ok = buffer.ReadU8(v);
        break;
    }
    case 1: {
        uint16_t v = 0;
        ok = buffer.ReadU16(v);
        break;
    }
    case 2: {
        int32_t v = 0;
        ok = buffer.ReadI32(v);
        break;
    }
    case 3: {
        // Count and item size from the stream: products of 2^32 and more must fail, not wrap.
        uint32_t count = 0;
        uint32_t size = 0;
        if (!buffer.ReadValue(count) || !buffer.ReadValue(size)) {
            return;
        }
        const uint64_t n = uint64_t{count} * size;
        // Never larger than the block, so a read that wrongly passes overflows it and the sanitizer sees it.
        std::vector<uint8_t> destination(std::max<uint64_t>(1, std::min<uint64_t>(n, buffer.GetCapacity())));
        const uint32_t at = buffer.GetPos();
        ok = buffer.Read(destination.data(), count, size) != 0;
        Check(ok == (n != 0 && n <= buffer.GetCapacity() - at));
        Check(ok ? buffer.GetPos() == at + n : buffer.GetPos() == at);
        return;
    }
    case 4: {
        uint16_t n = 0;
        if (!buffer.ReadU16(n)) {
            return;
        }
        std::vector<uint8_t> destination(std::max<uint32_t>(1, std::min<uint32_t>(n, buffer.GetCapacity())));
        const uint32_t at = buffer.GetPos();
        ok = buffer.ReadRaw(destination.data(), n);
        Check(ok ? buffer.GetPos() == at + n : buffer.GetPos() == at);
        return;
    }
    case 5: {
        const uint32_t at = buffer.GetPos();
        buffer.ReadPoint();
        Check(buffer.GetPos() == at || buffer.GetPos() == at + 4);
        return;
    }
    case 6: {
        std::array<int32_t, 7> amounts{};
        ok = buffer.ReadResources(amounts);
        break;
    }
    case 7: {
        iString text;
        const uint32_t at = buffer.GetPos();
        ok = buffer.ReadString(text);
        Check(text.Length() <= (buffer.GetPos() - at) / 2);
        return;
    }
    case 8: {
        uint16_t pos = 0;
        if (buffer.ReadU16(pos)) {
            buffer.SetPos(pos);
        }
        return;
    }
    }
    Check(ok ? buffer.GetPos() > before : buffer.GetPos() == before);
    Check(ok || buffer.HasReadError());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1u << 16) {
        return 0;
    }
    iDynBuffer buffer;
    buffer.Assign(data, static_cast<uint32_t>(size));
    uint8_t op = 0;
    for (int steps = 0; steps < 4096 && buffer.ReadU8(op); ++steps) {
        RunRead(buffer, op);
        Check(buffer.GetPos() <= buffer.GetCapacity());
    }
    return 0;
}

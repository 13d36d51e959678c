// SPDX-License-Identifier: GPL-3.0-or-later
// Lossless codec of the sound file's signed 8-bit samples: adaptive 8-tap prediction, two-level Rice code.
#include "shell/SoundCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

// A Rice parameter k above 31 cannot be coded in 32-bit words; only a hostile stream gets there.
constexpr uint32_t kMaxRiceK = 31;

uint32_t RiceBound(uint32_t shift)
{
    return shift >= 32 ? 0x80000000u : 1u << shift;
}

struct iRiceState
{
    uint32_t k0 = 2;
    uint32_t sum0 = 64;
    uint32_t k1 = 2;
    uint32_t sum1 = 64;
};

void AdaptRice(uint32_t& k, uint32_t& sum, uint32_t v)
{
    sum = sum - (sum >> 4) + v;
    if (k > 0 && sum < RiceBound(k + 4)) {
        --k;
    } else if (sum > RiceBound(k + 5) && k < kMaxRiceK) {
        ++k;
    }
}

// The predictor's arithmetic is 32-bit two's complement and wraps, so it is done on unsigned words.
struct iPredictFilter
{
    static constexpr int kShift = 9;
    static constexpr uint32_t kBias = 1u << (kShift - 1);

    int32_t error = 0;
    uint32_t qm[8] = {};
    uint32_t dx[8] = {};
    uint32_t dl[8] = {};

    // Adapts the weights to the last residual and returns the prediction of the next sample.
    int32_t Predict()
    {
        // The weights step by dx toward the sign of the last residual; without a branch, which noise mispredicts.
        const uint32_t sign = uint32_t((error > 0) - (error < 0));
        for (int i = 0; i < 8; ++i) {
            qm[i] += dx[i] * sign;
        }
        uint32_t s = kBias;
        for (int i = 0; i < 8; ++i) {
            s += qm[i] * dl[i];
        }
        std::copy(dx + 1, dx + 5, dx);
        dx[4] = Signed(dl[4]) < 0 ? uint32_t(-1) : 1u;
        dx[5] = Signed(dl[5]) < 0 ? uint32_t(-2) : 2u;
        dx[6] = Signed(dl[6]) < 0 ? uint32_t(-2) : 2u;
        dx[7] = Signed(dl[7]) < 0 ? uint32_t(-4) : 4u;
        return Signed(s) >> kShift;
    }

    void Update(int32_t residual, uint32_t y)
    {
        error = residual;
        const uint32_t d6 = y - dl[7];
        const uint32_t d5 = d6 - dl[6];
        const uint32_t d4 = d5 - dl[5];
        std::copy(dl + 1, dl + 5, dl);
        dl[4] = d4;
        dl[5] = d5;
        dl[6] = d6;
        dl[7] = y;
    }

    static int32_t Signed(uint32_t v) { return static_cast<int32_t>(v); }
};

// Most significant bit first; bits past the end read as 0 but are never consumed.
class BitReader
{
public:
    BitReader(const uint8_t* data, size_t size) : m_data(data), m_size(size), m_end(uint64_t(size) * 8) {}

    // Counts the 0 bits before the next 1 bit and consumes them and the 1 bit.
    bool ReadUnary(uint32_t& zeros)
    {
        uint64_t z = 0;
        for (;;) {
            if (m_pos >= m_end) {
                return false;
            }
            const uint32_t window = Peek32();
            if (window != 0) {
                const int lead = std::countl_zero(window);
                z += uint64_t(lead);
                m_pos += uint64_t(lead) + 1;
                zeros = static_cast<uint32_t>(z);
                return true;
            }
            const uint64_t step = std::min<uint64_t>(32, m_end - m_pos);
            z += step;
            m_pos += step;
        }
    }

    bool ReadBits(uint32_t n, uint32_t& value)
    {
        if (n == 0) {
            value = 0;
            return true;
        }
        if (m_end - m_pos < n) {
            return false;
        }
        value = Peek32() >> (32 - n);
        m_pos += n;
        return true;
    }

private:
    uint32_t Peek32() const
    {
        const size_t byte = static_cast<size_t>(m_pos >> 3);
        uint64_t w = 0;
        if (byte + 8 <= m_size) {
            std::memcpy(&w, m_data + byte, 8);
            if constexpr (std::endian::native == std::endian::little) {
                w = __builtin_bswap64(w);
            }
        } else {
            for (size_t i = 0; i < 8; ++i) {
                w = (w << 8) | (byte + i < m_size ? m_data[byte + i] : 0u);
            }
        }
        return static_cast<uint32_t>((w << (m_pos & 7)) >> 32);
    }

    const uint8_t* m_data;
    size_t m_size;
    uint64_t m_end;
    uint64_t m_pos = 0;
};

class BitWriter
{
public:
    BitWriter(uint8_t* out, size_t capacity) : m_out(out), m_capacity(capacity) {}

    // Writes the low n bits of value, n up to 32.
    void Write(uint32_t value, uint32_t n)
    {
        if (n == 0) {
            return;
        }
        m_acc = (m_acc << n) | (value & (0xFFFFFFFFu >> (32 - n)));
        m_bits += n;
        while (m_bits >= 8) {
            m_bits -= 8;
            Put(static_cast<uint8_t>(m_acc >> m_bits));
        }
    }

    void WriteZeros(uint32_t n)
    {
        for (; n > 32; n -= 32) {
            if (m_overflow) {
                return;
            }
            Write(0, 32);
        }
        Write(0, n);
    }

    // Fills the last byte with 0 bits; returns the byte count, 0 when the output did not fit.
    size_t Finish()
    {
        if (m_bits > 0) {
            Put(static_cast<uint8_t>(m_acc << (8 - m_bits)));
            m_bits = 0;
        }
        return m_overflow ? 0 : m_size;
    }

private:
    void Put(uint8_t byte)
    {
        if (m_size < m_capacity) {
            m_out[m_size++] = byte;
        } else {
            m_overflow = true;
        }
    }

    uint8_t* m_out;
    size_t m_capacity;
    size_t m_size = 0;
    uint64_t m_acc = 0;
    uint32_t m_bits = 0;
    bool m_overflow = false;
};

} // namespace

uint32_t DecodeSamples(const uint8_t* packed, size_t packedSize, int8_t* out, uint32_t count)
{
    BitReader bits(packed, packedSize);
    iRiceState rice;
    iPredictFilter filter;
    uint32_t n = 0;
    for (; n < count; ++n) {
        uint32_t zeros = 0;
        uint32_t v = 0;
        if (!bits.ReadUnary(zeros)) {
            break;
        }
        if (zeros == 0) {
            if (!bits.ReadBits(rice.k0, v)) {
                break;
            }
        } else {
            uint32_t low = 0;
            if (!bits.ReadBits(rice.k1, low)) {
                break;
            }
            const uint32_t w = ((zeros - 1) << rice.k1) + low;
            AdaptRice(rice.k1, rice.sum1, w);
            v = w + (1u << rice.k0);
        }
        AdaptRice(rice.k0, rice.sum0, v);
        const int32_t residual = static_cast<int32_t>((v & 1) ? (v + 1) / 2 : 0u - v / 2);
        const uint32_t y = uint32_t(residual) + uint32_t(filter.Predict());
        filter.Update(residual, y);
        out[n] = static_cast<int8_t>(y);
    }
    std::fill(out + n, out + count, int8_t(0));
    return count;
}

size_t EncodeSamples(const int8_t* samples, uint32_t count, uint8_t* out, size_t capacity)
{
    BitWriter bits(out, capacity);
    iRiceState rice;
    iPredictFilter filter;
    for (uint32_t n = 0; n < count; ++n) {
        const int32_t x = samples[n];
        const int32_t residual = static_cast<int32_t>(uint32_t(x) - uint32_t(filter.Predict()));
        filter.Update(residual, uint32_t(x));
        const uint32_t v = residual > 0 ? 2 * uint32_t(residual) - 1 : 0u - 2 * uint32_t(residual);
        const uint32_t k0 = rice.k0;
        AdaptRice(rice.k0, rice.sum0, v);
        if (v < (1u << k0)) {
            bits.Write(1, 1);
            bits.Write(v, k0);
        } else {
            const uint32_t w = v - (1u << k0);
            const uint32_t k1 = rice.k1;
            AdaptRice(rice.k1, rice.sum1, w);
            bits.WriteZeros((w >> k1) + 1);
            bits.Write(1, 1);
            bits.Write(w, k1);
        }
    }
    return bits.Finish();
}

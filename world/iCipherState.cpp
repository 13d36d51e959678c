// SPDX-License-Identifier: GPL-3.0-or-later
// The file-body cipher: a Salsa20/12 keystream with a key derived from the body's kind and length.
#include "world/iCipherState.h"

#include "world/FileFormats.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t Rotl(uint32_t v, int n)
{
    return (v << n) | (v >> (32 - n));
}

void QuarterRound(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d)
{
    b ^= Rotl(a + d, 7);
    c ^= Rotl(b + a, 9);
    d ^= Rotl(c + b, 13);
    a ^= Rotl(d + c, 18);
}

// Zeroes memory in a way the optimiser may not drop, since key material must not linger.
void SecureZero(void* p, size_t n)
{
    volatile uint8_t* v = static_cast<volatile uint8_t*>(p);
    while (n--)
        *v++ = 0;
}

} // namespace

void iCipherState::SetKey(const uint32_t key[4])
{
    using namespace FileFormats;
    m_state[0] = kCipherDiagonal[0];
    m_state[5] = kCipherDiagonal[1];
    m_state[10] = kCipherDiagonal[2];
    m_state[15] = kCipherDiagonal[3];
    for (int i = 0; i < 4; ++i) {
        m_state[1 + i] = key[i];
        m_state[11 + i] = key[i];
    }
    m_state[6] = kCipherNonce[0];
    m_state[7] = kCipherNonce[1];
    m_state[8] = 0;
    m_state[9] = 0;
    m_left = 0;
}

void iCipherState::NextBlock()
{
    uint32_t x[16];
    std::memcpy(x, m_state, sizeof(x));
    for (int round = 0; round < 6; ++round) {
        // Column round.
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[5], x[9], x[13], x[1]);
        QuarterRound(x[10], x[14], x[2], x[6]);
        QuarterRound(x[15], x[3], x[7], x[11]);
        // Row round.
        QuarterRound(x[0], x[1], x[2], x[3]);
        QuarterRound(x[5], x[6], x[7], x[4]);
        QuarterRound(x[10], x[11], x[8], x[9]);
        QuarterRound(x[15], x[12], x[13], x[14]);
    }
    for (int i = 0; i < 16; ++i) {
        const uint32_t w = x[i] + m_state[i];
        m_block[4 * i + 0] = static_cast<uint8_t>(w);
        m_block[4 * i + 1] = static_cast<uint8_t>(w >> 8);
        m_block[4 * i + 2] = static_cast<uint8_t>(w >> 16);
        m_block[4 * i + 3] = static_cast<uint8_t>(w >> 24);
    }
    SecureZero(x, sizeof(x));
    m_left = 64;
    if (++m_state[8] == 0)
        ++m_state[9];
}

void iCipherState::Apply(uint8_t* buffer, uint32_t length)
{
    while (length > 0) {
        if (m_left == 0)
            NextBlock();
        const uint32_t run = std::min<uint32_t>(length, static_cast<uint32_t>(m_left));
        const uint8_t* key = m_block + (64 - m_left);
        for (uint32_t i = 0; i < run; ++i)
            buffer[i] ^= key[i];
        buffer += run;
        length -= run;
        m_left -= static_cast<int32_t>(run);
    }
}

void iCipherState::Wipe()
{
    SecureZero(m_block, sizeof(m_block));
    SecureZero(m_state, sizeof(m_state));
    m_left = 0;
}

uint32_t MixKeyWord(uint32_t a, uint32_t b)
{
    uint32_t w[4] = {a, b, a ^ 0x5BD1E995u, b + 0x1B873593u};
    for (int round = 0; round < 3; ++round) {
        w[0] += w[1];
        w[3] = Rotl(w[3] ^ w[0], 16);
        w[2] += w[3];
        w[1] = Rotl(w[1] ^ w[2], 12);
        w[0] += w[1];
        w[3] = Rotl(w[3] ^ w[0], 8);
        w[2] += w[3];
        w[1] = Rotl(w[1] ^ w[2], 7);
    }
    const uint32_t mixed = w[0] ^ w[1] ^ w[2] ^ w[3];
    SecureZero(w, sizeof(w));
    return mixed;
}

void CipherBuffer(uint32_t fixedParam, uint32_t keyWord, uint8_t* buffer, uint32_t length)
{
    using FileFormats::kCipherDerivation;
    uint32_t key[4];
    key[0] = (fixedParam + keyWord) ^ kCipherDerivation[0];
    key[1] = (keyWord + length) ^ kCipherDerivation[1];
    key[2] = MixKeyWord(fixedParam, length) - kCipherDerivation[2];
    key[3] = MixKeyWord(key[0], key[1]) - kCipherDerivation[3];

    iCipherState state;
    state.SetKey(key);
    SecureZero(key, sizeof(key));
    state.Apply(buffer, length);
    state.Wipe();
}

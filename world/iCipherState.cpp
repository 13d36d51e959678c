// SPDX-License-Identifier: GPL-3.0-or-later
// The file-body cipher: a Salsa20/12 keystream with a key derived from the body's kind and length.
#include "world/iCipherState.h"

#include "world/FileFormats.h"

#include <algorithm>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "the keystream block is stored in host order");

namespace {

template <typename Word> constexpr Word Rotl(Word v, int n)
{
    return (v << n) | (v >> (32 - n));
}

// Four keystream blocks are computed side by side, one per vector lane.
using Lanes = uint32_t __attribute__((vector_size(16)));

template <typename Word> void QuarterRound(Word& a, Word& b, Word& c, Word& d)
{
    b ^= Rotl(a + d, 7);
    c ^= Rotl(b + a, 9);
    d ^= Rotl(c + b, 13);
    a ^= Rotl(d + c, 18);
}

// Six double rounds of the Salsa20 core, then the word-wise addition of the input.
template <typename Word> void Salsa12(Word x[16], const Word input[16])
{
    for (int i = 0; i < 16; ++i)
        x[i] = input[i];
    for (int round = 0; round < 6; ++round) {
        // Columns.
        QuarterRound(x[0], x[4], x[8], x[12]);
        QuarterRound(x[5], x[9], x[13], x[1]);
        QuarterRound(x[10], x[14], x[2], x[6]);
        QuarterRound(x[15], x[3], x[7], x[11]);
        // Rows.
        QuarterRound(x[0], x[1], x[2], x[3]);
        QuarterRound(x[5], x[6], x[7], x[4]);
        QuarterRound(x[10], x[11], x[8], x[9]);
        QuarterRound(x[15], x[12], x[13], x[14]);
    }
    for (int i = 0; i < 16; ++i)
        x[i] += input[i];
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
    m_left = m_filled = 0;
}

void iCipherState::NextBlocks(int blocks)
{
    if (blocks == 1) {
        uint32_t x[16];
        Salsa12(x, m_state);
        // The block is the 16 words in little-endian order, which is the host's order.
        std::memcpy(m_block, x, 64);
        SecureZero(x, sizeof(x));
    } else {
        Lanes input[16], x[16];
        for (int i = 0; i < 16; ++i)
            input[i] = Lanes{} + m_state[i];
        // Lane j runs block counter + j, carrying from the low word into the high word.
        for (uint32_t j = 0; j < 4; ++j) {
            const uint32_t low = m_state[8] + j;
            input[8][j] = low;
            input[9][j] = m_state[9] + (low < m_state[8] ? 1 : 0);
        }
        Salsa12(x, input);
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 16; ++i) {
                const uint32_t word = x[i][j];
                std::memcpy(m_block + 64 * j + 4 * i, &word, 4);
            }
        SecureZero(x, sizeof(x));
        SecureZero(input, sizeof(input));
    }
    m_filled = m_left = 64 * blocks;
    const uint64_t counter = (uint64_t{m_state[9]} << 32 | m_state[8]) + static_cast<uint64_t>(blocks);
    m_state[8] = static_cast<uint32_t>(counter);
    m_state[9] = static_cast<uint32_t>(counter >> 32);
}

void iCipherState::Apply(uint8_t* buffer, uint32_t length)
{
    while (length > 0) {
        if (m_left == 0)
            NextBlocks(length >= 256 ? 4 : 1);
        const uint32_t run = std::min<uint32_t>(length, static_cast<uint32_t>(m_left));
        const uint8_t* key = m_block + (m_filled - m_left);
        if (run % 8 == 0) {
            // Runs of whole 8-byte words (every full block): XOR a word at a time.
            for (uint32_t i = 0; i < run; i += 8) {
                uint64_t b, k;
                std::memcpy(&b, buffer + i, 8);
                std::memcpy(&k, key + i, 8);
                b ^= k;
                std::memcpy(buffer + i, &b, 8);
            }
        } else {
            for (uint32_t i = 0; i < run; ++i)
                buffer[i] ^= key[i];
        }
        buffer += run;
        length -= run;
        m_left -= static_cast<int32_t>(run);
    }
}

void iCipherState::Wipe()
{
    SecureZero(m_block, sizeof(m_block));
    SecureZero(m_state, sizeof(m_state));
    m_left = m_filled = 0;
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

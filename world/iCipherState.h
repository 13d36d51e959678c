// SPDX-License-Identifier: GPL-3.0-or-later
// The file-body cipher: a Salsa20/12 keystream with a key derived from the body's kind and length.
#pragma once

#include <cstdint>

// Keystream state of one CipherBuffer call; lives on the caller's stack and is wiped after use.
class iCipherState
{
public:
    iCipherState() { Wipe(); }
    ~iCipherState() { Wipe(); }
    iCipherState(const iCipherState&) = delete;
    iCipherState& operator=(const iCipherState&) = delete;

    // Fills the generator state from four key words; block counter 0, no keystream bytes left.
    void SetKey(const uint32_t key[4]);
    // XORs the buffer with the next `length` keystream bytes; the keystream continues across calls.
    void Apply(uint8_t* buffer, uint32_t length);
    // Zeroes the keystream block, the generator state and the count of bytes left.
    void Wipe();

private:
    // Computes the next `blocks` keystream blocks (1 or 4) into m_block and advances the counter.
    void NextBlocks(int blocks);

    int32_t m_left = 0; // keystream bytes not yet used, at the end of the filled part of m_block
    int32_t m_filled = 0;
    uint8_t m_block[256];
    uint32_t m_state[16];
};

// Mixes two words into one (three rounds of add-rotate-XOR over four working words).
uint32_t MixKeyWord(uint32_t a, uint32_t b);

// Enciphers or deciphers `length` bytes in place; the operation is its own inverse. The length is part of
// the key, so a body must be deciphered with exactly the length it was enciphered with.
void CipherBuffer(uint32_t fixedParam, uint32_t keyWord, uint8_t* buffer, uint32_t length);

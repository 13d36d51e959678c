// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and stylus: window key and pointer messages become logical keys and game-coordinate pen events.
#pragma once

#include "platform/VirtualKeys.h"

#include <cstdint>
#include <vector>

// The logical keys the whole game uses.
enum iLogicalKey : int32_t
{
    KEY_START = 0,
    KEY_UP = 1,
    KEY_DOWN = 2,
    KEY_LEFT = 3,
    KEY_RIGHT = 4,
    KEY_BUTTON1 = 5,
    KEY_BUTTON2 = 6,
    KEY_BUTTON3 = 7,
    KEY_COUNT = 8
};

enum iInputEventType : int32_t
{
    EVT_PEN_MOVE = 1,
    EVT_PEN_DOWN = 2,
    EVT_PEN_UP = 3,
    EVT_KEY_DOWN = 4,
    EVT_KEY_UP = 5
};

// Pen events carry the point as y << 16 | (x & 0xFFFF), both signed 16-bit; key events the logical key.
struct iInputEvent
{
    int32_t type = 0;
    int32_t value = 0;
};

constexpr int32_t PackPenPoint(int32_t x, int32_t y)
{
    const auto clamp = [](int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : v); };
    return static_cast<int32_t>((static_cast<uint32_t>(clamp(y)) << 16) | (static_cast<uint32_t>(clamp(x)) & 0xFFFFu));
}
constexpr int32_t PenX(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint32_t>(value) & 0xFFFFu);
}
constexpr int32_t PenY(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint32_t>(value) >> 16);
}

// What the main window hands its key and pointer messages to.
class iInputI
{
public:
    virtual ~iInputI() = default;
    virtual void KeyDown(uint16_t virtualKey) = 0;
    virtual void KeyUp(uint16_t virtualKey) = 0;
    virtual void PenMove(int32_t x, int32_t y) = 0;
    virtual void PenDown(int32_t x, int32_t y) = 0;
    virtual void PenUp(int32_t x, int32_t y) = 0;
};

class iInput : public iInputI
{
public:
    iInput();

    bool Init(uint32_t screenWidth, uint32_t screenHeight, uint32_t flags);
    void Close();
    void SetOrientation(bool landscape, bool flipped);
    // The logical key for a virtual key, -1 for keys outside the key list.
    int32_t MapKey(uint16_t virtualKey) const;

    void KeyDown(uint16_t virtualKey) override;
    void KeyUp(uint16_t virtualKey) override;
    void PenMove(int32_t x, int32_t y) override;
    void PenDown(int32_t x, int32_t y) override;
    void PenUp(int32_t x, int32_t y) override;

    // Takes the oldest queued event; false when the queue is empty.
    bool PopEvent(iInputEvent& event);
    uint32_t PendingEvents() const { return m_count; }
    bool IsPressed(int32_t key) const { return key >= 0 && key < KEY_COUNT && m_pressed[key] != 0; }
    uint32_t Flags() const { return m_flags; }

private:
    void Queue(int32_t type, int32_t value);
    int32_t PenValue(int32_t x, int32_t y) const;

    HardwareKeyList m_keys{};
    uint8_t m_pressed[KEY_COUNT]{};
    uint32_t m_flags = 0;
    int32_t m_coordMax = 0;
    uint32_t m_screenWidth = 0, m_screenHeight = 0;
    // The event ring: starts with 64 entries and grows rather than lose a key or pen down or up.
    std::vector<iInputEvent> m_ring;
    uint32_t m_read = 0;
    uint32_t m_count = 0;
};

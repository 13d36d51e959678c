// SPDX-License-Identifier: GPL-3.0-or-later
// Keys and stylus.
#include "kdmlib/iInput.h"

#include "kdmlib/iAppFlags.h"

namespace {

// Turns raw key and pointer messages into logical events and keeps them in a ring until PopEvent
// takes them, oldest first. Keys pass through MapKey and pen points through PenValue, and both
// consult the orientation flags at the moment the message arrives, so queued events are not turned
// again later. Init has to come first, as it supplies the key list and screen size.
constexpr uint32_t kRingSize = 64;

std::size_t KeyIndex(HardwareKey key)
{
    return static_cast<std::size_t>(key);
}

} // namespace

iInput::iInput() : m_ring(kRingSize) {}

bool iInput::Init(uint32_t screenWidth, uint32_t screenHeight, uint32_t flags)
{
    m_screenWidth = screenWidth;
    m_screenHeight = screenHeight;
    m_flags = flags;
    m_keys = DefaultHardwareKeys();
    // Has to follow the assignments above: it edits m_flags and derives m_coordMax from the stored
    // screen size.
    SetOrientation((flags & kAppLandscape) != 0, (flags & kAppFlipped) != 0);
    return true;
}

void iInput::Close()
{
    m_read = 0;
    m_count = 0;
}

void iInput::SetOrientation(bool landscape, bool flipped)
{
    m_flags = landscape ? (m_flags | kAppLandscape) : (m_flags & ~kAppLandscape);
    m_flags = flipped ? (m_flags | kAppFlipped) : (m_flags & ~kAppFlipped);
    // m_coordMax is the last coordinate of the window axis that PenValue mirrors: y in plain
    // landscape, x when flipped.
    if (!landscape) {
        m_coordMax = 0;
    } else if ((m_flags & (kAppWideScreen | kAppFlipped)) != 0) {
        m_coordMax = static_cast<int32_t>(m_screenWidth) - 1;
    } else {
        m_coordMax = static_cast<int32_t>(m_screenHeight) - 1;
    }
}

int32_t iInput::MapKey(uint16_t virtualKey) const
{
    // A natively wide screen is already landscape: its keys keep their portrait meaning.
    const bool turned = (m_flags & kAppLandscape) != 0 && (m_flags & kAppWideScreen) == 0;
    const bool flipped = (m_flags & kAppFlipped) != 0;
    // On a turned screen the directions rotate with the picture: the Up key reports KEY_RIGHT, or
    // KEY_LEFT when flipped.
    const auto direction = [&](int32_t portrait, int32_t landscape, int32_t other) {
        return !turned ? portrait : (flipped ? other : landscape);
    };
    if (virtualKey == m_keys[KeyIndex(HardwareKey::Start)]) {
        return KEY_START;
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::Up)]) {
        return direction(KEY_UP, KEY_RIGHT, KEY_LEFT);
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::Down)]) {
        return direction(KEY_DOWN, KEY_LEFT, KEY_RIGHT);
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::Left)]) {
        return direction(KEY_LEFT, KEY_UP, KEY_DOWN);
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::Right)]) {
        return direction(KEY_RIGHT, KEY_DOWN, KEY_UP);
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::ButtonA)]) {
        return KEY_BUTTON1;
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::ButtonB)]) {
        return KEY_BUTTON2;
    }
    if (virtualKey == m_keys[KeyIndex(HardwareKey::ButtonC)]) {
        return KEY_BUTTON3;
    }
    return -1;
}

void iInput::KeyDown(uint16_t virtualKey)
{
    const int32_t key = MapKey(virtualKey);
    // The negative test comes first because key is used as an index. A key already down is
    // ignored, so repeated down messages queue a single event.
    if (key < 0 || m_pressed[key]) {
        return;
    }
    m_pressed[key] = 1;
    Queue(EVT_KEY_DOWN, key);
}

void iInput::KeyUp(uint16_t virtualKey)
{
    const int32_t key = MapKey(virtualKey);
    // An up without a recorded down is dropped, so an up event is queued only for a key that was
    // marked pressed.
    if (key < 0 || !m_pressed[key]) {
        return;
    }
    m_pressed[key] = 0;
    Queue(EVT_KEY_UP, key);
}

void iInput::PenMove(int32_t x, int32_t y)
{
    Queue(EVT_PEN_MOVE, PenValue(x, y));
}

void iInput::PenDown(int32_t x, int32_t y)
{
    Queue(EVT_PEN_DOWN, PenValue(x, y));
}

void iInput::PenUp(int32_t x, int32_t y)
{
    Queue(EVT_PEN_UP, PenValue(x, y));
}

int32_t iInput::PenValue(int32_t x, int32_t y) const
{
    // Pen points are turned only where the picture is turned: never on a natively wide screen.
    if ((m_flags & kAppLandscape) == 0 || (m_flags & kAppWideScreen) != 0) {
        return PackPenPoint(x, y);
    }
    // On a 240 x 320 window the point (10, 20) becomes (20, 229) when flipped, with m_coordMax
    // 239, and (299, 10) otherwise, with m_coordMax 319.
    if ((m_flags & kAppFlipped) != 0) {
        return PackPenPoint(y, m_coordMax - x);
    }
    return PackPenPoint(m_coordMax - y, x);
}

void iInput::Queue(int32_t type, int32_t value)
{
    const auto size = static_cast<uint32_t>(m_ring.size());
    // Only the latest position of a run of moves matters: merging them keeps downs and ups from crowding out.
    if (type == EVT_PEN_MOVE && m_count > 0) {
        // The newest entry may have wrapped: with m_read 62 and m_count 3 it is at index 0. Only a
        // move directly behind another is merged, so a down or up between them keeps its place in
        // the order.
        iInputEvent& last = m_ring[(m_read + m_count - 1) % size];
        if (last.type == EVT_PEN_MOVE) {
            last.value = value;
            return;
        }
    }
    if (m_count == size) {
        // The copy unwinds the ring so that the oldest event lands at index 0; m_read must then
        // restart at 0, and the new event goes in behind the old ones.
        std::vector<iInputEvent> grown(size * 2);
        for (uint32_t i = 0; i < m_count; ++i) {
            grown[i] = m_ring[(m_read + i) % size];
        }
        m_ring.swap(grown);
        m_read = 0;
    }
    // The size is read afresh because the local one is out of date after growth.
    m_ring[(m_read + m_count) % m_ring.size()] = {type, value};
    ++m_count;
}

bool iInput::PopEvent(iInputEvent& event)
{
    if (m_count == 0) {
        return false;
    }
    event = m_ring[m_read];
    m_read = (m_read + 1) % static_cast<uint32_t>(m_ring.size());
    --m_count;
    return true;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Random input for whole runs of the program: after a script of steps, a seeded stream of taps, drags, long
// presses and key presses goes into the views for a bounded wall time, and a watchdog ends the process when the
// main loop stops passing.
#pragma once

#include "kdmlib/iGXApp.h"
#include "kdmlib/iInput.h"
#include "kdmlib/iViewMgr.h"
#include "kdmlib/iViewSink.h"
#include "shell/main/ScriptedViews.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The seconds of random input per screen or dialog: TARNWICK_RANDOM_SECONDS when set (the soak's long runs),
// else the given default.
inline double RandomInputSeconds(double fallback)
{
    const char* text = std::getenv("TARNWICK_RANDOM_SECONDS");
    const double seconds = text ? std::atof(text) : 0.0;
    return seconds > 0.0 ? seconds : fallback;
}

// TARNWICK_RANDOM_SEED when set, else the given seed.
inline uint32_t RandomInputSeed(uint32_t fallback)
{
    const char* text = std::getenv("TARNWICK_RANDOM_SEED");
    return text && *text ? uint32_t(std::strtoul(text, nullptr, 10)) : fallback;
}

// Ends the process with a message when no pass of the main loop has been seen for the time allowed: a loop that
// no longer cycles, or a pass that never returns.
class Watchdog
{
public:
    Watchdog(std::string what, std::chrono::seconds allowed)
        : m_what(std::move(what)), m_allowed(allowed), m_thread([this] { Watch(); })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    void Beat() { m_beats.fetch_add(1, std::memory_order_relaxed); }
    // What the input did last, for the message.
    void Note(uint64_t events) { m_events.store(events, std::memory_order_relaxed); }

private:
    void Watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        uint64_t seen = m_beats.load();
        auto last = std::chrono::steady_clock::now();
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_done; })) {
            const uint64_t now = m_beats.load();
            if (now != seen) {
                seen = now;
                last = std::chrono::steady_clock::now();
            } else if (std::chrono::steady_clock::now() - last > m_allowed) {
                std::fprintf(stderr, "watchdog: %s: no pass of the main loop for %lld s after %llu random events\n",
                             m_what.c_str(), static_cast<long long>(m_allowed.count()),
                             static_cast<unsigned long long>(m_events.load()));
                std::abort();
            }
        }
    }

    std::string m_what;
    std::chrono::seconds m_allowed;
    std::atomic<uint64_t> m_beats{0};
    std::atomic<uint64_t> m_events{0};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

// Stands between the main loop and the views: plays the script first, then random events until the deadline,
// when it closes the window (which ends every modal loop and the program). Between events, whenever no dialog
// or popup is open, `keepOn` may bring back the screen or dialog under test; it never runs inside itself.
class RandomInputViews final : public iViewSink
{
public:
    struct Options
    {
        uint32_t seed = 1;
        double seconds = 1.0;
        std::function<void()> keepOn;
    };

    RandomInputViews(iGXApp& app, iViewMgr& views, std::vector<ScriptStep> script, Options options, Watchdog& watchdog)
        : m_app(app), m_views(views), m_script(app, views, std::move(script), "."), m_options(std::move(options)),
          m_random(m_options.seed ? m_options.seed : 1), m_watchdog(watchdog)
    {
    }

    void Dispatch(const iInputEvent& event) override { m_views.Dispatch(event); }
    void ProcessTimers(uint32_t elapsed) override
    {
        m_watchdog.Beat();
        if (!m_script.IsFinished()) {
            m_script.ProcessTimers(elapsed);
            return;
        }
        m_views.ProcessTimers(elapsed);
        if (m_closed) {
            return;
        }
        if (!m_started) {
            m_started = true;
            m_deadline =
                std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                       std::chrono::duration<double>(m_options.seconds));
        }
        if (std::chrono::steady_clock::now() >= m_deadline) {
            m_closed = true;
            m_app.PostQuit();
            return;
        }
        m_clock += elapsed;
        while (m_clock >= m_due && !m_closed) {
            PlayNext();
        }
    }
    void Compose(iRect& repainted) override { m_script.Compose(repainted); }

    uint64_t Events() const { return m_events; }
    bool Started() const { return m_started; }

private:
    // The game's own keys: the four directions, the three buttons and Start.
    static constexpr int32_t cKeys = KEY_COUNT;

    uint32_t Next()
    {
        // xorshift32: the run's own generator, apart from the world's.
        m_random ^= m_random << 13;
        m_random ^= m_random >> 17;
        m_random ^= m_random << 5;
        return m_random;
    }
    int32_t Below(int32_t n) { return int32_t(Next() % uint32_t(n)); }
    iPoint AnyPoint()
    {
        // Now and then a point just off the screen's edge, as a pen that slides off it.
        if (Below(50) == 0) {
            return {Below(340) - 10, Below(260) - 10};
        }
        return {Below(320), Below(240)};
    }
    void Send(int32_t type, int32_t value)
    {
        m_views.Dispatch({type, value});
        m_watchdog.Note(++m_events);
    }
    void Pen(int32_t type, const iPoint& p) { Send(type, PackPenPoint(p.x, p.y)); }
    void WaitFor(int32_t milliseconds) { m_due = m_clock + uint64_t(milliseconds); }

    // The next event of the gesture under way, or the first of a new one.
    void PlayNext()
    {
        if (m_dragSteps > 0) {
            m_pen.x = std::clamp(m_pen.x + Below(41) - 20, -5, 325);
            m_pen.y = std::clamp(m_pen.y + Below(41) - 20, -5, 245);
            Pen(EVT_PEN_MOVE, m_pen);
            if (--m_dragSteps == 0) {
                m_pendingUp = true;
            }
            WaitFor(10 + Below(40));
            return;
        }
        if (m_pendingUp) {
            m_pendingUp = false;
            Pen(EVT_PEN_UP, m_pen);
            WaitFor(Below(250));
            return;
        }
        if (m_heldKey >= 0) {
            Send(EVT_KEY_UP, m_heldKey);
            m_heldKey = -1;
            WaitFor(Below(250));
            return;
        }
        if (m_options.keepOn && !m_inKeepOn && !m_views.HasModal() && !m_views.GetPopup() && Below(4) == 0) {
            m_inKeepOn = true;
            m_options.keepOn(); // may run a dialog, whose loop comes back here
            m_inKeepOn = false;
        }
        const int32_t kind = Below(100);
        m_pen = AnyPoint();
        if (kind < 50) { // a tap
            Pen(EVT_PEN_DOWN, m_pen);
            m_pendingUp = true;
            WaitFor(20 + Below(120));
        } else if (kind < 65) { // a drag
            Pen(EVT_PEN_DOWN, m_pen);
            m_dragSteps = 1 + Below(8);
            WaitFor(10 + Below(40));
        } else if (kind < 72) { // a long press
            Pen(EVT_PEN_DOWN, m_pen);
            m_pendingUp = true;
            WaitFor(700 + Below(1200));
        } else if (kind < 95) { // a key press
            m_heldKey = Below(cKeys);
            Send(EVT_KEY_DOWN, m_heldKey);
            WaitFor(20 + Below(400));
        } else if (kind < 98) { // a release without a press, as after the focus moved away
            Pen(EVT_PEN_UP, m_pen);
            WaitFor(Below(100));
        } else { // the player looks and thinks
            WaitFor(500 + Below(3000));
        }
    }

    iGXApp& m_app;
    iViewMgr& m_views;
    ScriptedViews m_script;
    Options m_options;
    uint32_t m_random;
    Watchdog& m_watchdog;
    std::chrono::steady_clock::time_point m_deadline;
    bool m_started = false;
    bool m_closed = false;
    bool m_inKeepOn = false;
    uint64_t m_clock = 0;
    uint64_t m_due = 0;
    uint64_t m_events = 0;
    iPoint m_pen;
    int32_t m_dragSteps = 0;
    bool m_pendingUp = false;
    int32_t m_heldKey = -1;
};

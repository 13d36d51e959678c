// SPDX-License-Identifier: GPL-3.0-or-later
// A headless application with a view manager, and recording widgets, for the widget, view manager and dialog
// tests.
#pragma once

#include "AppFakes.h"
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iCmdListener.h"
#include "kdmlib/iDialog.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iPopupView.h"
#include "kdmlib/iTopView.h"
#include "kdmlib/iViewMgr.h"
#include "platform/HeadlessPlatform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using Log = std::vector<std::string>;

// Turns a point into "x,y" without spaces, the form in which positions appear in the log entries
// that tests compare as text.
inline std::string PointText(const iPoint& p)
{
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

// Logs every handler call as "<name> <handler>" and fills its screen rectangle with its colour when painted.
template <class Base> class Recording : public Base
{
public:
    // The recorder's own three arguments come first and the rest are forwarded to Base, so one
    // template fits bases whose constructors differ. The log is kept by reference and must outlive
    // the widget, because the destructor still writes to it.
    template <class... Args>
    Recording(Log& log, std::string name, uint16_t colour, Args&&... args)
        : Base(std::forward<Args>(args)...), m_log(log), m_name(std::move(name)), m_colour(colour)
    {
    }
    // Runs before Base's destructor, so a parent's entry precedes those of the children that Base
    // then deletes: "root deleted", then "a deleted".
    ~Recording() override { m_log.push_back(m_name + " deleted"); }

    void OnTimer(int32_t id) override { m_log.push_back(m_name + " timer " + std::to_string(id)); }
    void Paint() override
    {
        // Only the log entry depends on the switch. The rectangle is filled either way, so pixel
        // tests need not set it.
        if (logPaint) {
            m_log.push_back(m_name + " paint");
        }
        // Base is a template parameter, so its members are found only through this->. The surface
        // uses screen coordinates, hence the screen rectangle and not the one relative to the
        // parent.
        this->GetViewMgr()->GetSurface().FillRect(this->GetScreenRect(), m_colour);
    }
    // The pen handlers log and do not call on to Base, so a test sees the calls without any
    // reaction by Base.
    void PenDown(const iPoint& p) override { m_log.push_back(m_name + " down " + PointText(p)); }
    void PenUp(const iPoint& p) override { m_log.push_back(m_name + " up " + PointText(p)); }
    void Click(const iPoint& p) override { m_log.push_back(m_name + " click " + PointText(p)); }
    void PenTrack(const iPoint& p) override { m_log.push_back(m_name + " track " + PointText(p)); }

    bool logPaint = false;

protected:
    // Widgets that share one log interleave their entries in call order, which lets a test check
    // order across a whole tree.
    Log& m_log;
    std::string m_name;
    uint16_t m_colour;
};

class Box : public Recording<iWidget>
{
public:
    // The arguments are reordered on the way: colour goes to Recording, while manager, rectangle,
    // a fixed WID_VIEW kind, id and flags go to iWidget. The manager may be null.
    Box(Log& log, std::string name, iViewMgr* mgr, const iRect& rect, uint32_t flags = WIDF_DEFAULT,
        uint16_t colour = 0x1234, uint32_t id = 0)
        : Recording(log, std::move(name), colour, mgr, rect, WID_VIEW, id, flags)
    {
    }
};

// A game view that takes the keys listed in takes.
class View : public Recording<iTopView>
{
public:
    View(Log& log, iViewMgr* mgr, uint16_t colour = 0x0000) : Recording(log, "view", colour, mgr) {}
    // One switch answers for all keys, down and up alike. The call is logged before the answer, so
    // refused keys show in the log too.
    bool KeyDown(int32_t key) override
    {
        m_log.push_back("view key down " + std::to_string(key));
        return takesKeys;
    }
    bool KeyUp(int32_t key) override
    {
        m_log.push_back("view key up " + std::to_string(key));
        return takesKeys;
    }
    bool takesKeys = false;
};

class Popup : public Recording<iPopupView>
{
public:
    Popup(Log& log, iViewMgr* mgr, iSize size, iSize minSize = {10, 10})
        : Recording(log, "popup", 0x07E0, mgr), m_size(size), m_minSize(minSize)
    {
    }
    iSize GetSize() const override { return m_size; }
    iSize GetMinSize() const override { return m_minSize; }
    void OnShow(const iRect& r) override { m_log.push_back("popup shown " + PointText(r.Point())); }
    void OnHide() override { m_log.push_back("popup hidden"); }

private:
    iSize m_size, m_minSize;
};

// A dialog of a fixed size whose OnCreate runs a given function.
class Dialog : public Recording<iDialog>
{
public:
    Dialog(Log& log, std::string name, iViewMgr* mgr, iSize size = {100, 60})
        : Recording(log, std::move(name), 0xF800, mgr), m_size(size)
    {
    }
    iSize GetSize() const override { return m_size; }
    void OnCreate() override
    {
        m_log.push_back(m_name + " create");
        // The "create" entry is already logged, so whatever the hook logs comes after it. Calling
        // an empty std::function would throw, hence the test.
        if (onCreate) {
            onCreate(*this);
        }
    }
    bool KeyDown(int32_t key) override
    {
        m_log.push_back(m_name + " key down " + std::to_string(key));
        return takesKeys;
    }
    bool KeyUp(int32_t key) override
    {
        m_log.push_back(m_name + " key up " + std::to_string(key));
        return takesKeys;
    }

    std::function<void(Dialog&)> onCreate;
    bool takesKeys = false;

private:
    iSize m_size;
};

// Logs the commands it gets as "<sender id> <code> <param>" and runs a hook after each.
class Listener : public iCmdListener
{
public:
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override
    {
        // The sender must not be null. Its id is copied into text before the hook runs, and a
        // command caused by the hook is listed behind this one.
        commands.push_back(std::to_string(sender->GetId()) + " " + std::to_string(code) + " " + std::to_string(param));
        if (then) {
            then(sender, code, param);
        }
    }
    std::vector<std::string> commands;
    std::function<void(iWidget*, int32_t, int32_t)> then;
};

// Offers two ways in for input: Send and Key dispatch straight to the view manager, while PostTap
// and PostClose leave messages in the window's queue until a main loop reads them.
class WidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(app.Init(platform, "Tarnwick", &sink, 30, kAppLandscape));
        app.SetViewSink(&mgr);
    }

    // Both coordinates travel packed in the event's single parameter, where Key puts its key code.
    void Send(int32_t type, int32_t x, int32_t y) { mgr.Dispatch({type, PackPenPoint(x, y)}); }
    void Down(int32_t x, int32_t y) { Send(EVT_PEN_DOWN, x, y); }
    void Move(int32_t x, int32_t y) { Send(EVT_PEN_MOVE, x, y); }
    void Up(int32_t x, int32_t y) { Send(EVT_PEN_UP, x, y); }
    void Tap(int32_t x, int32_t y)
    {
        Down(x, y);
        Up(x, y);
    }
    // A tap in the middle of the widget on the screen.
    void TapWidget(const iWidget& widget)
    {
        const iRect r = widget.GetScreenRect();
        // Integer division rounds the middle down: a widget at x = 113 with width 5 is tapped at
        // 115.
        Tap(r.x + r.w / 2, r.y + r.h / 2);
    }
    void Key(int32_t type, int32_t key) { mgr.Dispatch({type, key}); }
    // A tap the main loop will find in the window's queue.
    void PostTap(int32_t x, int32_t y)
    {
        WindowMessage message;
        message.x = x;
        message.y = y;
        message.type = WindowMessageType::LeftButtonDown;
        platform.MainWindow()->Post(message);
        message.type = WindowMessageType::LeftButtonUp;
        platform.MainWindow()->Post(message);
    }
    void PostClose()
    {
        WindowMessage message;
        message.type = WindowMessageType::Close;
        platform.MainWindow()->Post(message);
    }
    iDib& Screen() { return mgr.GetSurface(); }
    // Reads through the surface's pointer without a range check here, so the point must lie on the
    // surface.
    uint16_t PixelAt(int32_t x, int32_t y) { return *Screen().GetPtr(iPoint(x, y)); }

    Log log; // before the view manager, whose popup may log as it goes
    HeadlessPlatform platform;
    RecordingSink sink;
    iGXApp app;
    // Declared last, so it is built after the application and platform it takes and destroyed
    // before them. It is built before SetUp initialises the application.
    iViewMgr mgr{app, platform.Time()};
};

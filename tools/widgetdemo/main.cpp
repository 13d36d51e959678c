// SPDX-License-Identifier: GPL-3.0-or-later
// wdemo: a window of the engine's widgets to try with the mouse and keys. Taps given with --tap are played
// into the input one after another, so a picture of a given state can be taken without a hand on the mouse.
#include "kdmlib/iAppFlags.h"
#include "kdmlib/iAppSink.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iGXApp.h"
#include "kdmlib/iViewMgr.h"
#include "platform/SdlPlatform.h"
#include "shell/iTextComposer.h"
#include "tools/widgetdemo/DemoView.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The game object's part: keys no widget took, and the scripted taps.
class DemoSink final : public iAppSink
{
public:
    explicit DemoSink(iGXApp& app) : m_app(app) {}

    void AddTap(iPoint point) { m_taps.push_back(point); }

    void Process(int32_t elapsed) override
    {
        // One scripted tap every 0.4 s, the first after 0.8 s.
        m_time += elapsed;
        if (m_next < m_taps.size() && m_time >= (2 + static_cast<int64_t>(m_next)) * 65536 * 2 / 5) {
            const iPoint p = m_taps[m_next++];
            m_app.GetInput().PenDown(p.x, p.y);
            m_app.GetInput().PenUp(p.x, p.y);
        }
    }
    void KeyDown(int32_t key) override
    {
        if (key == KEY_START) {
            m_app.Exit();
        }
    }

private:
    iGXApp& m_app;
    std::vector<iPoint> m_taps;
    size_t m_next = 0;
    int64_t m_time = 0; // 16.16 seconds
};

int Usage()
{
    std::fprintf(stderr, "usage: wdemo [--data <folder with the .fnt files>/] [--tap x,y]...\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    iGXApp app;
    DemoSink sink(app);
    iString data = GetFolder(iFolder::Program).Concat(u"../bin/Data/");
    for (int i = 1; i < argc; ++i) {
        int x = 0, y = 0;
        if (std::strcmp(argv[i], "--data") == 0 && i + 1 < argc) {
            data = iString::FromUtf8(argv[++i]);
        } else if (std::strcmp(argv[i], "--tap") == 0 && i + 1 < argc && std::sscanf(argv[++i], "%d,%d", &x, &y) == 2) {
            sink.AddTap(iPoint(x, y));
        } else {
            return Usage();
        }
    }

    SdlPlatform platform(3);
    if (!app.Init(platform, "Widget demo", &sink, 30, kAppLandscape)) {
        std::fprintf(stderr, "wdemo: cannot open the window\n");
        return 1;
    }
    if (!gTextComposer.Init(data)) {
        std::fprintf(stderr, "wdemo: cannot load the fonts from %s\n", data.ToUtf8().c_str());
        return 1;
    }
    iViewMgr mgr(app, platform.GetClock());
    {
        demo::DemoView view(&mgr);
        mgr.SetMainView(&view);
        app.SetViewSink(&mgr);
        app.Run();
        app.SetViewSink(nullptr);
    }
    app.Close();
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// Composing a frame while one of the game's largest dialogs is open over a full-screen view: the view, the
// framed panel with its ornaments, the texts, pictures and controls, every frame. Target: under 50 us for the
// frames of an unchanged dialog.
#include "HeadlessScreen.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iCastleChoiceDlg.h"
#include "dialogs/iCreatureInfoDlg.h"
#include "dialogs/iMessageDlg.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iTopView.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextMgr.h"
#include "world/iCastle.h"
#include "world/iGameData.h"
#include "world/iGameWorld.h"
#include "world/iHero.h"
#include "world/iPlayer.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

// The map under the dialog: a picture made once and copied in whole every frame, as the map view's cache is.
class MapPicture : public iTopView
{
public:
    explicit MapPicture(iViewMgr* mgr) : iTopView(mgr), m_picture(mgr->GetSurface().GetSize(), iPixelFormat::RGB565)
    {
        m_picture.GradientRect(m_picture.GetRect(), 0x3C06, 0x1A02);
    }
    void Paint() override { m_picture.CopyTo(m_viewMgr->GetSurface(), iPoint()); }

private:
    iDib m_picture;
};

// Opens the dialog as DoModal does, without its loop, and times whole frames: frames of an unchanged dialog,
// or (argument 1) frames after a change, which draw its content anew.
void ComposeOverView(benchmark::State& state, const std::function<std::unique_ptr<iDialog>(iViewMgr&)>& make)
{
    const bool changed = state.range(0) != 0;
    HeadlessScreen screen(state, ScreenMedia::Game);
    if (!screen) {
        return;
    }
    iViewMgr& mgr = screen.Mgr();
    MapPicture view(&mgr);
    mgr.SetMainView(&view);
    std::unique_ptr<iDialog> dialog = make(mgr);
    OpenModal(mgr, *dialog);
    for (auto _ : state) {
        if (changed) {
            dialog->Invalidate();
        }
        ComposeFrame(mgr);
    }
    mgr.PopModal();
}

void BM_CreatureInfoOverView(benchmark::State& state)
{
    iArmyStack stack{40, 1234}; // a creature with abilities: the strip and every row
    iStatSet stats;
    stats[STAT_ATTACK] = 4;
    ComposeOverView(
        state, [&](iViewMgr& mgr) { return std::make_unique<iCreatureInfoDlg>(&mgr, 2, &stack, stats, true, -1); });
}
BENCHMARK(BM_CreatureInfoOverView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_CastleChoiceOverView(benchmark::State& state)
{
    iGameData* data = LoadGame();
    if (!data) {
        state.SkipWithError("no game data");
        return;
    }
    iGameWorld world(*data);
    iPlayer player(world, 2, 1, 1);
    for (uint32_t i = 0; i < 5; ++i) {
        auto* castle = new iCastle(*data->GetCastleTemplate(2 * i), iPoint(4 + 3 * int32_t(i), 4), u"", false, world);
        castle->SetOwner(&player);
        player.AddCastle(castle);
    }
    ComposeOverView(state,
                    [&](iViewMgr& mgr) { return std::make_unique<iCastleChoiceDlg>(&mgr, player, GameText(46), 28); });
}
BENCHMARK(BM_CastleChoiceOverView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LongMessageOverView(benchmark::State& state)
{
    iString text;
    for (int i = 0; i < 6; ++i) {
        text.Append(GameText(469));
        text.Append(u" ");
    }
    ComposeOverView(state, [&](iViewMgr& mgr) {
        return std::make_unique<iMessageDlg>(&mgr, GameText(462), text, 0, style::Title, style::Text);
    });
}
BENCHMARK(BM_LongMessageOverView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

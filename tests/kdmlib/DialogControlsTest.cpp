// SPDX-License-Identifier: GPL-3.0-or-later
// The engine's controls: buttons and their double taps, tab bars, scroll bars and list boxes.
#include "WidgetFixture.h"

#include "kdmlib/iButton.h"
#include "kdmlib/iListBox.h"
#include "kdmlib/iScrollBar.h"
#include "kdmlib/iTabBar.h"

namespace {

class Controls : public WidgetTest
{
protected:
    void SetUp() override
    {
        WidgetTest::SetUp();
        mgr.SetMainView(&view);
    }
    // A tap at a given system tick.
    void TapAt(uint32_t tick, int32_t x, int32_t y)
    {
        platform.Time().Set(tick);
        Tap(x, y);
    }

    View view{log, &mgr};
    Listener listener;
};

TEST_F(Controls, ButtonTapsAndDoubleTaps)
{
    const struct
    {
        std::vector<uint32_t> ticks;
        std::vector<std::string> codes;
    } cases[] = {
        {{1000, 1400}, {"7 0 0", "7 1 0"}},
        {{1000, 1600}, {"7 0 0", "7 0 0"}},
        {{1000, 1499}, {"7 0 0", "7 1 0"}},
        {{1000, 1500}, {"7 0 0", "7 0 0"}},
        {{1000, 1100, 1200}, {"7 0 0", "7 1 0", "7 0 0"}}, // a third quick tap starts over
        {{1000, 1000}, {"7 0 0", "7 0 0"}},                // not later than the first: no double tap
    };
    for (const auto& c : cases) {
        auto* button = new iButton(&mgr, &listener, {10, 10, 20, 20}, 7, WIDF_DEFAULT);
        view.AddChild(button);
        listener.commands.clear();
        for (uint32_t tick : c.ticks) {
            TapAt(tick, 15, 15);
        }
        EXPECT_EQ(listener.commands, c.codes) << c.ticks.size() << " taps, last at " << c.ticks.back();
        delete button;
    }
}

TEST_F(Controls, ButtonPressedStateFollowsThePen)
{
    auto* button = new iButton(&mgr, &listener, {10, 10, 20, 20}, 7, WIDF_DEFAULT);
    view.AddChild(button);
    Down(15, 15);
    EXPECT_TRUE(button->IsPressed());
    Move(50, 50);
    EXPECT_FALSE(button->IsPressed());
    Move(20, 20);
    EXPECT_TRUE(button->IsPressed());
    Up(50, 50); // released outside: no command
    EXPECT_FALSE(button->IsPressed());
    EXPECT_TRUE(listener.commands.empty());

    // Disabled while held: the release comes, the command does not.
    Down(15, 15);
    button->SetEnabled(false);
    Up(15, 15);
    EXPECT_TRUE(listener.commands.empty());
    // Without a listener a tap is silent.
    button->SetEnabled(true);
    button->SetListener(nullptr);
    Tap(15, 15);
    EXPECT_TRUE(listener.commands.empty());
}

class Tabs : public iTabBar
{
public:
    using iTabBar::iTabBar;
    void DrawItem(int32_t item, uint32_t state, const iRect& r) override
    {
        drawn.push_back(std::to_string(item) + ":" + std::to_string(state) + "@" + PointText(r.Point()) + "+" +
                        std::to_string(r.w));
    }
    std::vector<std::string> drawn;
};

TEST_F(Controls, TabBar)
{
    auto* tabs = new Tabs(&mgr, &listener, {10, 20, 100, 10}, 3, 5, WIDF_DEFAULT); // items 33 wide
    view.AddChild(tabs);
    EXPECT_EQ(tabs->ItemAt({0, 0}), 0);
    EXPECT_EQ(tabs->ItemAt({65, 9}), 1);
    EXPECT_EQ(tabs->ItemAt({99, 0}), 3); // the pixel left over by the division
    EXPECT_EQ(tabs->ItemAt({100, 0}), -1);
    EXPECT_EQ(tabs->ItemAt({5, -1}), -1);

    Tap(15, 25); // the selected item again
    Tap(50, 25); // another one
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"5 0 0", "5 2 1"}));
    EXPECT_EQ(tabs->GetSelected(), 1);

    // Released over another item, or pressed on a disabled one: nothing changes.
    listener.commands.clear();
    Down(15, 25);
    Move(50, 25);
    Up(80, 25);
    tabs->EnableItem(2, false);
    Tap(80, 25);
    Down(80, 25);
    Up(15, 25);
    Tap(109, 25); // the leftover pixel is no item
    EXPECT_TRUE(listener.commands.empty());
    EXPECT_EQ(tabs->GetSelected(), 1);

    tabs->SetSelected(0); // no report
    Down(50, 25);         // item 1 is hot while the pen stays on it
    tabs->drawn.clear();
    tabs->Paint();
    EXPECT_EQ(tabs->drawn, (std::vector<std::string>{"0:2@10,20+33", "1:1@43,20+33", "2:4@76,20+33"}));
    Move(20, 25);
    tabs->drawn.clear();
    tabs->Paint();
    EXPECT_EQ(tabs->drawn, (std::vector<std::string>{"0:2@10,20+33", "1:0@43,20+33", "2:4@76,20+33"}));
    Up(20, 25);
    EXPECT_TRUE(listener.commands.empty());
}

class Bar : public iScrollBar
{
public:
    using iScrollBar::iScrollBar;
    void DrawPart(int32_t part, const iRect& r, uint32_t state) override
    {
        drawn.push_back(std::to_string(part) + ":" + std::to_string(state) + "@" + PointText(r.Point()) + "+" +
                        std::to_string(r.w) + "x" + std::to_string(r.h));
    }
    std::vector<std::string> drawn;
};

TEST_F(Controls, ScrollBarPositionsAndThumb)
{
    Bar bar(&mgr, nullptr, {0, 0, 10, 100}, 50, 0); // vertical: arrows 10, track 80
    EXPECT_EQ(bar.FirstArrow()->GetRect(), iRect(0, 0, 10, 10));
    EXPECT_EQ(bar.SecondArrow()->GetRect(), iRect(0, 90, 10, 10));
    EXPECT_EQ(bar.FirstArrow()->GetId(), 51u);
    EXPECT_EQ(bar.SecondArrow()->GetId(), 52u);
    EXPECT_FALSE(bar.SetPos(3)); // range 0: nothing moves
    EXPECT_EQ(bar.ThumbLength(), 80);

    bar.SetMetrics(10, 4);
    const struct
    {
        int32_t asked, stored;
        bool changed;
    } cases[] = {{9, 6, true}, {6, 6, false}, {-2, 0, true}, {0, 0, false}, {3, 3, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(bar.SetPos(c.asked), c.changed) << c.asked;
        EXPECT_EQ(bar.GetPos(), c.stored) << c.asked;
    }
    EXPECT_EQ(bar.ThumbLength(), 32); // 80 x 4 / 10
    EXPECT_EQ(bar.ThumbOffset(), 24); // 3 x (80 - 32) / 6
    bar.SetMetrics(3, 5);             // one position only
    EXPECT_EQ(bar.ThumbLength(), 80); // min(page, range) / range = 1
    EXPECT_FALSE(bar.SetPos(1));
    bar.SetMetrics(100, 1);
    EXPECT_EQ(bar.ThumbLength(), 10); // never shorter than an arrow
    EXPECT_TRUE(bar.SetPos(99));
    EXPECT_EQ(bar.ThumbOffset(), 70);

    Bar wide(&mgr, nullptr, {0, 0, 100, 12}, 60, iScrollBar::cHorizontal);
    EXPECT_EQ(wide.FirstArrow()->GetRect(), iRect(0, 0, 12, 12));
    EXPECT_EQ(wide.SecondArrow()->GetRect(), iRect(88, 0, 12, 12));
    EXPECT_EQ(wide.TrackLength(), 76);
    wide.SetMetrics(4, 2);
    wide.SetPos(1);
    wide.drawn.clear();
    iRect r;
    wide.Compose(r);
    EXPECT_EQ(wide.drawn,
              (std::vector<std::string>{"0:0@12,0+76x12", "1:0@31,0+38x12", "4:0@0,0+12x12", "5:0@88,0+12x12"}));
}

TEST_F(Controls, ScrollBarPenCodes)
{
    auto* bar = new Bar(&mgr, &listener, {100, 20, 10, 100}, 50, 0);
    view.AddChild(bar);
    bar->SetMetrics(10, 4); // thumb 32 long at 0: track y 30..109
    platform.Time().Set(1000);
    Tap(105, 25);  // first arrow at 0: no move, no code
    Tap(105, 115); // second arrow
    platform.Time().Advance(100);
    Tap(105, 115); // a double tap on an arrow steps too
    Tap(105, 105); // track after the thumb (thumb at 16..47 of the track)
    Tap(105, 35);  // track before it
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"50 5 1", "50 5 2", "50 7 6", "50 6 2"}));

    // Dragging the thumb: range x distance / track, clamped.
    listener.commands.clear();
    bar->SetPos(0);
    Down(105, 40);
    EXPECT_TRUE(bar->IsDragging());
    Move(105, 56); // 10 x 16 / 80 = 2
    Move(105, 57); // still 2: no code
    Move(105, 300);
    Move(105, -300);
    Up(105, -300);
    EXPECT_FALSE(bar->IsDragging());
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"50 8 2", "50 8 6", "50 8 0"}));

    // With range equal to the page the thumb fills the track and drags nowhere.
    listener.commands.clear();
    bar->SetMetrics(4, 4);
    Down(105, 40);
    Move(105, 90);
    Up(105, 90);
    EXPECT_EQ(bar->GetPos(), 0);
    EXPECT_TRUE(listener.commands.empty());
}

class Rows : public iListBox
{
public:
    Rows(iViewMgr* mgr, iCmdListener* listener, const iRect& rect, int32_t count)
        : iListBox(mgr, listener, rect, 30), m_count(count)
    {
    }
    void DrawBackground(const iRect& r) override { drawn.push_back("bg@" + PointText(r.Point())); }
    void DrawItem(int32_t row, bool selected, const iRect& r) override
    {
        drawn.push_back(std::to_string(row) + (selected ? "*" : "") + "@" + PointText(r.Point()));
    }
    int32_t RowHeight() const override { return 10; }
    int32_t ItemCount() const override { return m_count; }
    void SetCount(int32_t count) { m_count = count; }
    std::vector<std::string> drawn;

private:
    int32_t m_count;
};

TEST_F(Controls, ListBoxScrollsToTheSelection)
{
    auto* list = new Rows(&mgr, &listener, {10, 10, 100, 55}, 20); // 5 visible rows
    auto* bar = new Bar(&mgr, nullptr, {110, 10, 10, 55}, 40, 0);
    view.AddChild(list);
    view.AddChild(bar);
    EXPECT_EQ(list->VisibleRows(), 5);
    list->AttachScrollBar(bar);
    EXPECT_EQ(bar->GetListener() != nullptr, true);
    EXPECT_EQ(bar->GetRange(), 20);
    EXPECT_EQ(bar->GetPage(), 5);

    list->Select(12, true);
    EXPECT_EQ(list->GetTop(), 8);
    EXPECT_EQ(bar->GetPos(), 8);
    list->Select(3, false); // above the top: it becomes the top
    EXPECT_EQ(list->GetTop(), 3);
    list->Select(5, true); // visible: the list stays
    EXPECT_EQ(list->GetTop(), 3);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"30 9 12", "30 9 5"}));

    list->drawn.clear();
    list->Paint();
    EXPECT_EQ(list->drawn,
              (std::vector<std::string>{"bg@10,10", "3@10,10", "4@10,20", "5*@10,30", "6@10,40", "7@10,50"}));

    // The bar moves the list; the list's own listener hears nothing of it.
    listener.commands.clear();
    Tap(115, 60); // second arrow
    EXPECT_EQ(list->GetTop(), 4);
    EXPECT_TRUE(listener.commands.empty());

    list->SelectNext();
    list->SelectPrev();
    list->Select(19, false);
    list->SelectNext(); // at the last row: nothing
    EXPECT_EQ(list->GetTop(), 15);
    list->Select(-1, false);
    list->SelectNext(); // from none: the first row
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(list->GetTop(), 0);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"30 9 6", "30 9 5", "30 9 0"}));
}

TEST_F(Controls, ListBoxPenAndDoubleTaps)
{
    auto* list = new Rows(&mgr, &listener, {10, 10, 100, 50}, 3);
    view.AddChild(list);
    TapAt(1000, 20, 25); // row 1
    TapAt(1300, 20, 26); // row 1 again within 500 ms
    TapAt(1400, 20, 27); // a third tap starts over
    TapAt(1500, 20, 15); // row 0
    TapAt(1600, 20, 25); // row 1, not the row tapped last
    TapAt(2200, 20, 25); // too late
    TapAt(2300, 20, 45); // below the last row: no selection, and no double tap on none
    TapAt(2400, 20, 45);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"30 9 1", "30 10 1", "30 9 0", "30 9 1", "30 9 -1"}));
}

TEST_F(Controls, ListBoxResetContent)
{
    auto* list = new Rows(&mgr, &listener, {10, 10, 100, 50}, 20);
    auto* bar = new Bar(&mgr, nullptr, {110, 10, 10, 50}, 40, 0);
    view.AddChild(list);
    view.AddChild(bar);
    list->AttachScrollBar(bar);
    list->Select(10, false);
    list->SetCount(7);
    list->ResetContent();
    EXPECT_EQ(list->GetSelection(), 0);
    EXPECT_EQ(list->GetTop(), 0);
    EXPECT_EQ(bar->GetRange(), 7);
    EXPECT_EQ(bar->GetPos(), 0);
    list->SetCount(0);
    list->ResetContent();
    list->ResetContent(); // reported also when nothing changed
    EXPECT_EQ(list->GetSelection(), -1);
    EXPECT_EQ(listener.commands, (std::vector<std::string>{"30 9 0", "30 9 -1", "30 9 -1"}));
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// The construction page: the Build button by the selected building's state, building through it, and what
// the panel says of each building.
#include "CastleFixture.h"

#include "dialogs/iTextButton.h"
#include "screens/iBuildingInfoPanel.h"
#include "screens/iBuildingListBox.h"
#include "screens/iConstructPage.h"
#include "shell/iTextMgr.h"
#include "world/iBuilding.h"

namespace {

class ConstructPage : public CastleTest
{
protected:
    iConstructPage& Page() { return PageOf<iConstructPage>(iCastleView::PAGE_CONSTRUCT); }
    iTextButton& BuildButton() { return Page().Panel().BuildButton(); }
    void Select(const iCastle& castle, int32_t building)
    {
        const int32_t row = IndexOf(castle, building);
        ASSERT_GE(row, 0) << building;
        Page().List().Select(row, true);
    }
    // The panel's texts from the top, without their mark-up for the cost lines.
    std::vector<std::string> PanelTexts()
    {
        std::vector<std::string> texts;
        for (const iBuildingInfoPanel::iText& text : Page().Panel().Layout()) {
            texts.push_back(text.text.ToUtf8());
        }
        return texts;
    }
    static std::string Text(int32_t id) { return iString(GameText(id)).ToUtf8(); }
    static std::string Name(int32_t building) { return Text(BuildingNameText(building)); }
};

TEST_F(ConstructPage, BuildsTheSelectedBuildingOnceADay)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 2, {4, 6});
    red->Resources() = {{5000, 10, 20, 0, 0, 0, 0}};
    OpenView();
    Select(castle, BLD_TAVERN);
    ASSERT_TRUE(BuildButton().IsEnabled());
    TapWidget(BuildButton());

    EXPECT_TRUE(castle.Buildings().Find(BLD_TAVERN)->IsBuilt());
    EXPECT_EQ(red->Resources(), (iResourceSet{{4000, 10, 15, 0, 0, 0, 0}}));
    EXPECT_FALSE(castle.CanBuildToday());
    EXPECT_FALSE(BuildButton().IsEnabled());
    // Every building not built waits for the next day, whatever its prerequisites.
    for (int32_t building : {0, int32_t{BLD_MARKETPLACE}, int32_t{BLD_MAGE_GUILD_1}}) {
        Select(castle, building);
        EXPECT_EQ(castle.Buildings().Find(building)->GetState(), BS_UNAVAILABLE);
        EXPECT_FALSE(BuildButton().IsEnabled()) << building;
        TapWidget(BuildButton());
        EXPECT_FALSE(castle.Buildings().Find(building)->IsBuilt()) << building;
    }
    EXPECT_EQ(red->Resources()[RES_GOLD], 4000);

    // Shown again on the next day, the page has the states anew.
    castle.NewDay();
    View().ShowPage(iCastleView::PAGE_RECRUIT);
    View().ShowPage(iCastleView::PAGE_CONSTRUCT);
    EXPECT_TRUE(BuildButton().IsEnabled()); // the Marketplace, still selected
}

TEST_F(ConstructPage, BuildIsOnlyOfferedForABuildingThatCanBeBuiltNow)
{
    iCastle& castle = AddCastle(red, NATION_CITADEL, 3, {4, 6}, {BLD_TAVERN});
    red->Resources() = {{1500, 0, 0, 0, 0, 0, 0}};
    castle.UpdateBuildStates();
    OpenView();
    const struct
    {
        int32_t building;
        int32_t state;
    } cases[] = {
        {0, BS_AVAILABLE},                   // Peasants' Hut, 200 gold
        {BLD_MAGE_GUILD_1, BS_UNAFFORDABLE}, // 2000 gold, 5 ore and 5 wood
        {BLD_MARKETPLACE, BS_UNAFFORDABLE},  // 500 gold and 5 wood
        {1, BS_UNAVAILABLE},                 // Archers' Tower, needs the hut
        {BLD_TAVERN, BS_BUILT},
    };
    for (const auto& c : cases) {
        Select(castle, c.building);
        EXPECT_EQ(castle.Buildings().Find(c.building)->GetState(), c.state) << c.building;
        EXPECT_EQ(BuildButton().IsEnabled(), c.state == BS_AVAILABLE) << c.building;
    }
    // A second tap on the selected row changes nothing.
    const iRect row = Page().List().GetScreenRect();
    Select(castle, 0);
    Tap(row.x + 20, row.y + 5);
    Tap(row.x + 20, row.y + 5);
    EXPECT_EQ(Page().Panel().GetIndex(), 0);
    Frame();
}

TEST_F(ConstructPage, ThePanelNamesWhatABuildingNeeds)
{
    iCastle& citadel = AddCastle(red, NATION_CITADEL, 3, {4, 6});
    red->Resources() = {{100000, 100, 100, 100, 100, 100, 100}};
    citadel.UpdateBuildStates();
    OpenView();
    const std::string needs = Text(18), cost = Text(19);
    const std::string gold2000 = "  #I0542#FCCC2000    #I0543#FCCC10    #I0544#FCCC10  ";
    // The Cathedral lacks five buildings: three are named and "(...)" follows; the Barracks lack exactly four.
    Select(citadel, 5);
    EXPECT_EQ(PanelTexts(), (std::vector<std::string>{Name(5), citadel.Buildings().Find(5)->GetDescription().ToUtf8(),
                                                      needs, Name(3), Name(2), Name(1), "(...)", cost,
                                                      "  #I0542#FCCC8000    #I0544#FCCC20    #I0547#FCCC20  "}));
    Select(citadel, 3);
    EXPECT_EQ(PanelTexts(),
              (std::vector<std::string>{Name(3), citadel.Buildings().Find(3)->GetDescription().ToUtf8(), needs, Name(2),
                                        Name(1), Name(0), Name(BLD_TAVERN), cost, gold2000}));
    // The box goes down 15 after "Requires:", 12 a name and 8 more after the last name.
    std::vector<iBuildingInfoPanel::iText> layout = Page().Panel().Layout();
    EXPECT_EQ(layout[3].box.y - layout[2].box.y, 15);
    EXPECT_EQ(layout[6].box.y - layout[5].box.y, 12);
    EXPECT_EQ(layout[7].box.y - layout[6].box.y, 20);
    // After "(...)" the box goes down 20.
    Select(citadel, 5);
    layout = Page().Panel().Layout();
    EXPECT_EQ(layout[6].box.y - layout[5].box.y, 12);
    EXPECT_EQ(layout[7].box.y - layout[6].box.y, 20);

    // Once the castle has built today, a building whose prerequisites stand lacks nothing but time.
    Build(citadel, {BLD_TAVERN});
    ASSERT_TRUE(citadel.Build(*citadel.Buildings().Find(0)));
    Select(citadel, 1);
    const std::vector<std::string> texts = PanelTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[2], needs);
    EXPECT_EQ(texts[3], cost);
}

TEST_F(ConstructPage, CostLinesHoldFourResourcesAndMarkWhatIsShort)
{
    iCastle& tower = AddCastle(red, NATION_TOWER, 3, {4, 6}, {BLD_TAVERN, 12, 14, BLD_MAGE_GUILD_1});
    red->Resources() = {{3000, 5, 5, 5, 5, 5, 2}};
    tower.UpdateBuildStates();
    OpenView();
    Select(tower, 16); // the Mage Tower costs 3500 gold and five of every other resource
    const std::vector<std::string> texts = PanelTexts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[texts.size() - 2], "  #I0542#FF443500    #I0543#FCCC5    #I0544#FCCC5    #I0545#FCCC5  ");
    EXPECT_EQ(texts.back(), "  #I0546#FCCC5    #I0547#FCCC5    #I0548#FF445  ");
    EXPECT_EQ(Page().Panel().Layout().back().box.y - Page().Panel().Layout()[texts.size() - 2].box.y, 15);
}

TEST_F(ConstructPage, BuiltBuildingsSayItAndThePondTellsItsProduce)
{
    iCastle& fortress = AddCastle(red, NATION_FORTRESS, 3, {4, 6}, {BLD_TAVERN, 71});
    OpenView();
    Select(fortress, 71);
    const std::vector<std::string> texts = PanelTexts();
    ASSERT_EQ(texts.size(), 7u); // the pond's cost takes two lines
    EXPECT_EQ(texts[2], Text(132));
    EXPECT_EQ(texts[3], Text(774));
    EXPECT_EQ(texts[4], Text(19));
    Select(fortress, BLD_TAVERN);
    EXPECT_EQ(PanelTexts()[2], Text(132));
    EXPECT_EQ(PanelTexts()[3], Text(19));
}

TEST_F(ConstructPage, WithoutACastleTheListIsEmptyAndNothingCanBeBuilt)
{
    OpenView(); // the current player has no castle
    EXPECT_EQ(Page().List().ItemCount(), 0);
    EXPECT_EQ(Page().List().GetSelection(), -1);
    EXPECT_TRUE(Page().Panel().Layout().empty());
    EXPECT_FALSE(BuildButton().IsEnabled());
    Frame();
}

} // namespace

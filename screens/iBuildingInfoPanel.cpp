// SPDX-License-Identifier: GPL-3.0-or-later
// iBuildingInfoPanel: the texts of the selected building, drawn down a moving text box.
#include "screens/iBuildingInfoPanel.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iDynArray.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iBuildingList.h"
#include "world/iCastle.h"
#include "world/iPlayer.h"

namespace {

// Describes one building of a castle as a list of placed texts and draws them. Layout moves a text
// box down the panel: first the name and description, then a part chosen by the building's state,
// and last the cost. Paint calls Layout afresh each time and shifts the boxes to screen
// coordinates, so the texts follow the state of the game at each repaint. The setters store just
// the list and the index, and GetBuilding decides whether they name a building.
constexpr int32_t cBuildText = 16;
constexpr int32_t cRequiresText = 18;
constexpr int32_t cCostText = 19;
constexpr int32_t cPrereqsMetText = 131;
constexpr int32_t cBuiltText = 132;
constexpr iRect cBuildRect{116, 158, 55, 15};

constexpr iTextStyle cNameStyle{style::BigFont, 0xFE00, 0x0000, 255};
constexpr iTextStyle cDescriptionStyle{style::SmallFont, 0xA514, 0x0000, 255};
constexpr iTextStyle cRequiresStyle{style::StandardFont, 0xFC00, 0x0000, 255};
constexpr iTextStyle cPrereqStyle{style::SmallFont, 0xC514, 0x0000, 255};
constexpr iTextStyle cPrereqsMetStyle{style::SmallFont, 0xA7F4, 0x0000, 255};
constexpr iTextStyle cBuiltStyle{style::StandardFont, 0xFE00, 0x0000, 255};
constexpr iTextStyle cStatusStyle{style::SmallFont, 0xDEFB, 0x0000, 255};
constexpr iTextStyle cCostStyle{style::StandardFont, 0xFE00, 0x0000, 255};

// At most this many missing prerequisites are named; a longer list shows one line fewer and "(...)".
constexpr uint32_t cMaxPrereqLines = 4;
constexpr int32_t cCostsPerLine = 4;

// A box of fixed height that moves down the panel as texts are placed in it.
class iTextBox
{
public:
    iTextBox(std::vector<iBuildingInfoPanel::iText>& texts, const iRect& rect) : m_texts(texts), m_rect(rect) {}

    // One line centred in the box; the box stays.
    void Line(const iTextStyle& style, const iString& text) { m_texts.push_back({text, style, m_rect, false}); }
    // The text wrapped to the box's width; the box moves down by the height it takes.
    void Wrapped(const iTextStyle& style, const iString& text)
    {
        m_texts.push_back({text, style, m_rect, true});
        // Measured with the same style and width the text is later drawn with, so the next text
        // begins right below it however many lines it takes.
        m_rect.y += gTextComposer.MeasureWrapped(text, m_rect.w, style).h;
    }
    void Down(int32_t pixels) { m_rect.y += pixels; }

private:
    // A reference to the caller's list, which must outlive the box; the rectangle is the box's own
    // copy and moves.
    std::vector<iBuildingInfoPanel::iText>& m_texts;
    iRect m_rect;
};

void AddPrerequisites(iTextBox& box, const iBuilding& building, const iBuildingList& buildings)
{
    box.Line(cRequiresStyle, GameText(cRequiresText));
    box.Down(15);
    iDynArray<int32_t> missing;
    buildings.CollectMissingPrereqs(building, missing);
    const uint32_t count = missing.GetSize();
    // Four missing buildings are all named, while five or more give three names and the dots. Both
    // take the same height, 4 * 12 + 8 = 56 and 3 * 12 + 20 = 56, so the cost below does not
    // shift.
    const uint32_t named = count > cMaxPrereqLines ? cMaxPrereqLines - 1 : count;
    for (uint32_t i = 0; i < named; ++i) {
        box.Line(cPrereqStyle, GameText(BuildingNameText(missing[i])));
        box.Down(12);
    }
    if (count > cMaxPrereqLines) {
        box.Line(cPrereqStyle, u"(...)");
        box.Down(20);
    } else {
        box.Down(8);
    }
}

void AddStatus(iTextBox& box, const iBuilding& building)
{
    box.Down(8);
    box.Wrapped(cBuiltStyle, GameText(cBuiltText));
    // The extra line is added only when the building reports that it has such a text.
    if (iString status; building.GetInfoText(status)) {
        box.Wrapped(cStatusStyle, status);
    }
}

// Each resource the building costs, four to a line, with the amount red while the owner has less.
void AddCost(iTextBox& box, const iBuilding& building)
{
    box.Line(cCostStyle, GameText(cCostText));
    box.Down(15);
    const iPlayer* owner = building.GetCastle().GetOwnerPlayer();
    const iResourceSet& cost = building.GetDesc().cost;
    iString line;
    int32_t entries = 0;
    for (int32_t res = 0; res < RES_COUNT; ++res) {
        if (cost[res] == 0) {
            continue;
        }
        // A castle without an owner has no resources to compare, so its costs count as lacking and
        // appear red.
        const bool lacking = !owner || owner->Resources()[res] < cost[res];
        line.AppendFormat(u"  #I%04X%s%d  ", spr::ResourceInline + res, lacking ? u"#FF44" : u"#FCCC", cost[res]);
        // A full line is placed after every fourth entry and the text starts again empty. Six
        // costs give a line of four, and the remaining two are placed after the loop.
        if (++entries % cCostsPerLine == 0) {
            box.Line(cCostStyle, line);
            line = u"";
            box.Down(15);
        }
    }
    box.Line(gTextComposer.GetDefaultStyle(), line);
}

} // namespace

iBuildingInfoPanel::iBuildingInfoPanel(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect)
    : iWidget(viewMgr, rect, WID_VIEW, 0, WIDF_DEFAULT),
      m_build(new iTextButton(viewMgr, listener, cBuildRect, cBuildText, cBuild, WIDF_VISIBLE))
{
    AddChild(m_build);
}

void iBuildingInfoPanel::SetBuildings(const iBuildingList* buildings, int32_t index)
{
    // The panel keeps the pointer and does not own the list, so the list must live until another
    // one, or null, is set.
    m_buildings = buildings;
    m_index = index;
    Invalidate();
}

void iBuildingInfoPanel::SetIndex(int32_t index)
{
    // The index is stored unchecked, since GetBuilding tests it against the list at each use.
    m_index = index;
    Invalidate();
}

const iBuilding* iBuildingInfoPanel::GetBuilding() const
{
    // The negative test comes before the cast to unsigned. With no list, or an index such as -1 or
    // one equal to the count, nothing is selected, and the panel shows its empty background.
    if (!m_buildings || m_index < 0 || static_cast<uint32_t>(m_index) >= m_buildings->GetCount()) {
        return nullptr;
    }
    return m_buildings->At(static_cast<uint32_t>(m_index));
}

std::vector<iBuildingInfoPanel::iText> iBuildingInfoPanel::Layout() const
{
    std::vector<iText> texts;
    const iBuilding* building = GetBuilding();
    if (!building) {
        return texts;
    }
    // Positions are relative to the panel, with a margin of 5 pixels on both sides. The height of
    // 20 serves to centre single lines and stays the same as the box moves.
    iTextBox box(texts, iRect(5, 0, GetSize().w - 10, 20));
    box.Line(cNameStyle, GameText(BuildingNameText(building->GetId())));
    box.Down(16);
    box.Wrapped(cDescriptionStyle, building->GetDescription());
    switch (building->GetState()) {
    case BS_BUILT:
        AddStatus(box, *building);
        break;
    case BS_AVAILABLE:
    // Both states have their prerequisites met. What the owner cannot pay for shows in the red
    // amounts of the cost instead.
    case BS_UNAFFORDABLE:
        box.Wrapped(cPrereqsMetStyle, GameText(cPrereqsMetText));
        break;
    default:
        // The list can be used without a test here, because GetBuilding returns a building only
        // when the list is set.
        AddPrerequisites(box, *building, *m_buildings);
        break;
    }
    // The cost follows in each state, so it is shown for a finished building too.
    AddCost(box, *building);
    return texts;
}

void iBuildingInfoPanel::Paint()
{
    iDib& surface = m_viewMgr->GetSurface();
    const iRect rect = GetScreenRect();
    surface.ShadeRect(rect);
    DrawBevel(surface, rect, BLOOK_PRESSED);
    for (const iText& text : Layout()) {
        // The panel's screen position is added here and not in Layout, which keeps the layout
        // independent of where the panel stands.
        const iRect box(rect.Point() + text.box.Point(), text.box.Size());
        if (text.wrapped) {
            gTextComposer.DrawWrapped(text.style, surface, text.text, box);
        } else {
            gTextComposer.DrawText(text.style, surface, box.Point(), text.text, box, AlignCenter);
        }
    }
}

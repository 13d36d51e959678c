// SPDX-License-Identifier: GPL-3.0-or-later
// iBuildingInfoPanel: the construction page's panel on the selected building: its name, description, missing
// prerequisites or status, its cost, and the Build button.
#pragma once

#include "kdmlib/iString.h"
#include "kdmlib/iWidget.h"
#include "shell/iTextComposer.h"

#include <vector>

class iBuilding;
class iBuildingList;
class iCmdListener;
class iTextButton;

class iBuildingInfoPanel final : public iWidget
{
public:
    static constexpr uint32_t cBuild = 113;

    // One text of the panel, in a box relative to the panel: a single line centred in the box, or a text
    // wrapped to the box's width with each line centred.
    struct iText
    {
        iString text;
        iTextStyle style;
        iRect box;
        bool wrapped;
    };

    // The Build button, a child of the panel, reports to the listener; it starts disabled.
    iBuildingInfoPanel(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect);

    // Shows the building at the index of the list (-1 or no list: none).
    void SetBuildings(const iBuildingList* buildings, int32_t index);
    void SetIndex(int32_t index);
    const iBuildingList* GetBuildings() const { return m_buildings; }
    int32_t GetIndex() const { return m_index; }
    // The building shown, or null.
    const iBuilding* GetBuilding() const;
    iTextButton& BuildButton() const { return *m_build; }
    // What the panel shows of the building, from the top down: its name, description, missing prerequisites
    // or status, and its cost; nothing without a building.
    std::vector<iText> Layout() const;

    void Paint() override;

private:
    const iBuildingList* m_buildings = nullptr;
    int32_t m_index = -1;
    iTextButton* m_build;
};

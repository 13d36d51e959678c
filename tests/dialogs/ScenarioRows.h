// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a scenario in the list by its name, so tests that pick a map do not depend on which maps are there.
#pragma once

#include "dialogs/iScenarioDlg.h"
#include "kdmlib/iGeometry.h"
#include "world/iMapInfo.h"

#include <optional>
#include <string>

// The row that shows the named map, -1 when no row does.
inline int32_t ScenarioRow(const iScenarioDlg& dialog, const std::string& name)
{
    for (uint32_t row = 0; row < dialog.Maps().GetSize(); ++row) {
        if (dialog.Maps()[row]->name.ToUtf8() == name) {
            return static_cast<int32_t>(row);
        }
    }
    return -1;
}

// Where a tap picks the named map when the scenario list is the top dialog; nothing when it is not, or when no
// row shows the map.
inline std::optional<iPoint> ScenarioRowPoint(const iWidget* topModal, const std::string& name)
{
    const auto* dialog = dynamic_cast<const iScenarioDlg*>(topModal);
    const int32_t row = dialog ? ScenarioRow(*dialog, name) : -1;
    const auto* list = dialog ? dynamic_cast<const iScenarioList*>(dialog->GetChildById(100)) : nullptr;
    if (row < 0 || !list) {
        return std::nullopt;
    }
    const iRect rect = list->GetScreenRect();
    return iPoint{rect.x + 40, rect.y + list->RowHeight() * row + list->RowHeight() / 2};
}

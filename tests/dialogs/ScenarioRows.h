// SPDX-License-Identifier: GPL-3.0-or-later
// Finding a scenario in the list by its name, so tests that pick a map do not depend on which maps are there.
#pragma once

#include "dialogs/iScenarioDlg.h"
#include "world/iMapInfo.h"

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

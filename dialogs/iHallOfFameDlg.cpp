// SPDX-License-Identifier: GPL-3.0-or-later
// iHallOfFameDlg: the table's columns and rows.
#include "dialogs/iHallOfFameDlg.h"

#include "dialogs/TextStyles.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iArmy.h"

#include <array>

namespace {

constexpr int32_t cTitleText = 281;
constexpr int32_t cHeadTop = 17;
constexpr int32_t cFirstRow = 32;
constexpr int32_t cRowStep = 14;
constexpr int32_t cCellHeight = 15;
constexpr uint16_t cHighlighted = 0xFE10;
constexpr uint16_t cPlain = 0xC618;

// The five columns: rank, land, date, days and score. The rank needs little room, and a date such as
// "13 Dec 2026" needs a little more than a third of a name's.
struct iColumn
{
    int32_t x;
    int32_t w;
    int32_t headText;
    uint32_t align;
};
// Each x is the sum of the widths before it, up to 280 in all, so a changed width moves every
// later column. The alignment applies to the cells; the heads are drawn with AlignTop throughout.
constexpr std::array<iColumn, 5> cColumns = {{
    {0, 22, 267, AlignTop},
    {22, 120, 268, AlignTop | AlignLeft},
    {142, 58, 269, AlignTop},
    {200, 40, 270, AlignTop},
    {240, 40, 271, AlignTop},
}};

} // namespace

// The table is read here, before any drawing; a file that gives no entries still shows ten rows of
// dashes.
iHallOfFameDlg::iHallOfFameDlg(iViewMgr* viewMgr, const iString& path) : iGameDlg(viewMgr, -1), m_path(path)
{
    m_table.Load(m_path);
}

// The delegated constructor loads the table first, so the new entry is ranked among the stored
// ones and saved before the dialog is shown.
iHallOfFameDlg::iHallOfFameDlg(iViewMgr* viewMgr, const iString& path, const iHallOfFameEntry& entry)
    : iHallOfFameDlg(viewMgr, path)
{
    // An entry that ties goes below its equals: 300 inserted into 500, 300 lands in row 2, shown
    // as "3.". A result of -1 matches no row, so nothing is highlighted.
    m_highlighted = m_table.Insert(entry);
    m_table.Save(m_path); // a file that cannot be written stays as it was
}

void iHallOfFameDlg::OnCreate()
{
    AddBottomButton(TXT_OK, DRC_OK);
}

void iHallOfFameDlg::DrawContent(const iRect& content)
{
    const iRect titleBox(content.x, content.y, content.w, 15);
    gTextComposer.DrawText(style::Title, Surface(), titleBox.Point(), GameText(cTitleText), titleBox, AlignCenter);
    for (const iColumn& column : cColumns) {
        const iRect box(content.x + column.x, content.y + cHeadTop, column.w, cCellHeight);
        gTextComposer.DrawText(style::Value, Surface(), box.Point(), GameText(column.headText), box, AlignTop);
    }
    const iDynArray<iHallOfFameEntry>& entries = m_table.Entries();
    // Runs over all ten places rather than the entries present, so the layout stays the same
    // however short the table is.
    for (int32_t row = 0; row < int32_t(iHallOfFame::cMaxEntries); ++row) {
        const bool filled = row < int32_t(entries.GetSize());
        const iTextStyle style{style::StandardFont, row == m_highlighted ? cHighlighted : cPlain, 0x0000, 255};
        // The dashes stand for a place without an entry; a filled row replaces all but the rank.
        std::array<iString, 5> cells = {iString(u"%d.", row + 1), u"-", u"-", u"-", u"-"};
        if (filled) {
            const iHallOfFameEntry& entry = entries[uint32_t(row)];
            cells[1] = entry.name;
            cells[2] = FormatTimestamp(entry.date, false);
            cells[3] = iString(u"%u", entry.days);
            cells[4] = iString(u"%u", entry.score);
        }
        // Rows are counted from 0, so the last starts at 32 + 14 * 9 = 158 below the content's
        // top.
        const int32_t y = content.y + cFirstRow + cRowStep * row;
        for (uint32_t c = 0; c < cColumns.size(); ++c) {
            const iRect box(content.x + cColumns[c].x, y, cColumns[c].w, cCellHeight);
            // A long map name is shortened to its column's width so that it does not run into the
            // date.
            gTextComposer.DrawText(style, Surface(), box.Point(), gTextComposer.Ellipsize(cells[c], style, box.w), box,
                                   cColumns[c].align);
        }
    }
}

void iHallOfFameDlg::OnCommand(iWidget* sender, int32_t code, int32_t)
{
    // DRC_OK is 0, so any further control reporting here needs another id unless its tap should
    // close the table.
    if (code == CMD_TAP && sender->GetId() == DRC_OK) {
        EndDialog(DRC_OK);
    }
}

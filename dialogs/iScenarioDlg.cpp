// SPDX-License-Identifier: GPL-3.0-or-later
// The scenario list dialog.
#include "dialogs/iScenarioDlg.h"

#include "dialogs/FrameDraw.h"
#include "dialogs/GameSprites.h"
#include "dialogs/MapInfoMessage.h"
#include "dialogs/TextStyles.h"
#include "dialogs/iGameScrollBar.h"
#include "dialogs/iIconButton.h"
#include "dialogs/iTextButton.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iFileSystem.h"
#include "kdmlib/iFolders.h"
#include "kdmlib/iViewMgr.h"
#include "shell/iDynBuffer.h"
#include "shell/iSortedPairArray.h"
#include "shell/iSpriteMgr.h"
#include "shell/iTextComposer.h"
#include "shell/iTextMgr.h"
#include "world/iMapInfo.h"

namespace {

// Lists the scenario maps of a folder and lets the user sort them, read about one and pick one.
// OnCreate scans the folder into m_maps, sorts it by name and only then builds the list, which
// draws from that same array by reference. The dialog owns the records, and sorting merely moves
// their pointers. The selection is kept as a row number, not as a map, so after each sort the
// buttons are worked out again from whatever map is now on that row.
enum iScenarioCommand : uint32_t
{
    CMD_LIST = 100,
    CMD_SCROLL = 300,
    CMD_INFO = 301,
    // The three sort commands must stay consecutive and in the order of SortKey, because OnCommand
    // gets the key by subtracting this one: 503 - 501 = 2 is SORT_NAME.
    CMD_SORT_SIZE = 501,
    CMD_SORT_PLAYERS = 502,
    CMD_SORT_NAME = 503,
};

constexpr int32_t cTitleText = 34;
constexpr int32_t cMapNameText = 37;
constexpr int32_t cInfoText = 11;
constexpr int32_t cSizeLetterText = 263; // + size class
constexpr int32_t cSortSizeSprite = 56;
constexpr int32_t cSortPlayersSprite = 57;
// Added to the key of an unplayable map, so it sorts after every playable one.
constexpr int32_t cUnplayableKey = 1 << 28;

constexpr uint16_t cRowText = 0xFFFF;
constexpr uint16_t cRowTextUnplayable = 0xC514;

// Gives the number a map is ordered by, smaller first. For size and players, a playable map with 4
// players has key 4 and an unplayable one 4 + cUnplayableKey.
int32_t SortKeyOf(const iMapInfo& info, int32_t key)
{
    int32_t value = 0;
    switch (key) {
    case iScenarioDlg::SORT_SIZE:
        value = info.sizeClass;
        break;
    case iScenarioDlg::SORT_PLAYERS:
        value = int32_t(info.players.GetSize());
        break;
    default: {
        // Only the first two code units count, as they are: upper and lower case differ.
        const uint32_t first = info.name.Length() > 0 ? info.name.CStr()[0] : 0;
        const uint32_t second = info.name.Length() > 1 ? info.name.CStr()[1] : 0;
        // "AB" becomes 0x00410042 and "A" becomes 0x00410000, so the shorter name comes first; an
        // empty name gives 0. "Abc" and "Abd" share one key, so sorting by name leaves them in the
        // order they already had.
        value = static_cast<int32_t>(first << 16 | second);
        break;
    }
    }
    return iScenarioDlg::IsPlayable(info) ? value : value + cUnplayableKey;
}

} // namespace

// Only a reference to the array is kept, so a new order shows up at the next redraw without the
// list being told.
iScenarioList::iScenarioList(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, uint32_t id,
                             const iDynArray<iMapInfo*>& maps)
    : iListBox(viewMgr, listener, rect, id), m_maps(maps)
{
}

void iScenarioList::DrawBackground(const iRect& rect)
{
    m_viewMgr->GetSurface().ShadeRect(rect);
}

void iScenarioList::DrawItem(int32_t row, bool selected, const iRect& rect)
{
    iDib& surface = m_viewMgr->GetSurface();
    const iMapInfo& info = *m_maps[uint32_t(row)];
    iRect r = rect;
    DrawBevel(surface, r, BLOOK_PRESSED);
    r.Deflate(1);
    if (selected) {
        gSpriteMgr.DrawTiled(uint32_t(spr::ButtonTile), surface, r);
        DrawBevel(surface, r, 0);
    }
    // This second step inwards is made for every row, selected or not, so the text does not shift
    // when the selection moves.
    r.Deflate(1);

    const iTextStyle style{style::StandardFont, iScenarioDlg::IsPlayable(info) ? cRowText : cRowTextUnplayable, 0x0000,
                           255};
    gTextComposer.DrawText(style, surface, r.Point(), GameText(cSizeLetterText + info.sizeClass),
                           iRect(r.x, r.y, 20, r.h), AlignCenter);
    // The columns are cut off the left one after another: a 264 wide row is 260 after both
    // borders, and 260 - 23 - 25 leaves 212 for the name.
    r.Deflate(23, 0, 0, 0);
    gTextComposer.DrawText(style, surface, r.Point(),
                           iString(u"%d/%d", info.CountHumanPlayers(), int32_t(info.players.GetSize())),
                           iRect(r.x, r.y, 25, r.h), AlignCenter);
    r.Deflate(25, 0, 0, 0);
    gTextComposer.DrawText(style, surface, r.Point(), gTextComposer.Ellipsize(info.name, style, r.w), r, AlignLeft);
}

iScenarioDlg::iScenarioDlg(iViewMgr* viewMgr, const iString& folder)
    : iGameDlg(viewMgr, -1), m_folder(folder.Empty() ? GetFolder(iFolder::Maps) : folder)
{
}

iScenarioDlg::~iScenarioDlg()
{
    ClearMaps();
}

bool iScenarioDlg::IsPlayable(const iMapInfo& info)
{
    return info.kind == MAP_KIND_MAP || info.kind == MAP_KIND_SAVE;
}

const iMapInfo* iScenarioDlg::GetSelected() const
{
    // The upper bound matters because ClearMaps leaves m_selected as it was; a row past the end
    // then gives null instead of a read outside the array.
    return m_selected >= 0 && uint32_t(m_selected) < m_maps.GetSize() ? m_maps[uint32_t(m_selected)] : nullptr;
}

void iScenarioDlg::ScanMaps()
{
    // A missing '/' is added, since file names are appended directly to the prefix. The test for
    // an empty folder comes first because the last character is read by Length() - 1.
    const iString prefix =
        m_folder.Empty() || m_folder.CStr()[m_folder.Length() - 1] == u'/' ? m_folder : m_folder.Concat(u"/");
    for (const iString& name : FindFiles(prefix, iString(u"twm"))) {
        iDynBuffer image;
        auto info = std::make_unique<iMapInfo>();
        info->path = prefix.Concat(name);
        // A file that fails to load or to parse is skipped, and its record is freed by the
        // unique_ptr.
        if (!ReadMapImage(info->path, image) || info->Read(image) != MapError::None) {
            continue;
        }
        info->newGame = 1;
        // From here on the array owns the record. The scan only appends, so call ClearMaps before
        // scanning again or every map is listed twice.
        m_maps.PushBack(info.release());
    }
}

void iScenarioDlg::ClearMaps()
{
    for (iMapInfo* info : m_maps) {
        delete info;
    }
    // Emptying the array drops the pointers just deleted, so the destructor can call this again
    // after an explicit call.
    m_maps.Clear();
}

// Collects the maps in a sorted helper and writes the same pointers back over the array, so no
// record is copied or freed. Since equal keys keep their order, sorting by name and then by size
// leaves each size in name order. m_selected is not adjusted; the caller has to refresh what
// depends on it.
void iScenarioDlg::SortBy(int32_t key)
{
    iSortedPairArray<iMapInfo*> sorted;
    for (iMapInfo* info : m_maps) {
        sorted.Insert(info, SortKeyOf(*info, key));
    }
    for (uint32_t i = 0; i < sorted.Size(); ++i) {
        m_maps[i] = sorted.ValueAt(i);
    }
}

void iScenarioDlg::OnCreate()
{
    ScanMaps();
    // Sorting before the list is created means its first drawing already shows the maps by name.
    SortBy(SORT_NAME);
    const iRect c = GetClientRect();
    // The three sort buttons act as column headings: 24 + 1 + 24 + 1 + 214 = 264, the width of the
    // list below.
    AddChild(new iFramedIconButton(m_viewMgr, this, iRect(c.x, c.y + 18, 24, 15), cSortSizeSprite, CMD_SORT_SIZE,
                                   WIDF_DEFAULT));
    AddChild(new iFramedIconButton(m_viewMgr, this, iRect(c.x + 25, c.y + 18, 24, 15), cSortPlayersSprite,
                                   CMD_SORT_PLAYERS, WIDF_DEFAULT));
    AddTextButton(iRect(c.x + 50, c.y + 18, 214, 15), cMapNameText, CMD_SORT_NAME);
    auto* list = new iScenarioList(m_viewMgr, this, iRect(c.x, c.y + 34, 264, 120), CMD_LIST, m_maps);
    // The bar starts level with the headings and ends with the list, both at c.y + 154. It gets no
    // listener from the dialog; attaching it to the list ties the two together.
    auto* bar = new iGameScrollBar(m_viewMgr, nullptr, iRect(c.x + c.w - 15, c.y + 18, 15, 136), CMD_SCROLL, 0);
    AddChild(list);
    AddChild(bar);
    list->AttachScrollBar(bar);
    list->Select(-1, false); // no row is picked until the user taps one
    const int32_t bottom = c.y + c.h - 16;
    // Ok and Info are created after the list, and UpdateButtons uses both pointers unchecked, so
    // no selection change may be reported before this point.
    m_ok = AddTextButton(iRect(c.x + c.w / 2 - 80, bottom, 50, 15), TXT_OK, DRC_OK, WIDF_VISIBLE);
    m_info = AddTextButton(iRect(c.x + c.w / 2 - 25, bottom, 50, 15), cInfoText, CMD_INFO, WIDF_VISIBLE);
    AddTextButton(iRect(c.x + c.w / 2 + 30, bottom, 50, 15), TXT_CANCEL, DRC_CANCEL);
}

void iScenarioDlg::DrawContent(const iRect& content)
{
    iDib& surface = Surface();
    gTextComposer.DrawWrapped(style::Title, surface, GameText(cTitleText), iRect(content.x, content.y, content.w, 24));
    // The frame lies one pixel outside the list's 264 by 120 area on every side.
    surface.FrameRect(iRect(content.x - 1, content.y + 33, 266, 122), 0x0000);
}

void iScenarioDlg::UpdateButtons()
{
    const iMapInfo* info = GetSelected();
    // This is false without a selected map, which is what lets the next line read *info. Info
    // needs only a human player, so an unplayable map can still be described; Ok needs a playable
    // kind as well.
    const bool humans = info && info->CountHumanPlayers() > 0;
    m_ok->SetEnabled(humans && IsPlayable(*info));
    m_info->SetEnabled(humans);
    m_ok->Invalidate();
    m_info->Invalidate();
}

void iScenarioDlg::OnCommand(iWidget* sender, int32_t code, int32_t param)
{
    switch (sender->GetId()) {
    case DRC_OK:
    case DRC_CANCEL:
        if (code == CMD_TAP) {
            // The ids of these two buttons double as the dialog's results.
            EndDialog(int32_t(sender->GetId()));
        }
        break;
    case CMD_LIST:
        if (code == CMD_SEL_CHANGED) {
            m_selected = param;
            UpdateButtons();
        } else if (code == CMD_SEL_DOUBLE_TAP && GetSelected() && IsPlayable(*GetSelected())) {
            EndDialog(DRC_OK);
        }
        break;
    case CMD_INFO:
        if (code == CMD_TAP && GetSelected()) {
            ShowMapInfo(m_viewMgr, *GetSelected());
        }
        break;
    case CMD_SORT_SIZE:
    case CMD_SORT_PLAYERS:
    case CMD_SORT_NAME:
        SortBy(int32_t(sender->GetId() - CMD_SORT_SIZE));
        // The highlighted row may now hold another map.
        UpdateButtons();
        Invalidate();
        break;
    default:
        break;
    }
}

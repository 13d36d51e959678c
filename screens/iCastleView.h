// SPDX-License-Identifier: GPL-3.0-or-later
// iCastleView: the castle screen (game view 3): one castle of the current player on five pages chosen by tabs,
// under the kingdom's top bar and a title bar with the castle's name, above the bottom bar.
#pragma once

#include "screens/iView.h"

#include <array>
#include <cstdint>

class iCastle;
class iCastleBottomBar;
class iCastlePage;
class iCastleTitleBar;
class iConstructPage;

class iCastleView final : public iView
{
public:
    enum Page : int32_t
    {
        PAGE_CONSTRUCT,
        PAGE_RECRUIT,
        PAGE_MAGE_GUILD,
        PAGE_MARKET,
        PAGE_TAVERN,
        PAGE_COUNT
    };

    // Shows the current player's current castle on the construction page.
    explicit iCastleView(iViewMgr* viewMgr);

    // Shows the castle on every page; the current page stays unless its tab is now disabled, when the
    // construction page is shown instead. The game object calls it when the current castle changes.
    void SetCastle(iCastle* castle);
    iCastle* GetCastle() const { return m_castle; }
    // Hides the current page and shows the other; the tabs are the caller's to select.
    void ShowPage(int32_t page);
    // The next or previous page whose tab is enabled, without wrapping; nothing when there is none.
    void NextPage();
    void PrevPage();
    // The marketplace and tavern tabs are enabled exactly while those buildings are built.
    void UpdatePageTabs();

    int32_t GetCurrentPage() const { return m_page; }
    iCastlePage& GetPage(int32_t page) const { return *m_pages[static_cast<size_t>(page)]; }
    iCastleTitleBar& TitleBar() const { return *m_titleBar; }
    iCastleBottomBar& BottomBar() const { return *m_bottomBar; }

    bool KeyDown(int32_t key) override;
    void OnCommand(iWidget* sender, int32_t code, int32_t param) override;
    void Paint() override;

private:
    // Selects the tab and shows its page.
    void SelectPage(int32_t page);

    iCastle* m_castle = nullptr;
    int32_t m_page = -1;
    std::array<iCastlePage*, PAGE_COUNT> m_pages{};
    iConstructPage* m_construct = nullptr;
    iCastleTitleBar* m_titleBar = nullptr;
    iCastleBottomBar* m_bottomBar = nullptr;
};

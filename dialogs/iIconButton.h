// SPDX-License-Identifier: GPL-3.0-or-later
// iIconButton and iFramedIconButton: push buttons showing a sprite, on the dark tile or framed on the button tile.
#pragma once

#include "kdmlib/iButton.h"

class iIconButton : public iButton
{
public:
    iIconButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite, uint32_t id,
                uint32_t flags);

    void Paint() override;

private:
    int32_t m_sprite;
};

class iFramedIconButton : public iButton
{
public:
    iFramedIconButton(iViewMgr* viewMgr, iCmdListener* listener, const iRect& rect, int32_t sprite, uint32_t id,
                      uint32_t flags);

    void Paint() override;

private:
    int32_t m_sprite;
};

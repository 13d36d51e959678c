// SPDX-License-Identifier: GPL-3.0-or-later
// Something dragged over the screen, drawn by the view manager after everything else in every frame.
#pragma once

class iDragItem
{
public:
    virtual ~iDragItem() = default;
    virtual void Draw() = 0;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The view the main loop runs on until the game object takes over: a still title picture.
#pragma once

#include "kdmlib/iAppSink.h"
#include "kdmlib/iDib.h"
#include "kdmlib/iViewSink.h"

class iPlainView final : public iAppSink, public iViewSink
{
public:
    explicit iPlainView(iDib& surface) : m_surface(surface) {}

    // Paints the picture once; the display shows it again whenever the window needs it.
    void Compose(iRect& repainted) override;

private:
    iDib& m_surface;
    bool m_painted = false;
};

// SPDX-License-Identifier: GPL-3.0-or-later
// The modal dialog base: centres itself, builds its controls and runs main-loop passes until it has a result.
#pragma once

#include "kdmlib/iWidget.h"

class iDialog : public iWidget
{
public:
    // Kind 1, id 0, empty rectangle, enabled and hidden; result -1.
    explicit iDialog(iViewMgr* viewMgr);

    virtual iSize GetSize() const = 0;
    // Builds the controls.
    virtual void OnCreate() = 0;
    // May move or resize the centred rectangle.
    virtual void OnPlace(iRect& /*rect*/) {}
    // True when the dialog took the key; untaken keys go on to the game object.
    virtual bool KeyDown(int32_t /*key*/) { return false; }
    virtual bool KeyUp(int32_t /*key*/) { return false; }

    // Also repaints the whole screen under the dialog.
    void Invalidate() override;

    // Centres, builds and shows the dialog on the modal stack and runs main-loop passes (at least one) until
    // EndDialog stores a result, which it returns. A window close ends it with -1 and stays pending, so every
    // loop around it ends as well.
    int32_t DoModal();
    void Center();
    // DoModal returns the result after the current pass; the dialog object stays its caller's to destroy.
    void EndDialog(int32_t result) { m_result = result; }
    int32_t GetResult() const { return m_result; }

private:
    int32_t m_result = -1;
};

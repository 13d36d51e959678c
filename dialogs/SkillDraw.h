// SPDX-License-Identifier: GPL-3.0-or-later
// The boxes that show a secondary skill: with its name and level (the level-up choice), as a bare icon (the
// skill information and the witch hut) and as the face of the small info button beside a choice.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

class iDib;

// Each box is the rectangle darkened with a bevel by the look word (iButtonLook), its content, and a black
// outline with cut corners one pixel outside the rectangle; screen rectangles.

// The skill's icon at the left, its name and its level's name (0 basic ... 2 expert) beside it.
void DrawSkillBox(iDib& surface, const iRect& rect, int32_t skill, int32_t level, uint32_t look);
// The skill's icon centred.
void DrawSkillIconBox(iDib& surface, const iRect& rect, int32_t skill);
// The information sign centred.
void DrawSkillInfoFace(iDib& surface, const iRect& rect, uint32_t look);

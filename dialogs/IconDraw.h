// SPDX-License-Identifier: GPL-3.0-or-later
// Small pictures of values: a hero's mastery of a spell's school, morale and luck icons, an artifact cell.
#pragma once

#include "kdmlib/iGeometry.h"

#include <cstdint>

class iArtifactMgr;
class iDib;
class iHero;

// Three school icons at the top of the rectangle, lit up to the hero's mastery of the spell's school (none
// without a hero).
void DrawSchoolMastery(iDib& surface, const iRect& rect, int32_t spell, const iHero* hero);
// Up to three icons 6 pixels apart, centred in the rectangle; the neutral icon for 0.
void DrawMoraleIcons(iDib& surface, const iRect& rect, int8_t morale);
// Up to three icons for good luck; one icon for neutral or bad luck.
void DrawLuckIcons(iDib& surface, const iRect& rect, int8_t luck);
// A bevelled cell in a black outline with the artifact's picture (cNoArtifact for an empty cell).
void DrawArtifactCell(iDib& surface, const iRect& rect, uint16_t artifact, bool pressed, const iArtifactMgr& artifacts);

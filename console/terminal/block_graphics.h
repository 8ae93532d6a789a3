// The 320x200 graphics screen drawn with block characters, its text grid as characters on top.
#pragma once

#include "console/graphics_screen.h"
#include "console/terminal/cell_picture.h"

namespace console::terminal {

// Draws the graphics screen into the placement's cells. Each block takes the colour that stands
// out most in its area, colours weighted by how rare they are on the whole screen, so that thin
// lines and small details survive the reduction; a cell holds at most two colours. Text printed
// on the screen whose pixels are still there is shown as characters, in colour 3 on colour 0,
// on the terminal row and from the terminal column where it lies; a piece of text (characters
// with at most two blanks between them) keeps its letters together.
void DrawGraphicsScreen(const GraphicsScreen& graphics, const Placement& placement,
                        BlockKind blocks, CellPicture& picture);

}  // namespace console::terminal

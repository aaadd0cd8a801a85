// A bound for the fewest bytes that bring a terminal from showing one frame
// to showing the next, found by a search of its own: nothing of it is the
// renderer's, so the renderer is held against something it did not make.
//
// The cells that differ fall into stretches (in a row, left to right; where
// the rest of a row is to be blank, one stretch from where the blank starts
// to the row's end, so that one erase to the end of the line can cover
// it). For each stretch in turn, from each place the cursor may stand, it tries the
// few ways to reach its first cell (an absolute address; a move along the
// row and one between rows in either order, each relative, absolute or a
// carriage return; writing on through the cells between, which are right
// already, also from a column it wrote last into the next row), and the ways to
// fill it (a glyph, a repeat of a one-byte glyph, erasing characters,
// erasing to the end of the line), keeping per place of the cursor the
// shortest; then the cursor is placed and shown or hidden. The whole is
// tried without an erase below and with one at the first cell of each
// stretch. The strings are the entry's as TerminalCapabilities expands
// them, the glyphs UTF-8 of code page 437. The result is a byte string, so
// it is checked: applied to the old frame in an emulator it must show the
// new one.
//
// What it leaves out, each of which the renderer may use to come in under
// it: shifting rows (a scrolling region, inserting and deleting lines),
// erasing to the start of a line, inserting characters, tabs, and moves
// from a wait to wrap other than an address, a column address or a
// carriage return. UTF-8 terminals only.
#pragma once

#include <string>

#include "console/screen.h"
#include "terminfo/terminal_capabilities.h"

namespace tarvesto::bench {

/// The bytes that turn the terminal from showing before into showing after;
/// a cursor in the last column may be waiting to wrap (it wrote there).
std::string shortest_update(const Screen& before, const Screen& after,
                            const tarvesto::TerminalCapabilities& terminal,
                            bool waits_to_wrap = false);

/// What a terminal shows before the program draws: blanks, cursor at home.
Screen blank_terminal();

}  // namespace tarvesto::bench

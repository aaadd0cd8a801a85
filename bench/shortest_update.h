// The fewest bytes that bring a terminal from showing one frame to showing
// the next, with every means the terminal's terminfo entry offers.
//
// The update is searched for, not estimated: a shortest path over the
// states a renderer can be in (which cells are right, where the cursor
// stands, which cells an erase has blanked) whose steps are the entry's
// sequences: absolute and relative cursor moves, carriage return, moving
// right by rewriting the cells on the way, writing past column 80 into the
// next row by automatic margins, writing a glyph, repeating it (rep),
// erasing characters (ech), to the end of the line (el) and to the end of
// the screen (ed), and shifting rows with a scrolling region (csr with indn
// or rin) before any of that. At the end the cursor is placed and its
// visibility changed (civis, cnorm) as the new frame shows it. The result
// is a byte string, so it can be checked: applied to the old frame in an
// emulator, it must show the new one.
//
// What it leaves out: erasing to the start of a line (el1), inserting and
// deleting characters or lines (ich, dch, il, dl), and tabs; none of them
// helps a frame of this program by more than a few bytes, and each would
// lower the bound only where it helps.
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

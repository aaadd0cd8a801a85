/*
 * Fills a cleared screen with a fixed page of text, then blocks until a key closes it and hands
 * that key to the caller. The command loop looks it up among the commands listed after help, so a
 * plus typed here starts the addition, while Esc matches none of them and leads back to the main
 * screen.
 */
#include "app/help.h"

#include <array>
#include <string_view>

namespace tarvesto {

namespace {

// An empty entry is a blank row. No line is longer than 78 characters, so
// none wraps.
constexpr std::array<std::string_view, 22> help_lines = {
    "Tarvesto",
    "",
    "To create a new polynomial or change an existing one, press = and enter the",
    "number of the polynomial to create/change.  (Empty spaces are automatically",
    "condensed.)  To then enter the polynomial, type the coefficients in order of",
    "significance, beginning with the most significant (ie, for ax^2 + bx + c,",
    "enter a first), separated by commas.  When all the coefficients have been",
    "entered, press enter to store the polynomial.  If you want to erase an",
    "existing polynomial, press enter without typing any coefficients.",
    "",
    "To perform operations with polynomials:",
    "Type the operator which you want to use, ie, +, -, *, or /; the program will",
    "ask for the first polynomial.  (The polynomials must be identified in the",
    "correct order for subtraction or division; enter a first and b second in",
    "whichever of the following applies:  a-b, a/b.)  When you have identified both",
    "polynomials to be operated upon, the calculation will be performed and the",
    "result will be displayed.  To store the result, enter a number.  If you don't",
    "want to keep the answer, just press enter.  Note that you cannot create a",
    "polynomial of a greater degree than 8, whether by manually entering it or by",
    "multiplying two polynomials of lesser degree.",
    "",
    "Press any key",
};

}  // namespace

Key show_help(Console& console) {
  console.clear_screen();
  for (const std::string_view line : help_lines) {
    // An empty entry writes nothing here, so the end_line after it alone makes the blank row.
    console.write_text(line);
    console.end_line();
  }
  // wait_key keeps only the character, so an extended key such as F1 comes back as NUL and starts
  // no command; a paste is passed over and leaves the page open.
  return console.wait_key();
}

}  // namespace tarvesto

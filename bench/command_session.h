// A long, realistic session as keys: every command of the main screen, over
// and over, with the table back where it started after each round.
//
// Each round of ten commands adds, subtracts, multiplies and divides the two
// starting polynomials, stores every result, opens the help page, retypes
// one polynomial and erases the four results again; so any number of rounds
// runs without filling the table or reaching a refusal.
#pragma once

#include <string>

namespace tarvesto::bench {

inline constexpr int commands_per_round = 10;

/// The keys of a session of the given number of commands (a multiple of
/// ten, after two commands that store the starting polynomials), ending
/// with Esc.
std::string command_session_keys(int commands);

}  // namespace tarvesto::bench

// The whole job a user comes for (create x^2 + 1 and x - 1, divide,
// discard the result, quit), timed from spawn to exit: Tarvesto typed as a
// user types, waiting for each frame; PARI/GP typed the same way; python3
// with numpy as a script; /bin/true; one run of each a round, so that the
// machine's load falls on all alike. Beside them the limit: spawning a
// program that does nothing, one round trip through the terminal per key
// and one for the status exchange, and the program's bytes at the
// pseudo-terminal's speed. Esc to exit beside a round trip and the end of a
// bare process on a key. The same runs give the start-up, from spawn to the
// first full frame.
#pragma once

#include "program_driver.h"

namespace tarvesto::bench {

/// Prints the rows of the whole job, its limit and its peers, and start-up.
void measure_job(const Programs& programs);

}  // namespace tarvesto::bench

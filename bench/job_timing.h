// The whole job a user comes for (create x^2 + 1 and x - 1, divide,
// discard the result, quit), timed from spawn to exit: Tarvesto typed as a
// user types, waiting for each frame; PARI/GP typed the same way; python3
// with numpy as a script. Beside them the limit: spawning a program that
// does nothing, plus one round trip through the terminal per key. The same
// runs give the start-up, from spawn to the first full frame.
#pragma once

#include "program_driver.h"

namespace tarvesto::bench {

/// Prints the rows of the whole job, its limit and its peers, and start-up.
void measure_job(const Programs& programs);

}  // namespace tarvesto::bench

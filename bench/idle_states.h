// The program idle for 10 s in every state that waits for a key: the
// processor time it used, the times it was woken or preempted, and the
// bytes it wrote meanwhile. All the states idle at once, each its own
// program, so the whole measurement takes 10 s.
#pragma once

#include "program_driver.h"

namespace tarvesto::bench {

void measure_idle_states(const Programs& programs);

}  // namespace tarvesto::bench

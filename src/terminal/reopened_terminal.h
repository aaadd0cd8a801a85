// The terminal of a descriptor opened once more, as a file of its own.
#pragma once

namespace tarvesto {

/// What the descriptor reads or writes, opened again with the flags (say
/// O_NONBLOCK), which then hold for the new descriptor alone and not for
/// the one that the program shares with its shell; -1 where that fails.
/// The controlling terminal is opened as /dev/tty, anything else through
/// /proc: a process's first look into its /proc costs more than the rest
/// of its opens together.
int reopened_terminal(int descriptor, int flags);

}  // namespace tarvesto

// Filled in by the number text work.

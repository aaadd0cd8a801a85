// Whole sessions through the command loop: polynomials typed with "=", then
// the arithmetic commands as a user drives them.
#include <gtest/gtest.h>

#include "support/screen_test.h"

namespace tarvesto {
namespace {}  // namespace
}  // namespace tarvesto

/*
 * Builds a list of degree + 1 copies of one widest coefficient, separated by commas.
 */
#include "support/coefficient_lists.h"

namespace tarvesto::testing {

std::string widest_list(int degree) {
  const std::string widest = "-12345678901234.5";
  std::string list = widest;
  for (int power = 0; power < degree; ++power) {
    list += "," + widest;
  }
  return list;
}

}  // namespace tarvesto::testing

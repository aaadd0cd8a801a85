#include "poly/coefficient_list.h"

#include <algorithm>

#include "console/number_text.h"

namespace tarvesto {

void text_to_coefficients(PolynomialTable& table, int slot, std::string_view text) {
  Slot& target = table.slot(slot);
  target.degree = static_cast<int>(std::count(text.begin(), text.end(), ','));
  // Each field fills the next lower power, the leading coefficient first.
  int power = target.degree;
  for (;;) {
    const std::size_t comma = text.find(',');
    target.at_power(power) = text_to_number(text.substr(0, comma));
    if (comma == std::string_view::npos) {
      return;
    }
    text.remove_prefix(comma + 1);
    --power;
  }
}

std::string coefficients_to_text(const PolynomialTable& table, int slot) {
  const Slot& source = table.slot(slot);
  std::string list;
  for (int power = source.degree; power >= 0; --power) {
    if (power < source.degree) {
      list += ',';
    }
    list += without_leading_blanks(number_to_text(source.at_power(power)));
  }
  return list;
}

}  // namespace tarvesto

#include "entry/coefficient_list.h"

#include <algorithm>

#include "console/number_text.h"

namespace tarvesto {

namespace {

/// The number text without the blank that stands in the sign position of a
/// value that is not negative.
std::string field_text(Real value) {
  std::string text = number_to_text(value);
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

}  // namespace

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
    list += field_text(source.at_power(power));
  }
  return list;
}

}  // namespace tarvesto

/*
 * Converts a polynomial to and from its comma-separated list, walking the powers from the degree
 * down to 0.
 */
#include "poly/coefficient_list.h"

#include <algorithm>

#include "console/number_text.h"

namespace tarvesto {

Polynomial text_to_coefficients(std::string_view text) {
  Polynomial polynomial;
  // More than 8 commas make at_power throw std::out_of_range on the first field.
  polynomial.degree = static_cast<int>(std::count(text.begin(), text.end(), ','));
  // Each field fills the next lower power, the leading coefficient first.
  int power = polynomial.degree;
  for (;;) {
    const std::size_t comma = text.find(',');
    // With no comma left, substr(0, npos) takes the whole rest as the constant term.
    polynomial.at_power(power) = text_to_number(text.substr(0, comma));
    if (comma == std::string_view::npos) {
      return polynomial;
    }
    text.remove_prefix(comma + 1);
    --power;
  }
}

std::string coefficients_to_text(const Polynomial& polynomial) {
  std::string list;
  for (int power = polynomial.degree; power >= 0; --power) {
    if (power < polynomial.degree) {
      list += ',';
    }
    list += without_leading_blanks(number_to_text(polynomial.at_power(power)));
  }
  return list;
}

}  // namespace tarvesto

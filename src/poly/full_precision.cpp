#include "poly/full_precision.h"

#include <array>
#include <charconv>
#include <cmath>

namespace tarvesto {

namespace {

/// The term's coefficient and power without its sign: "2*x^2", "x", "3.5".
std::string unsigned_term(Real magnitude, int power) {
  std::string term;
  if (power == 0 || magnitude != 1) {
    term = full_precision_text(magnitude);
  }
  if (power > 0) {
    term += term.empty() ? "x" : "*x";
  }
  if (power > 1) {
    term += '^' + std::to_string(power);
  }
  return term;
}

}  // namespace

std::string full_precision_text(Real value) {
  // Without a format, to_chars gives the shortest text that reads back bit
  // for bit, in whichever of fixed and exponent form is shorter.
  std::array<char, 64> digits{};
  const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return {digits.data(), written.ptr};
}

std::string full_coefficient_list(const Polynomial& polynomial) {
  std::string list;
  for (int power = polynomial.degree; power >= 0; --power) {
    list += full_precision_text(polynomial.at_power(power));
    if (power > 0) {
      list += ',';
    }
  }
  return list;
}

std::vector<std::string> full_polynomial_terms(const Polynomial& polynomial) {
  std::vector<std::string> terms;
  for (int power = polynomial.degree; power >= 0; --power) {
    const Real coefficient = polynomial.at_power(power);
    if (coefficient == 0) {
      continue;
    }
    const bool negative = std::signbit(coefficient);
    std::string sign = terms.empty() ? (negative ? "-" : "") : (negative ? "- " : "+ ");
    terms.push_back(sign + unsigned_term(std::fabs(coefficient), power));
  }
  if (terms.empty()) {
    terms.emplace_back("0");
  }
  return terms;
}

std::string full_polynomial_in_x(const Polynomial& polynomial) {
  std::string text;
  for (const std::string& term : full_polynomial_terms(polynomial)) {
    text += text.empty() ? term : " " + term;
  }
  return text;
}

}  // namespace tarvesto

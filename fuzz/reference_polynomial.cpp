/*
 * Works on polynomials as plain values: polynomial_of turns a slot's descending coefficients into
 * ascending ones, the operations build new polynomials from them, and nothing is shared between
 * calls. Sums, differences, products and derivatives end in checked, which sets the outcome by
 * whether the coefficients are finite; a division sets it step by step. The outcome has to be read
 * before the value, because an out-of-range result still carries what was computed up to then.
 */
#include "reference_polynomial.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

#include "reference_numbers.h"

namespace tarvesto::fuzz::reference {

namespace {

bool all_finite(const Polynomial& polynomial) {
  for (int power = 0; power <= polynomial.degree; ++power) {
    if (!std::isfinite(polynomial.by_power[power])) {
      return false;
    }
  }
  return true;
}

Computed checked(const Polynomial& value) {
  Computed computed;
  computed.value = value;
  computed.outcome = all_finite(value) ? Outcome::result : Outcome::out_of_range;
  return computed;
}

long double at(const Polynomial& polynomial, int power) {
  return power <= polynomial.degree ? polynomial.by_power[power] : 0.0L;
}

// The degrees are passed apart from the polynomials so that product can hand over true degrees
// instead of stored ones. Their sum must not exceed max_degree, the last index of by_power.
Polynomial multiplied(const Polynomial& first, int first_degree, const Polynomial& second,
                      int second_degree) {
  Polynomial result;
  result.degree = first_degree + second_degree;
  for (int power = 0; power <= result.degree; ++power) {
    long double total = 0;
    // The limits keep both indexes within their degrees: for degrees 2 and 3 and power 4, i runs
    // from 1 to 2 and power - i from 3 to 2.
    for (int i = std::max(0, power - second_degree); i <= std::min(power, first_degree); ++i) {
      total = second.by_power[power - i] * first.by_power[i] + total;
    }
    result.by_power[power] = total;
  }
  return result;
}

/// The elimination: the dividend's copy becomes the remainder, and the
/// quotient coefficients are kept at their 15-digit values.
Computed long_division(Polynomial rest, const Polynomial& divisor, int divisor_degree) {
  Computed computed;
  const long double lead = divisor.by_power[divisor_degree];
  // Negative when the dividend has the lower degree: the loop is then skipped, the quotient stays
  // 0 and the dividend itself becomes the remainder.
  const int top = rest.degree - divisor_degree;
  computed.value.degree = std::max(top, 0);
  for (int k = top; k >= 0; --k) {
    const long double factor = rest.by_power[k + divisor_degree] / lead;
    const std::optional<long double> kept =
        std::isfinite(factor) ? fifteen_digit_value(factor) : std::nullopt;
    if (!kept) {
      computed.outcome = Outcome::out_of_range;
      return computed;
    }
    computed.value.by_power[k] = *kept;
    for (int j = divisor_degree; j >= 0; --j) {
      // The elimination uses the unrounded factor, not the kept one. For x^2 - 1 over x - 1 the
      // factor 1 turns the x coefficient into 1, the next factor 1 turns the constant into 0, and
      // no remainder is left.
      rest.by_power[k + j] = rest.by_power[k + j] - factor * divisor.by_power[j];
    }
  }
  computed.remainder.degree = std::max(divisor_degree - 1, 0);
  for (int power = 0; power < divisor_degree; ++power) {
    computed.remainder.by_power[power] = rest.by_power[power];
  }
  // A constant divisor leaves no remainder at all, not even a zero one.
  computed.has_remainder = divisor_degree > 0 && true_degree(computed.remainder) >= 0;
  // Each quotient coefficient can be in range while a subtraction overflows, so the remainder
  // needs a test of its own.
  if (divisor_degree > 0 && !all_finite(computed.remainder)) {
    computed.outcome = Outcome::out_of_range;
  }
  return computed;
}

}  // namespace

Polynomial polynomial_of(const Slot& slot) {
  Polynomial polynomial;
  polynomial.degree = slot.polynomial.degree;
  // The degree is carried over as stored, but the copy is held to the array: degree 2 reads
  // indexes 8, 7 and 6. The arithmetic below uses the degree without a clamp and so needs one from
  // 0 to max_degree.
  for (int power = 0; power <= std::clamp(slot.polynomial.degree, 0, max_degree); ++power) {
    polynomial.by_power[power] = slot.polynomial.coefficients[max_degree - power];
  }
  return polynomial;
}

Polynomial operand(const PolynomialTable& table, int slot) {
  return slot == work_slot ? Polynomial{} : polynomial_of(table.slots[slot]);
}

bool is_empty(const Polynomial& polynomial) {
  return polynomial.degree == 0 && polynomial.by_power[0] == 0;
}

int true_degree(const Polynomial& polynomial) {
  for (int power = polynomial.degree; power >= 0; --power) {
    if (polynomial.by_power[power] != 0) {
      return power;
    }
  }
  return -1;
}

bool same_value(const Polynomial& a, const Polynomial& b) {
  if (a.degree != b.degree) {
    return false;
  }
  for (int power = 0; power <= std::clamp(a.degree, 0, max_degree); ++power) {
    // A NaN equals nothing, not even itself, so a polynomial holding one is never the same as
    // another.
    if (!(a.by_power[power] == b.by_power[power])) {
      return false;
    }
  }
  return true;
}

Computed sum(const Polynomial& first, const Polynomial& second) {
  Polynomial result;
  result.degree = std::max(first.degree, second.degree);
  for (int power = 0; power <= result.degree; ++power) {
    // Above the second's degree the coefficient is copied, not added to 0, which would turn a
    // negative zero into a positive one.
    result.by_power[power] =
        power <= second.degree ? second.by_power[power] + at(first, power) : at(first, power);
  }
  return checked(result);
}

Computed difference(const Polynomial& first, const Polynomial& second) {
  Polynomial result;
  result.degree = std::max(first.degree, second.degree);
  for (int power = 0; power <= result.degree; ++power) {
    // Where the first is the shorter, at supplies 0 and the second's coefficient is negated: x
    // minus x^2 starts with 0 - 1.
    result.by_power[power] =
        power <= second.degree ? at(first, power) - second.by_power[power] : at(first, power);
  }
  return checked(result);
}

Computed product(const Polynomial& first, const Polynomial& second) {
  int first_degree = first.degree;
  int second_degree = second.degree;
  // Stored degrees are kept while they fit, leading zeros included. Stored 5 and 4 make 9, which
  // is too many; if the second's true degree is 2, the product goes ahead with 5 and 2, otherwise
  // 9 is what the refusal states.
  if (first_degree + second_degree > max_degree) {
    first_degree = std::max(true_degree(first), 0);
    second_degree = std::max(true_degree(second), 0);
  }
  if (first_degree + second_degree > max_degree) {
    Computed refused;
    refused.outcome = Outcome::degree_refused;
    refused.refused_degree = first_degree + second_degree;
    return refused;
  }
  return checked(multiplied(first, first_degree, second, second_degree));
}

Computed quotient(const Polynomial& dividend, const Polynomial& divisor) {
  const int divisor_degree = true_degree(divisor);
  if (divisor_degree < 0) {
    Computed refused;
    refused.outcome = Outcome::division_by_zero;
    return refused;
  }
  // Only coefficients up to the stored degree are copied and the others stay 0, because
  // long_division may read above the dividend's degree when the divisor's is higher.
  Polynomial rest;
  rest.degree = dividend.degree;
  for (int power = 0; power <= dividend.degree; ++power) {
    rest.by_power[power] = dividend.by_power[power];
  }
  return long_division(rest, divisor, divisor_degree);
}

Computed derivative(const Polynomial& polynomial) {
  Polynomial result;
  result.degree = std::max(polynomial.degree - 1, 0);
  for (int power = 1; power <= polynomial.degree; ++power) {
    result.by_power[power - 1] = polynomial.by_power[power] * static_cast<long double>(power);
  }
  return checked(result);
}

Computed value_at(const Polynomial& polynomial, long double x) {
  long double value = 0;
  for (int power = polynomial.degree; power >= 0; --power) {
    // The leading coefficient is taken as it is, since 0 * x would be NaN for an infinite x. For
    // 2x^2 + 3 at 2 the value goes 2, 4, 11.
    value = power == polynomial.degree ? polynomial.by_power[power]
                                       : value * x + polynomial.by_power[power];
  }
  Computed computed;
  computed.at_point = value;
  const bool shown = std::isfinite(value) && fifteen_digit_value(value).has_value();
  computed.outcome = shown ? Outcome::result : Outcome::out_of_range;
  return computed;
}

std::string full_list(const Polynomial& polynomial) {
  std::string list;
  for (int power = polynomial.degree; power >= 0; --power) {
    // Without a format to_chars picks the shorter of fixed and exponent form, so a huge or tiny
    // coefficient still fits in 64 characters. The list for x^2 - 2 is "1,0,-2".
    std::array<char, 64> text{};
    const auto written =
        std::to_chars(text.data(), text.data() + text.size(), polynomial.by_power[power]);
    list.append(text.data(), written.ptr);
    list += power > 0 ? "," : "";
  }
  return list;
}

}  // namespace tarvesto::fuzz::reference

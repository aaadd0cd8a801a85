// The four operations written a second time, for the fuzzer to judge the
// program's results by.
//
// A polynomial here is its degree and its coefficients by power (x^p at
// index p), a layout of its own, and each operation is the plain schoolbook
// computation rounded at the steps the calculator rounds at: one extended
// real addition or subtraction per coefficient for a sum or a difference;
// for a product, each x^k accumulated as (second's x^j times first's x^i)
// plus the sum so far, in the order of increasing i; for a division, each
// quotient coefficient the current leading coefficient over the divisor's
// leading one, eliminated in full precision and kept at its 15-digit value.
//
// Degrees are kept as stored, with two exceptions. A product whose stored
// degrees add up to more than 8 is tested, refused and computed by the true
// degrees (the highest power with a coefficient other than 0; 0 for a zero
// operand). A divisor counts by its true degree, and one without any
// coefficient other than 0 is a division by zero. Any coefficient that is
// not finite, and a quotient coefficient whose 15 digits round past the
// largest extended real, make the result out of range.
#pragma once

#include <array>
#include <string>

#include "poly/table.h"

namespace tarvesto::fuzz::reference {

struct Polynomial {
  int degree = 0;
  /// The coefficient of x^p at index p.
  std::array<long double, max_degree + 1> by_power{};
};

/// What a command is bound to end with.
enum class Outcome { result, out_of_range, degree_refused, division_by_zero };

struct Computed {
  Outcome outcome = Outcome::result;
  /// The result, or the division's quotient.
  Polynomial value;
  /// The division's remainder (degree: the divisor's true degree minus 1).
  Polynomial remainder;
  /// Whether the division leaves a remainder to show.
  bool has_remainder = false;
  /// The degree that a refused product states.
  int refused_degree = 0;
  /// An evaluation's value.
  long double at_point = 0;
};

/// The polynomial a command reads from a slot: the work slot (0) is the
/// zero polynomial of degree 0.
Polynomial operand(const PolynomialTable& table, int slot);

/// The slot's polynomial, read from its own layout (x^p at index 8 - p).
Polynomial polynomial_of(const Slot& slot);

/// Degree 0 and a constant of exactly 0.
bool is_empty(const Polynomial& polynomial);

/// The highest power with a coefficient other than 0; -1 for none.
int true_degree(const Polynomial& polynomial);

/// Same degree and equal coefficients up to it (a zero's sign aside).
bool same_value(const Polynomial& a, const Polynomial& b);

Computed sum(const Polynomial& first, const Polynomial& second);
Computed difference(const Polynomial& first, const Polynomial& second);
Computed product(const Polynomial& first, const Polynomial& second);
Computed quotient(const Polynomial& dividend, const Polynomial& divisor);

/// d/dx: degree one lower (0 for a constant), each coefficient the power
/// times the one above it, rounded once.
Computed derivative(const Polynomial& polynomial);

/// The value at x by Horner's rule: from the leading coefficient down, the
/// value so far times x plus the next coefficient, each step rounded twice.
/// Out of range where it is not finite or its 15 digits round past the
/// largest extended real.
Computed value_at(const Polynomial& polynomial, long double x);

/// The coefficient list at full precision: each coefficient, leading one
/// first, in the shortest spelling that reads back bit for bit.
std::string full_list(const Polynomial& polynomial);

}  // namespace tarvesto::fuzz::reference

// Exact rational arithmetic for judging evaluations: an extended real is a
// rational (its 64-bit significand times a power of two), and so is a
// decimal number text; GMP holds both without rounding.
#pragma once

#include <gmpxx.h>

#include <string_view>
#include <vector>

namespace tarvesto::testing {

/// The exact value of a finite extended real.
mpq_class exact(long double value);

/// The exact value of a number text as the calculator writes it ("12.5",
/// "-.25", "1.5E-16", "1E+15").
mpq_class exact_text(std::string_view text);

/// Horner's rule without rounding, the leading coefficient first.
mpq_class exact_horner(const std::vector<long double>& leading_first, long double x);

/// Half a unit of the 15th significant digit of a value; 0 for 0.
mpq_class half_unit_of_fifteenth_digit(const mpq_class& value);

}  // namespace tarvesto::testing

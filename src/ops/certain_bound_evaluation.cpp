#include "ops/certain_bound_evaluation.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "console/number_text.h"

namespace tarvesto {

namespace {

/// Covers the rounding of the bound's own arithmetic: a few dozen steps of
/// 2^-64 each stay far below 2^-50.
constexpr Real widening = 1 + 0x1p-50L;
/// The relative distance from a shown 15-digit number to the extended real
/// nearest to it (and the spacing of the subnormals, where that is more).
constexpr Real reading_error = 0x1p-63L;
/// Below this a product's rounding error may itself fall below the
/// subnormals and be rounded: the smallest normal times 2^64.
constexpr Real underflow_zone = LDBL_MIN * 0x1p64L;

/// |a * b - product| where product is a * b rounded, or a little more.
Real product_error(Real a, Real b, Real product) {
  // fmal rounds once, so it gives the error exactly wherever it can be held;
  // near the subnormals the error may itself be rounded, by less than this.
  Real error = std::fabs(std::fmal(a, b, -product));
  if (a != 0 && b != 0 && std::fabs(product) < underflow_zone) {
    error += LDBL_TRUE_MIN;
  }
  return error;
}

/// |a + b - sum| where sum is a + b rounded: the error of a rounded sum is
/// always an extended real, found with no branch (Knuth's two-sum).
Real sum_error(Real a, Real b, Real sum) {
  const Real b_part = sum - a;
  const Real a_part = sum - b_part;
  return std::fabs((a - a_part) + (b - b_part));
}

/// carried * |x| + local, rounded up past any underflow of the product.
Real carry_on(Real carried, Real x, Real local) {
  const Real scaled = carried * std::fabs(x);
  const Real lost = carried != 0 && x != 0 && scaled < underflow_zone ? LDBL_TRUE_MIN : 0;
  return scaled + local + lost;
}

/// The decimal exponent of the leading digit of a number text's digits.
int decimal_exponent(Real magnitude) {
  std::array<char, 64> text{};
  std::snprintf(text.data(), text.size(), "%.14Le", magnitude);
  const std::string_view written(text.data());
  return static_cast<int>(std::strtol(written.data() + written.find('e') + 1, nullptr, 10));
}

/// Half a unit of the 15th significant digit of a shown value; 0 for 0.
Real half_last_unit(Real shown) {
  if (shown == 0) {
    return 0;
  }
  const std::string half = "5e" + std::to_string(decimal_exponent(std::fabs(shown)) - 15);
  return std::strtold(half.c_str(), nullptr);
}

/// The two-digit decimal above a finite value, as an extended real that
/// lies above it too; nothing when that leaves the range.
std::optional<Real> rounded_up(Real value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%.1Le", value);
  int digits = (text[0] - '0') * 10 + (text[2] - '0');
  int exponent = static_cast<int>(std::strtol(text.data() + 4, nullptr, 10)) - 1;
  for (;;) {
    const std::string decimal = std::to_string(digits) + "e" + std::to_string(exponent);
    // Rounding is monotone: the nearest extended real above the value
    // means that the decimal is above it too.
    const Real candidate = std::strtold(decimal.c_str(), nullptr);
    if (!std::isfinite(candidate)) {
      return std::nullopt;
    }
    if (candidate > value) {
      return candidate;
    }
    if (++digits == 100) {
      digits = 10;
      ++exponent;
    }
  }
}

}  // namespace

Evaluation evaluate_with_certain_bound(const Polynomial& polynomial, Real x) {
  Evaluation evaluation{polynomial.at_power(polynomial.degree), 0};
  for (int power = polynomial.degree - 1; power >= 0; --power) {
    const Real coefficient = polynomial.at_power(power);
    const Real product = x * evaluation.value;
    const Real sum = product + coefficient;
    const Real local =
        product_error(x, evaluation.value, product) + sum_error(product, coefficient, sum);
    evaluation.bound = carry_on(evaluation.bound, x, local);
    evaluation.value = sum;
  }
  evaluation.bound *= widening;
  return evaluation;
}

std::optional<ShownEvaluation> shown_evaluation(const Evaluation& evaluation) {
  const Real value = evaluation.value;
  const Real shown = round_to_shown_digits(value);
  if (!std::isfinite(value) || !std::isfinite(evaluation.bound) || !std::isfinite(shown)) {
    return std::nullopt;
  }
  ShownEvaluation texts{without_leading_blanks(number_to_text(value)), std::nullopt};
  // The exact value lies within this of the shown digits' own value.
  const Real reading = shown == 0 ? 0 : std::fabs(shown) * reading_error + LDBL_TRUE_MIN;
  const Real reach = (evaluation.bound + std::fabs(value - shown) + reading) * widening;
  if (reach == 0 || reach < half_last_unit(shown) * (1 - 0x1p-60L)) {
    return texts;
  }
  const std::optional<Real> bound =
      std::isfinite(reach) ? rounded_up(reach) : std::optional<Real>{};
  if (!bound) {
    return std::nullopt;
  }
  texts.bound = without_leading_blanks(number_to_text(*bound));
  return texts;
}

}  // namespace tarvesto

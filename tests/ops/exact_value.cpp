/*
 * Turns extended reals and decimal texts into GMP rationals without rounding, so that a computed
 * result can be measured against the true one. exact splits a value into an integer and a power of
 * two, exact_text into an integer and a power of ten, and exact_horner builds on exact.
 * half_unit_of_fifteenth_digit derives a tolerance from such a rational.
 */
#include "exact_value.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace tarvesto::testing {

namespace {

mpq_class power_of_ten(long exponent) {
  mpz_class power;
  // GMP takes an unsigned exponent here, so the power is built from the magnitude, and a negative
  // exponent takes the reciprocal.
  mpz_ui_pow_ui(power.get_mpz_t(), 10, static_cast<unsigned long>(std::labs(exponent)));
  return exponent >= 0 ? mpq_class(power) : mpq_class(1) / mpq_class(power);
}

}  // namespace

mpq_class exact(long double value) {
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  // frexp leaves a fraction in [0.5, 1), so scaling by 2^64 makes the whole significand an
  // integer: 1.0 gives 2^63 here and a shift of -63 below.
  const auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  mpz_class whole;
  mpz_import(whole.get_mpz_t(), 1, 1, sizeof significand, 0, 0, &significand);
  mpq_class result(whole);
  const long shift = exponent - 64;
  if (shift >= 0) {
    mpq_mul_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
  } else {
    mpq_div_2exp(result.get_mpq_t(), result.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
  }
  return std::signbit(value) ? mpq_class(-result) : result;
}

mpq_class exact_text(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  std::string digits;
  long decimals = 0;
  long exponent = 0;
  bool after_point = false;
  for (std::size_t at = negative ? 1 : 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '.') {
      after_point = true;
    } else if (c == 'E' || c == 'e') {
      exponent = std::stol(std::string(text.substr(at + 1)));
      break;
    } else {
      digits += c;
      decimals += after_point ? 1 : 0;
    }
  }
  // "1.5E-16" arrives as digits 15, decimals 1 and exponent -16, hence 15 * 10^-17.
  const mpq_class value = mpq_class(mpz_class(digits, 10)) * power_of_ten(exponent - decimals);
  return negative ? mpq_class(-value) : value;
}

mpq_class exact_horner(const std::vector<long double>& leading_first, long double x) {
  const mpq_class point = exact(x);
  mpq_class value = 0;
  for (const long double coefficient : leading_first) {
    value = value * point + exact(coefficient);
  }
  return value;
}

mpq_class half_unit_of_fifteenth_digit(const mpq_class& value) {
  const mpq_class magnitude = abs(value);
  if (magnitude == 0) {
    return 0;
  }
  // The decimal exponent k of the leading digit: 10^k <= magnitude < 10^(k+1).
  // A first guess from the digit counts, which a double could not hold for
  // values beyond its range; the loops make it exact.
  long k = static_cast<long>(mpz_sizeinbase(mpz_class(magnitude.get_num()).get_mpz_t(), 10)) -
           static_cast<long>(mpz_sizeinbase(mpz_class(magnitude.get_den()).get_mpz_t(), 10));
  while (power_of_ten(k) > magnitude) {
    --k;
  }
  while (power_of_ten(k + 1) <= magnitude) {
    ++k;
  }
  // 12.5 is 25/2, so k starts at 2 - 1 = 1 and stays there, giving 5 * 10^-14.
  return mpq_class(5) * power_of_ten(k - 15);
}

}  // namespace tarvesto::testing

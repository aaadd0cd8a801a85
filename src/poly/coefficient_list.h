// The coefficient list: the text form of a polynomial.
//
// Coefficients separated by single commas, the most significant first, so a
// list with n commas stands for degree n ("1,-2,0,3.5" is x^3 - 2x^2 + 3.5).
// Each field is read as a number; a field without digits is 0. At most 8
// commas. The degree comes from the comma count alone and is never lowered.
#pragma once

#include <string>
#include <string_view>

#include "poly/polynomial.h"

namespace tarvesto {

/// The polynomial a list stands for: the degree is the number of commas,
/// the coefficients are the fields read as numbers, 0 above the degree.
[[nodiscard]] Polynomial text_to_coefficients(std::string_view text);

/// The polynomial's coefficient list, each field the number text without
/// its leading blank.
[[nodiscard]] std::string coefficients_to_text(const Polynomial& polynomial);

}  // namespace tarvesto

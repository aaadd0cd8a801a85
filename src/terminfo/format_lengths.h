// How long a parametrised terminfo string comes out, read from the string
// itself: the cost tables then need one expansion where the lengths of the
// values it prints change, not one for every count and cell.
//
// Only a plain form is read: text that never changes, and values that are
// each a parameter (%p1, %p2, with %i adding one to both) or a constant
// (%{n}, %'c'), moved by a constant (%+, %-), printed in decimal (%d, with
// a width and perhaps a 0 before it) or as one character (%c). A string
// that does more (conditions, other arithmetic or conversions, a third
// parameter) has no reading: its lengths are seen from its expansions.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace tarvesto {

/// One value that a string prints.
struct PrintedValue {
  /// 1 or 2 for the parameter the value follows; 0 for a constant.
  int parameter = 0;
  /// Added to the parameter (or the constant itself).
  long offset = 0;
  /// The least width of a decimal; unused for a character.
  int width = 0;
  bool character = false;

  friend bool operator==(const PrintedValue&, const PrintedValue&) = default;
};

/// The values the string prints, in order; nothing where its form is not
/// the plain one above. The string is one without padding.
std::optional<std::vector<PrintedValue>> printed_values(std::string_view format);

/// True when every value prints as long with the parameters (first,
/// second) as with (other_first, other_second): the expansions, whose
/// text around the values never changes, are then equally long.
bool same_lengths(const std::vector<PrintedValue>& values, long first, long second,
                  long other_first, long other_second);

}  // namespace tarvesto

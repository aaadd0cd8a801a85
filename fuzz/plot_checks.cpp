/*
 * Judges a plot command in two stages: the message due is worked out from the reference's reading
 * of the slot, and only where a page is due are its row 1 and its two lists read back from the
 * screen. Each list goes from text to numbers and then to a sign test around each number, the
 * roots against the polynomial and the turning points against its derivative. The page checks add
 * to one vector of faults, so a bad row 1 does not keep the lists from being judged.
 */
#include "plot_checks.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "reference_numbers.h"
#include "reference_polynomial.h"

namespace tarvesto::fuzz {

namespace {

using reference::Polynomial;

constexpr int first_list_row = 3;
constexpr int last_list_row = Screen::rows - 1;

// The empty test comes first because an empty polynomial has true degree -1 too; a stored degree
// of 3 with nothing but zeros is not empty and gives zero_plotted.
Message message_due(const Polynomial& polynomial) {
  if (reference::is_empty(polynomial)) {
    return Message::nothing_to_plot;
  }
  return reference::true_degree(polynomial) < 0 ? Message::zero_plotted : Message::plot_page;
}

struct Evaluated {
  long double value;
  long double bound;
};

/// Horner's rule with the textbook bound: gamma(2n) times the absolute
/// polynomial, doubled, and room for underflow.
Evaluated evaluate(const Polynomial& polynomial, long double x) {
  long double value = 0;
  long double absolute = 0;
  // The second sum runs on magnitudes, so the bound does not shrink when terms cancel: x^2 - 2 at
  // -1 gives value -1 but absolute 3.
  for (int power = polynomial.degree; power >= 0; --power) {
    value = value * x + polynomial.by_power[power];
    absolute = absolute * std::fabs(x) + std::fabs(polynomial.by_power[power]);
  }
  const long double unit = std::numeric_limits<long double>::epsilon() / 2;
  const long double steps = 2.0L * polynomial.degree + 2;
  const long double bound = 2 * steps * unit / (1 - steps * unit) * absolute +
                            std::numeric_limits<long double>::denorm_min() * (4 * steps);
  return {value, bound};
}

/// The numbers after a title on the page, up to the next title (or the
/// pause).
std::vector<long double> listed(const Screen& screen, const std::string& title,
                                const std::string& next) {
  std::string text;
  for (int row = first_list_row; row <= last_list_row; ++row) {
    text += screen_row(screen, row) + " ";
  }
  std::vector<long double> values;
  const std::size_t start = text.find(title);
  if (start == std::string::npos) {
    return values;
  }
  // If next is not found, end is npos and the length far exceeds the text, so substr takes all
  // that is left.
  const std::size_t end = next.empty() ? text.size() : text.find(next, start);
  std::istringstream words(text.substr(start + title.size(), end - start - title.size()));
  for (std::string word; words >> word;) {
    if (word.starts_with('(')) {
      break;  // the note of more beyond the largest number
    }
    // Read as a number, "none" would give 0 and be judged as a listed value.
    if (word != "none") {
      values.push_back(reference::read_number(word));
    }
  }
  return values;
}

bool confirmed(const Polynomial& polynomial, long double x) {
  // Rounding to 15 digits moves a number by about 5e-15 of itself at worst, just above a power of
  // ten, so 6e-15 reaches past the true root. The smallest denormal keeps the three points apart
  // at x = 0.
  const long double spread = std::fabs(x) * 6e-15L + std::numeric_limits<long double>::denorm_min();
  const Evaluated below = evaluate(polynomial, x - spread);
  const Evaluated at = evaluate(polynomial, x);
  const Evaluated above = evaluate(polynomial, x + spread);
  for (const Evaluated& e : {below, at, above}) {
    if (!std::isfinite(e.value) || !std::isfinite(e.bound) || std::fabs(e.value) <= e.bound) {
      return true;
    }
  }
  return (below.value < 0) != (above.value < 0);
}

void check_listed(const Polynomial& polynomial, const std::vector<long double>& values,
                  const std::string& what, std::vector<std::string>& faults) {
  if (static_cast<int>(values.size()) > std::max(polynomial.degree, 0)) {
    faults.push_back("the plot page lists " + std::to_string(values.size()) + " " + what +
                     " of a polynomial of degree " + std::to_string(polynomial.degree));
  }
  for (const long double x : values) {
    if (!confirmed(polynomial, x)) {
      faults.push_back("the plot page lists " + reference::number_text(x) + " among the " + what +
                       ", where the reference sees no sign change and no zero");
    }
  }
}

}  // namespace

std::vector<std::string> find_plot_faults(const PolynomialTable& before, int slot, Message shown,
                                          const Screen& screen) {
  const Polynomial named = reference::operand(before, slot);
  const Message due = message_due(named);
  if (shown != due) {
    return {"the plot of slot " + std::to_string(slot) + " shows the wrong page or message"};
  }
  if (due != Message::plot_page) {
    return {};
  }
  std::vector<std::string> faults;
  const std::string name = std::string(1, before.slot(slot).letter) + "(x) = ";
  if (!screen_row(screen, 1).starts_with(name)) {
    faults.push_back("the plot page's row 1 reads \"" + screen_row(screen, 1) + "\", not " + name +
                     "...");
  }
  // Leading zeros must not raise the number of values allowed: x^2 - 2 stored with degree 5 may
  // list two roots and, through the derivative, one turning point.
  Polynomial curve = named;
  curve.degree = std::max(reference::true_degree(named), 0);
  check_listed(curve, listed(screen, "Roots:", "Turning points:"), "roots", faults);
  check_listed(reference::derivative(curve).value, listed(screen, "Turning points:", ""),
               "turning points", faults);
  return faults;
}

}  // namespace tarvesto::fuzz

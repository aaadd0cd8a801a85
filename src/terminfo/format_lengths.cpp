#include "terminfo/format_lengths.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace tarvesto {

namespace {

constexpr std::size_t refused = std::string_view::npos;

/// The most digits of a constant read: far more than any count needs.
constexpr std::size_t most_constant_digits = 6;

/// A value on the string's stack: a parameter moved by an offset, or a
/// constant (parameter 0).
struct Pushed {
  int parameter = 0;
  long offset = 0;
};

/// What the string did so far. Its stack holds only what the string pushed
/// itself: a string that reaches below that (termcap's implicit
/// parameters) is refused.
struct Reading {
  std::vector<Pushed> stack;
  std::vector<PrintedValue> printed;
  bool incremented = false;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool pop(Reading& reading, Pushed& top) {
  if (reading.stack.empty()) {
    return false;
  }
  top = reading.stack.back();
  reading.stack.pop_back();
  return true;
}

std::size_t push_parameter(std::string_view format, std::size_t at, Reading& reading) {
  if (at >= format.size() || (format[at] != '1' && format[at] != '2')) {
    return refused;
  }
  // %i raised the parameters themselves: what is pushed after it is one more.
  reading.stack.push_back({format[at] - '0', reading.incremented ? 1 : 0});
  return at + 1;
}

std::size_t push_constant(std::string_view format, std::size_t at, Reading& reading) {
  std::size_t end = at;
  long value = 0;
  while (end < format.size() && is_digit(format[end]) && end - at < most_constant_digits) {
    value = value * 10 + (format[end] - '0');
    ++end;
  }
  if (end == at || end >= format.size() || format[end] != '}') {
    return refused;
  }
  reading.stack.push_back({0, value});
  return end + 1;
}

std::size_t push_character(std::string_view format, std::size_t at, Reading& reading) {
  if (at + 1 >= format.size() || format[at + 1] != '\'' ||
      static_cast<unsigned char>(format[at]) >= 0x80) {
    return refused;
  }
  reading.stack.push_back({0, format[at]});
  return at + 2;
}

/// %+ and %-: a value moved by a constant stays one parameter's.
bool combine(Reading& reading, char operation) {
  Pushed right;
  Pushed left;
  if (!pop(reading, right) || !pop(reading, left)) {
    return false;
  }
  if (right.parameter == 0) {
    left.offset += operation == '+' ? right.offset : -right.offset;
    reading.stack.push_back(left);
    return true;
  }
  if (operation == '+' && left.parameter == 0) {
    right.offset += left.offset;
    reading.stack.push_back(right);
    return true;
  }
  return false;
}

bool print(Reading& reading, int width, bool character) {
  Pushed value;
  if (!pop(reading, value)) {
    return false;
  }
  reading.printed.push_back({value.parameter, value.offset, width, character});
  return true;
}

/// %d with a width, perhaps after a 0 (which pads and widens alike).
std::size_t print_decimal(std::string_view format, std::size_t at, Reading& reading) {
  std::size_t end = at;
  int width = 0;
  while (end < format.size() && is_digit(format[end]) && end - at < most_constant_digits) {
    width = width * 10 + (format[end] - '0');
    ++end;
  }
  if (end >= format.size() || format[end] != 'd' || !print(reading, width, false)) {
    return refused;
  }
  return end + 1;
}

/// The directive whose code is at `at`, just past its %: the place after
/// it, or `refused`.
std::size_t read_directive(std::string_view format, std::size_t at, Reading& reading) {
  if (at >= format.size()) {
    return refused;
  }
  switch (format[at]) {
    case '%':
      return at + 1;
    case 'i':
      // Only once: whether a second one raises them again is not this
      // file's to guess.
      return std::exchange(reading.incremented, true) ? refused : at + 1;
    case 'p':
      return push_parameter(format, at + 1, reading);
    case '{':
      return push_constant(format, at + 1, reading);
    case '\'':
      return push_character(format, at + 1, reading);
    case '+':
    case '-':
      return combine(reading, format[at]) ? at + 1 : refused;
    case 'c':
      return print(reading, 0, true) ? at + 1 : refused;
    default:
      return print_decimal(format, at, reading);
  }
}

int decimal_length(long value, int width) {
  int length = value < 0 ? 2 : 1;
  for (long rest = value < 0 ? -value : value; rest >= 10; rest /= 10) {
    ++length;
  }
  return std::max(length, width);
}

int printed_length(const PrintedValue& value, long first, long second) {
  if (value.character) {
    return 1;  // tparm sends a NUL as 0x80: still one byte
  }
  const long parameter = value.parameter == 1 ? first : value.parameter == 2 ? second : 0;
  return decimal_length(parameter + value.offset, value.width);
}

}  // namespace

std::optional<std::vector<PrintedValue>> printed_values(std::string_view format) {
  Reading reading;
  std::size_t at = 0;
  while (at < format.size()) {
    const std::size_t percent = format.find('%', at);
    if (percent == std::string_view::npos) {
      break;
    }
    at = read_directive(format, percent + 1, reading);
    if (at == refused) {
      return std::nullopt;
    }
  }
  return std::move(reading.printed);
}

bool same_lengths(const std::vector<PrintedValue>& values, long first, long second,
                  long other_first, long other_second) {
  return std::all_of(values.begin(), values.end(), [&](const PrintedValue& value) {
    return printed_length(value, first, second) == printed_length(value, other_first, other_second);
  });
}

}  // namespace tarvesto

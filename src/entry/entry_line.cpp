#include "entry/entry_line.h"

#include <algorithm>

#include "console/console.h"

namespace tarvesto {

namespace {

bool ends_with(const std::string& text, char character) {
  return !text.empty() && text.back() == character;
}

bool contains(const std::string& text, char character) {
  return text.find(character) != std::string::npos;
}

}  // namespace

Blanking EntryLine::apply_key(char key) {
  // Rules are tried on a copy so that a key which would overflow the
  // capacity leaves no trace, whichever rule it took.
  EntryLine next = *this;
  Blanking blanking;
  if (!next.apply_rule(key, blanking) || next.line_.size() > capacity_) {
    return {};
  }
  *this = std::move(next);
  return blanking;
}

Blanking EntryLine::apply_paste(const Paste& paste) {
  if (paste.cut) {
    return {};
  }
  EntryLine next = *this;
  Blanking all;
  for (const char key : paste.text) {
    if (key == ' ' || key == '\t' || key == '\r' || key == '\n') {
      continue;
    }
    // Backspace and Enter are keys, not text: a paste never edits the line.
    Blanking blanking;
    if (key == keys::backspace || key == keys::enter || !next.apply_rule(key, blanking) ||
        next.line_.size() > capacity_) {
      return {};
    }
    if (blanking.count > 0) {
      const std::size_t end = std::max(all.first + all.count, blanking.first + blanking.count);
      all.first = all.count > 0 ? std::min(all.first, blanking.first) : blanking.first;
      all.count = end - all.first;
    }
  }
  *this = std::move(next);
  return all;
}

bool EntryLine::apply_rule(char key, Blanking& blanking) {
  if (key == '-' && field_.empty()) {
    append("-");
  } else if (key == '.' && !contains(field_, '.')) {
    append(field_.empty() ? "0." : ".");
  } else if (key == '0' && field_ != "0") {
    append("0");
  } else if (key >= '1' && key <= '9') {
    type_digit(key);
  } else if (key == ',' && static_cast<std::size_t>(std::ranges::count(line_, ',')) < max_commas) {
    blanking = close_field();
  } else if (key == keys::backspace && !line_.empty()) {
    blanking = delete_back();
  } else {
    return false;
  }
  return true;
}

void EntryLine::append(std::string_view text) {
  line_ += text;
  field_ += text;
}

void EntryLine::type_digit(char digit) {
  if (field_ == "0") {
    // A lone zero is only a placeholder: the digit takes its cell.
    line_.back() = digit;
    field_ = digit;
  } else {
    append(std::string(1, digit));
  }
}

Blanking EntryLine::close_field() {
  Blanking blanking;
  if (field_.empty()) {
    line_ += "0,";
  } else if (ends_with(field_, '.')) {
    line_.back() = ',';
  } else if (contains(field_, '.') && ends_with(field_, '0')) {
    blanking = strip_trailing_zeros();
    line_ += ',';
  } else {
    line_ += ',';
  }
  field_.clear();
  return blanking;
}

/// Drops the zeros after the point, and the point itself once nothing but
/// zeros followed it; the cell after the line and the cells of the dropped
/// characters are blanked.
Blanking EntryLine::strip_trailing_zeros() {
  const std::size_t old_length = line_.size();
  bool point_removed = false;
  while (!point_removed && (ends_with(field_, '0') || ends_with(field_, '.'))) {
    point_removed = field_.back() == '.';
    field_.pop_back();
    line_.pop_back();
  }
  return {line_.size(), old_length - line_.size() + 1};
}

Blanking EntryLine::delete_back() {
  if (field_.empty()) {
    // The line ends with the comma that closed the previous field, which
    // becomes the field being typed again.
    line_.pop_back();
    const std::size_t comma = line_.rfind(',');
    field_ = comma == std::string::npos ? line_ : line_.substr(comma + 1);
  } else {
    line_.pop_back();
    field_.pop_back();
  }
  return {line_.size(), 1};
}

}  // namespace tarvesto

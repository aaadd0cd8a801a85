#include "entry/entry_line.h"

#include <algorithm>

#include "console/console.h"
#include "console/pasted_text.h"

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

PasteOutcome EntryLine::apply_paste(const Paste& paste) {
  if (paste.cut) {
    return {{}, cut_paste_refusal(paste)};
  }
  EntryLine next = *this;
  Blanking all;
  // The paste's start counts as a separator: after a number on the line the
  // paste's first number is a number of its own.
  bool separated = true;
  for (const char key : paste.text) {
    if (is_paste_separator(key)) {
      separated = true;
      continue;
    }
    std::string refusal;
    if (separated && !next.field_.empty() && can_end_number(next.field_.back()) &&
        can_begin_number(key)) {
      refusal = next.take_pasted(',', all);
    }
    separated = false;
    if (refusal.empty()) {
      refusal = next.take_pasted(key, all);
    }
    if (!refusal.empty()) {
      return {{}, std::string(paste_refused) + refusal};
    }
  }
  *this = std::move(next);
  return {all, ""};
}

std::string EntryLine::take_pasted(char key, Blanking& all) {
  // Backspace and Enter are keys, not text: a paste never edits the line.
  if (!is_typeable(key)) {
    return character_name(key) + " is not part of a number";
  }
  Blanking blanking;
  if (!apply_rule(key, blanking)) {
    return refusal_of(key);
  }
  if (line_.size() > capacity_) {
    return "the line has no room for it";
  }
  if (blanking.count > 0) {
    const std::size_t end = std::max(all.first + all.count, blanking.first + blanking.count);
    all.first = all.count > 0 ? std::min(all.first, blanking.first) : blanking.first;
    all.count = end - all.first;
  }
  return "";
}

std::string EntryLine::refusal_of(char key) const {
  switch (key) {
    case '-':
      return "'-' stands only at the start of a number";
    case '.':
      return "a number holds one '.' at most";
    case '0':
      return "a number does not start with '00'";
    case ',':
      return "a polynomial has at most " + std::to_string(max_commas + 1) + " coefficients";
    default:
      return character_name(key) + " is not part of a number";
  }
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

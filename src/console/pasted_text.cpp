/*
 * Decides whether a paste can go into a prompt's answer, and words the refusal when it cannot.
 * paste_into_answer tests for a cut paste, an untypeable character, lack of room and two numbers,
 * in that order, and the first failure gives the reason. It builds the text to append but leaves
 * the appending to its caller.
 */
#include "console/pasted_text.h"

#include "console/keys.h"

namespace tarvesto {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

/// A reason, with the words that every refusal starts with.
std::string refusal(std::string_view reason) {
  return std::string(paste_refused) + std::string(reason);
}

}  // namespace

bool is_paste_separator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool can_end_number(char c) { return is_digit(c) || c == '.'; }

bool can_begin_number(char c) { return is_digit(c) || c == '-' || c == '+' || c == '.'; }

bool is_typeable(char c) {
  // Where char is signed, bytes from 0x80 up would be negative and fail the test below.
  const auto byte = static_cast<unsigned char>(c);
  return byte >= 0x20 && byte != 0x7F;
}

std::string character_name(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte == 0) {
    return "a character the screen cannot show";
  }
  if (c == keys::escape) {
    return "Esc";
  }
  if (!is_typeable(c)) {
    constexpr unsigned char control_to_letter = 0x40;
    // Flipping this bit turns 1 into 'A' and 127 into '?'.
    return std::string("Ctrl-") + static_cast<char>(byte ^ control_to_letter);
  }
  return std::string("'") + c + "'";
}

std::string cut_paste_refusal(const Paste& paste) {
  return refusal(paste.unended ? "its end never came" : "it is too long");
}

PastedAnswer paste_into_answer(const Paste& paste, std::string_view typed, std::size_t room) {
  if (paste.cut) {
    return {"", cut_paste_refusal(paste)};
  }
  PastedAnswer answer;
  for (const char c : paste.text) {
    if (!is_paste_separator(c) && !is_typeable(c)) {
      return {"", refusal("it holds " + character_name(c))};
    }
    if (!is_paste_separator(c)) {
      answer.typed.push_back(c);
    }
  }
  // Separators take no room: "12" and a line break need two places.
  if (answer.typed.size() > room) {
    return {"", refusal("the answer has no room for it")};
  }
  // The answer typed so far counts as what stands before the paste.
  char before = typed.empty() ? '\0' : typed.back();
  // Starts true so that "5" pasted after a typed "12" is refused; after "-" it passes, since no
  // number ends there.
  bool separated = true;
  for (const char c : paste.text) {
    if (is_paste_separator(c)) {
      separated = true;
      continue;
    }
    // "1-2" passes, "1 -2" does not.
    if (separated && can_end_number(before) && can_begin_number(c)) {
      return {"", refusal("an answer takes one number, and it would hold two")};
    }
    before = c;
    separated = false;
  }
  return answer;
}

}  // namespace tarvesto

#include "input/key_sequences.h"

#include "console/keys.h"

namespace tarvesto {

const std::vector<KeyCapability>& key_capabilities() {
  static const std::vector<KeyCapability> capabilities = {
      {"kf1", keys::function_key(1)},
      {"kf2", keys::function_key(2)},
      {"kf3", keys::function_key(3)},
      {"kf4", keys::function_key(4)},
      {"kf5", keys::function_key(5)},
      {"kf6", keys::function_key(6)},
      {"kf7", keys::function_key(7)},
      {"kf8", keys::function_key(8)},
      {"kf9", keys::function_key(9)},
      {"kf10", keys::function_key(10)},
      {"kf11", keys::function_key(11)},
      {"kf12", keys::function_key(12)},
      {"kcuu1", keys::extended(keys::scan::up)},
      {"kcud1", keys::extended(keys::scan::down)},
      {"kcub1", keys::extended(keys::scan::left)},
      {"kcuf1", keys::extended(keys::scan::right)},
      {"khome", keys::extended(keys::scan::home)},
      {"kend", keys::extended(keys::scan::end)},
      {"kpp", keys::extended(keys::scan::page_up)},
      {"knp", keys::extended(keys::scan::page_down)},
      {"kich1", keys::extended(keys::scan::insert)},
      {"kdch1", keys::extended(keys::scan::del)},
      {"kcbt", keys::extended(keys::scan::back_tab)},
      {"kent", "\r"},
      {"kbs", "\b"},
  };
  return capabilities;
}

namespace {

/// F1 to F4 three ways, F6 to F10 one way, and the application keypad.
constexpr std::size_t patterned_sequences = 3 * 4 + 5 + 17;

/// The arrows, Home, End and the editing keys, in the spellings of the
/// VT220, xterm and rxvt, and the odd function keys that share no pattern.
std::vector<KeySequence> cursor_and_editing_sequences() {
  std::vector<KeySequence> list = {
      {"\x1b[A", keys::extended(keys::scan::up)},
      {"\x1b[B", keys::extended(keys::scan::down)},
      {"\x1b[C", keys::extended(keys::scan::right)},
      {"\x1b[D", keys::extended(keys::scan::left)},
      {"\x1bOA", keys::extended(keys::scan::up)},
      {"\x1bOB", keys::extended(keys::scan::down)},
      {"\x1bOC", keys::extended(keys::scan::right)},
      {"\x1bOD", keys::extended(keys::scan::left)},
      {"\x1b[H", keys::extended(keys::scan::home)},
      {"\x1bOH", keys::extended(keys::scan::home)},
      {"\x1b[1~", keys::extended(keys::scan::home)},
      {"\x1b[7~", keys::extended(keys::scan::home)},
      {"\x1b[F", keys::extended(keys::scan::end)},
      {"\x1bOF", keys::extended(keys::scan::end)},
      {"\x1b[4~", keys::extended(keys::scan::end)},
      {"\x1b[8~", keys::extended(keys::scan::end)},
      {"\x1b[2~", keys::extended(keys::scan::insert)},
      {"\x1b[3~", keys::extended(keys::scan::del)},
      {"\x1b[5~", keys::extended(keys::scan::page_up)},
      {"\x1b[6~", keys::extended(keys::scan::page_down)},
      {"\x1b[Z", keys::extended(keys::scan::back_tab)},
      {"\x1bOM", "\r"},
      {"\x1b[[E", keys::function_key(5)},
      {"\x1b[15~", keys::function_key(5)},
      {"\x1b[23~", keys::function_key(11)},
      {"\x1b[24~", keys::function_key(12)},
  };
  // Grown once, to its whole size, instead of doubling as the rest comes.
  list.reserve(list.size() + patterned_sequences);
  return list;
}

/// F1 to F4 in the spellings of xterm, the Linux console and rxvt; F6 to
/// F10 as the VT220 numbers them.
void add_function_keys(std::vector<KeySequence>& list) {
  for (int key = 1; key <= 4; ++key) {
    const auto offset = static_cast<char>(key - 1);
    list.push_back(
        {std::string("\x1bO") + static_cast<char>('P' + offset), keys::function_key(key)});
    list.push_back(
        {std::string("\x1b[[") + static_cast<char>('A' + offset), keys::function_key(key)});
    list.push_back({"\x1b[" + std::to_string(10 + key) + "~", keys::function_key(key)});
  }
  for (int key = 6; key <= 10; ++key) {
    list.push_back({"\x1b[" + std::to_string(11 + key) + "~", keys::function_key(key)});
  }
}

/// The application keypad: its digits and signs are the characters.
void add_keypad(std::vector<KeySequence>& list) {
  const std::string keypad_finals = "pqrstuvwxylmnjkoX";
  const std::string keypad_keys = "0123456789,-.*+/=";
  for (std::size_t i = 0; i < keypad_keys.size(); ++i) {
    list.push_back({std::string("\x1bO") + keypad_finals[i], std::string(1, keypad_keys[i])});
  }
}

}  // namespace

const std::vector<KeySequence>& common_key_sequences() {
  static const std::vector<KeySequence> sequences = [] {
    std::vector<KeySequence> list = cursor_and_editing_sequences();
    add_function_keys(list);
    add_keypad(list);
    return list;
  }();
  return sequences;
}

}  // namespace tarvesto

// Keys as each common terminal type sends them, from its own terminfo entry,
// and the spellings that terminals send whatever their entry says.
//
// The slot prompt makes the keys visible: an extended key is echoed there
// as one blank cell, so a sequence that fell apart into loose characters
// would show as several cells or as glyphs.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e/program_wait.h"
#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "e2e/terminfo_keys.h"

namespace tarvesto::e2e {
namespace {

/// A sequence spelled out for failure messages.
std::string visible(const std::string& bytes) {
  std::string text;
  for (const char byte : bytes) {
    text += byte == '\x1b' ? std::string("ESC ") : std::string(1, byte);
  }
  return text;
}

class TerminalKeysTest : public ::testing::TestWithParam<std::string> {
 protected:
  [[nodiscard]] std::string key(const char* capability) const {
    return terminfo_string(GetParam(), capability);
  }

  /// The terminal's own sequences of the given capabilities that it has.
  [[nodiscard]] std::vector<std::string> keys(const std::vector<const char*>& capabilities) const {
    std::vector<std::string> listed;
    for (const char* capability : capabilities) {
      if (std::string sequence = key(capability); !sequence.empty()) {
        listed.push_back(sequence);
      }
    }
    return listed;
  }

  /// Types "1", the sequences and "2" at the slot prompt and checks that
  /// each sequence made exactly one blank cell; then Esc empties the line.
  void expect_one_key_each(PtySession& session, const std::vector<std::string>& sequences) {
    std::string typed = "1";
    std::string names;
    for (const std::string& sequence : sequences) {
      typed += sequence;
      names += visible(sequence) + " | ";
    }
    session.send(typed + "2");
    const std::string echo = "1" + std::string(sequences.size(), ' ') + "2";
    EXPECT_TRUE(wait_for_replace_prompt(session, echo)) << names << "\n" << session.screen_text();
    session.send("\x1b");
    EXPECT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  }
};

TEST_P(TerminalKeysTest, FunctionKeyOneOpensTheHelpInEverySpelling) {
  PtySession session({.term = GetParam()});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  for (const std::string& f1 :
       {key("kf1"), std::string("\x1bOP"), std::string("\x1b[[A"), std::string("\x1b[11~")}) {
    session.send(f1);
    ASSERT_TRUE(wait_for_help(session)) << visible(f1) << "\n" << session.screen_text();
    session.send("x");
    ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  }
}

TEST_P(TerminalKeysTest, EveryOtherSpecialKeyArrivesAsOneExtendedKey) {
  PtySession session({.term = GetParam()});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  expect_one_key_each(session, keys({"kcuu1", "kcud1", "kcuf1", "khome", "kend", "kpp", "knp",
                                     "kich1", "kdch1", "kcbt"}));
  expect_one_key_each(session, keys({"kf2", "kf3", "kf4", "kf5", "kf6", "kf7", "kf8", "kf9", "kf10",
                                     "kf11", "kf12"}));
  // Normal cursor mode and Home and End in both forms.
  expect_one_key_each(session,
                      {"\x1b[A", "\x1b[B", "\x1b[C", "\x1bOA", "\x1b[H", "\x1b[F", "\x1b[Z"});
}

TEST_P(TerminalKeysTest, KeysWithShiftOrCtrlHeldArriveAsNothing) {
  PtySession session({.term = GetParam()});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=");
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();
  // No terminfo entry lists them, and the program has no use for them.
  session.send("1\x1b[1;5A\x1b[1;2D\x1b[15;5~\x1b[1;2P\x1bO2P\x1b[23$2");
  EXPECT_TRUE(wait_for_replace_prompt(session, "12")) << session.screen_text();
}

TEST_P(TerminalKeysTest, BackspaceLeftEscAndBothEntersEditAndEndTheLine) {
  PtySession session({.term = GetParam()});
  ASSERT_TRUE(wait_for_main_screen(session)) << session.screen_text();
  session.send("=12345");
  ASSERT_TRUE(wait_for_replace_prompt(session, "12345")) << session.screen_text();
  // Left arrow, ^H, ^? and the entry's own Backspace each take one back.
  session.send(key("kcub1") + "\b" + "\x7f" + key("kbs"));
  ASSERT_TRUE(wait_for_replace_prompt(session, "1")) << session.screen_text();

  // A lone Esc is held until the terminal answers the status request that
  // it brings; the answer decides it, with no timer left running.
  session.hold_answers();
  const long before_esc = bytes_read(session.pid());
  const std::size_t output_before_esc = session.output().size();
  session.send("\x1b");
  ASSERT_TRUE(session.wait_until([&] {
    const bool asked =
        session.output().find(status_request, output_before_esc) != std::string::npos;
    const std::optional<PollWait> wait = poll_wait(session.pid());
    return bytes_read(session.pid()) > before_esc && asked && wait && wait->timeout;
  })) << "the Esc was not held";
  EXPECT_EQ(session.row(16), std::string(replace_prompt) + "1");
  const long before_answer = bytes_read(session.pid());
  const auto answer = static_cast<long>(session.release_answers());
  ASSERT_GT(answer, 0);
  std::optional<PollWait> after_answer;
  ASSERT_TRUE(session.wait_until([&] {
    const bool answer_read = bytes_read(session.pid()) >= before_answer + answer;
    after_answer = poll_wait(session.pid());
    return answer_read && after_answer;
  }));
  EXPECT_FALSE(after_answer->timeout) << "the answer left the Esc held";
  ASSERT_TRUE(wait_for_replace_prompt(session)) << session.screen_text();

  session.send("2\r");
  ASSERT_TRUE(wait_for_coefficient_entry(session)) << session.screen_text();
  const std::string keypad_enter = key("kent").empty() ? "\x1bOM" : key("kent");
  session.send("5" + keypad_enter);
  ASSERT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(session.row(3), " 1. f(x) = 5");
}

INSTANTIATE_TEST_SUITE_P(Terminals, TerminalKeysTest,
                         ::testing::Values("xterm", "xterm-256color", "screen", "screen-256color",
                                           "tmux-256color", "linux", "vt100", "vt220"),
                         [](const ::testing::TestParamInfo<std::string>& test_case) {
                           std::string name = test_case.param;
                           for (char& character : name) {
                             character = character == '-' ? '_' : character;
                           }
                           return name;
                         });

}  // namespace
}  // namespace tarvesto::e2e

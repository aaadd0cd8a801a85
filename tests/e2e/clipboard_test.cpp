// The copy command on real terminals: the list goes to the clipboard in
// one OSC 52 string where the entry says how, and nowhere else.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "e2e/pty_session.h"
#include "e2e/screens.h"
#include "support/test_folder.h"

namespace tarvesto::e2e {
namespace {

constexpr std::string_view osc_52_start = "\x1b]52;c;";
constexpr std::string_view copied = "Copied to the clipboard";
constexpr std::string_view not_copied =
    "This terminal takes no clipboard text: select the text above to copy it";

/// The payloads of every OSC 52 string in the output, as sent (base64).
std::vector<std::string> osc_52_payloads(const std::string& output) {
  std::vector<std::string> payloads;
  for (std::size_t at = output.find(osc_52_start); at != std::string::npos;
       at = output.find(osc_52_start, at + 1)) {
    const std::size_t start = at + osc_52_start.size();
    const std::size_t end = output.find_first_of("\a\x1b", start);
    payloads.push_back(output.substr(start, end == std::string::npos ? end : end - start));
  }
  return payloads;
}

/// Any OSC 52 at all, whatever its selection.
bool sends_any_osc_52(const std::string& output) {
  return output.find("\x1b]52;") != std::string::npos;
}

/// RFC 4648 base64, decoded here without the program's encoder; a
/// character outside the alphabet gives "<bad base64>".
std::string base64_decoded(std::string_view text) {
  constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') {
      break;
    }
    const std::size_t value = alphabet.find(c);
    if (value == std::string_view::npos) {
      return "<bad base64>";
    }
    bits = (bits << 6U) | static_cast<unsigned>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> static_cast<unsigned>(count)) & 0xFFU));
    }
  }
  return bytes;
}

/// Types f(x) = x^3 - 2x^2 + 3.5 and copies it; true once the copy's
/// pause stands with the message given.
bool copy_typed_polynomial(PtySession& session, std::string_view message) {
  session.send("=1\r1,-2,0,3.5\r");
  if (!wait_for_main_screen(session, "= + - * / ")) {
    return false;
  }
  session.send("c1\r");
  return session.wait_for_row(23, "Press any key") && session.row(22) == message;
}

TEST(ClipboardTest, AnEntryWithMsGetsTheListInOneOsc52) {
  PtySession session({.term = "xterm-256color"});
  ASSERT_TRUE(copy_typed_polynomial(session, copied)) << session.screen_text();
  EXPECT_EQ(session.row(20), "1,-2,0,3.5");
  EXPECT_EQ(session.row(21), "x^3 - 2*x^2 + 3.5");
  const std::vector<std::string> payloads = osc_52_payloads(session.output());
  ASSERT_EQ(payloads.size(), 1U);
  EXPECT_EQ(base64_decoded(payloads[0]), "1,-2,0,3.5");
  // Never a question: a "?" in place of the text would ask for the clipboard.
  EXPECT_EQ(session.output().find("\x1b]52;c;?"), std::string::npos);
  session.send("x");
  EXPECT_TRUE(wait_for_main_screen(session, "= + - * / ")) << session.screen_text();
  EXPECT_EQ(osc_52_payloads(session.output()).size(), 1U);
  // What the clipboard got pastes back into the editor as the same polynomial.
  session.send("=2\r\x1b[200~" + base64_decoded(payloads[0]) + "\x1b[201~\r");
  EXPECT_TRUE(session.wait_for_row(4, " 2. g(x) = x^3 - 2x^2 + 3.5")) << session.screen_text();
}

class NoClipboardTest : public ::testing::TestWithParam<const char*> {};

TEST_P(NoClipboardTest, SendsNoOsc52AndSaysTheTextCanBeSelected) {
  PtySession session({.term = GetParam()});
  ASSERT_TRUE(copy_typed_polynomial(session, not_copied)) << session.screen_text();
  EXPECT_EQ(session.row(20), "1,-2,0,3.5");
  EXPECT_FALSE(sends_any_osc_52(session.output()));
}

INSTANTIATE_TEST_SUITE_P(EntriesWithoutMs, NoClipboardTest,
                         ::testing::Values("screen", "linux", "vt220"),
                         [](const ::testing::TestParamInfo<const char*>& param_info) {
                           return std::string(param_info.param);
                         });

TEST(ClipboardTest, TheLongestListFitsUnderOneKibibyte) {
  // Nine coefficients of the longest spelling: a sign, 21 digits, a point
  // and a four-digit exponent.
  const std::string longest = "-1.18007404805306429784e-4912";
  std::string list = longest;
  for (int more = 1; more < 9; ++more) {
    list += "," + longest;
  }
  const std::string file = testing::test_folder() + "longest-list.txt";
  std::ofstream(file) << "f " << list << "\n";
  PtySession session({.command = {TARVESTO_PROGRAM, file}});
  ASSERT_TRUE(session.wait_for_row(15, commands_row("= + - * / "))) << session.screen_text();
  session.send("c1\r");
  ASSERT_TRUE(session.wait_for_row(25, "Press any key")) << session.screen_text();
  EXPECT_EQ(session.row(13), "The coefficients at full precision:");
  EXPECT_EQ(session.row(24), copied);
  const std::vector<std::string> payloads = osc_52_payloads(session.output());
  ASSERT_EQ(payloads.size(), 1U);
  EXPECT_EQ(base64_decoded(payloads[0]), list);
  EXPECT_LT(osc_52_start.size() + payloads[0].size() + 1, 1024U);
}

}  // namespace
}  // namespace tarvesto::e2e

/*
 * Builds the session options, types keys and checks frames for the benchmarks, and condenses their
 * timings into text. A key counts as done once the emulator shows the expected frame, so a failed
 * wait throws instead of yielding a figure.
 */
#include "program_driver.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "figure_table.h"
#include "frame_check.h"
#include "recorded_frames.h"

namespace tarvesto::bench {

double milliseconds_between(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

harness::SessionOptions tarvesto_options(const Programs& programs, bool synchronized) {
  harness::SessionOptions options;
  options.command = {programs.tarvesto};
  if (synchronized) {
    options.rewrite_answers = [](std::string answers) {
      // In a mode report, 0 means the mode is not recognized and 2 means recognized but currently
      // reset; answers without this report pass unchanged.
      constexpr std::string_view unknown = "\x1b[?2026;0$y";
      if (const std::size_t at = answers.find(unknown); at != std::string::npos) {
        answers.replace(at, unknown.size(), "\x1b[?2026;2$y");
      }
      return answers;
    };
  }
  return options;
}

void wait_for_frame(harness::PtySession& session, const Screen& frame, const std::string& what) {
  const ShownFrame shown(frame);
  if (!session.wait_until([&] { return shown.on(session.emulator()); })) {
    // The message carries the screen's text, to compare with the expected frame.
    throw std::runtime_error("the terminal never showed " + what + ":\n" + session.screen_text());
  }
}

void type_and_wait(harness::PtySession& session, const std::string& key, const Screen& frame) {
  session.send(terminal_bytes(key));
  wait_for_frame(session, frame, "the frame after a key");
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  // Needs at least one value. For 4, 1, 3, 2 the sorted middle pair is 2 and 3, giving 2.5.
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string median_and_range(const std::vector<double>& values, int digits) {
  const auto [least, most] = std::minmax_element(values.begin(), values.end());
  return fixed(median(values), digits) + " (" + fixed(*least, digits) + "-" + fixed(*most, digits) +
         ")";
}

}  // namespace tarvesto::bench

// tarvesto-replay: runs the calculator on key presses read from standard
// input and prints the final screen in the golden format.
//
// Each input byte is one key press, except a byte 0, which together with the
// byte after it forms one extended key (0, then the scan code).
#include <iostream>
#include <iterator>
#include <string>

#include "app/session.h"
#include "console/screen_text.h"

int main() {
  std::ios::sync_with_stdio(false);
  const std::string keys{std::istreambuf_iterator<char>(std::cin),
                         std::istreambuf_iterator<char>()};
  std::cout << tarvesto::screen_text(tarvesto::replay_session(keys).screen);
  return std::cout.good() ? 0 : 1;
}

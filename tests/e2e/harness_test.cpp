// The harness itself: keys typed at once far beyond what the terminal's
// buffers hold, to a program that writes back all it reads.
#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_session.h"

namespace tarvesto::e2e {
namespace {

TEST(HarnessTest, TypesAMegabyteIntoAProgramThatEchoesItWithoutEitherSideBlocking) {
  // cat writes back each byte it reads; once its output is full it stops
  // reading, so the keys go in only while the output is being read.
  PtySession session({.command = {"/bin/sh", "-c", "stty raw -echo && printf ready && exec cat"}});
  ASSERT_TRUE(session.wait_for_text("ready"));
  const std::size_t before = session.output().size();
  std::string line(1023, 'k');
  line += '.';
  std::string keys;
  while (keys.size() < std::size_t{1024} * 1024) {
    keys += line;
  }
  session.send(keys);
  EXPECT_TRUE(session.wait_until([&] { return session.output().size() - before >= keys.size(); }))
      << session.output().size() - before << " of " << keys.size() << " bytes came back";
}

}  // namespace
}  // namespace tarvesto::e2e

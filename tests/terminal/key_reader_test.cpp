// The key reader between two pipes standing for the terminal: whatever
// pieces its reads cut the bytes into, a long paste arrives whole and keys
// held unfinished when a paste begins come out before it.
#include "terminal/key_reader.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace tarvesto {
namespace {

/// A pipe whose ends close with it; its ends block, as a terminal's do.
struct Pipe {
  std::array<int, 2> ends{-1, -1};
  Pipe() { EXPECT_EQ(pipe2(ends.data(), O_CLOEXEC), 0); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    close(ends[0]);
    close(ends[1]);
  }
  void write_all(const std::string& bytes) const {
    ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
};

/// The keys as text, a paste as "paste:" and its text.
std::vector<std::string> read_inputs(KeyReader& reader, std::size_t wanted) {
  std::vector<std::string> inputs;
  // Every read takes at least a byte of what is queued: a bounded loop.
  for (int read = 0; read < 100000 && inputs.size() < wanted; ++read) {
    reader.read_available();
    while (const std::optional<KeyboardInput> input = reader.take_key()) {
      const Key* key = std::get_if<Key>(&*input);
      inputs.push_back(key != nullptr ? key->text() : "paste:" + std::get<Paste>(*input).text);
    }
  }
  return inputs;
}

TEST(KeyReaderTest, APasteOfSixtyThousandBytesArrivesWhole) {
  Pipe terminal_input;
  Pipe terminal_output;
  KeyReader reader(terminal_input.ends[0], terminal_output.ends[1],
                   KeyInput(common_key_sequences(), true, true));
  std::string text;
  for (int n = 0; text.size() < 60000; ++n) {
    text += std::to_string(n) + (n % 9 == 0 ? "\r" : ",");
  }
  terminal_input.write_all("\x1b[200~" + text + "\x1b[201~x");
  EXPECT_EQ(read_inputs(reader, 2), (std::vector<std::string>{"paste:" + text, "x"}));
}

TEST(KeyReaderTest, KeysHeldUnfinishedWhenAPasteBeginsComeOutBeforeIt) {
  Pipe terminal_input;
  Pipe terminal_output;
  KeyReader reader(terminal_input.ends[0], terminal_output.ends[1],
                   KeyInput(common_key_sequences(), true, true));
  // Esc [ 1 ; in one read, held while the terminal is asked for its
  // status; the paste comes before the answer.
  terminal_input.write_all("\x1b[1;");
  EXPECT_TRUE(read_inputs(reader, 1).empty());
  terminal_input.write_all("\x1b[200~" + std::string(5000, '2') + "\x1b[201~\x1b[0n");
  EXPECT_EQ(read_inputs(reader, 3),
            (std::vector<std::string>{"1", ";", "paste:" + std::string(5000, '2')}));
}

TEST(KeyReaderTest, AReadThatFindsNothingLeftDoesNotWait) {
  // Bytes that poll found may be gone by the read: a shell took them while
  // the program was stopped. The read must come back at once, so that the
  // program goes on to see its SIGCONT, not wait for the next key.
  Pipe terminal_input;
  Pipe terminal_output;
  KeyReader reader(terminal_input.ends[0], terminal_output.ends[1],
                   KeyInput(common_key_sequences(), true, true));
  std::thread later_key([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    terminal_input.write_all("z");
  });
  reader.read_available();
  const bool waited = reader.take_key().has_value();
  later_key.join();
  EXPECT_FALSE(waited) << "the read waited for a key typed after it";
}

}  // namespace
}  // namespace tarvesto

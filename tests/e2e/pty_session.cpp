/*
 * Runs a program on the slave side of a pseudo-terminal and plays its terminal on the master side.
 * Bytes that the program writes go to a raw log and to libvterm, whose screen answers the
 * questions about rows, cells and cursor. No thread reads in the background: output moves only in
 * pump, which the waiting calls repeat, so the screen is as recent as the last pump. The slave
 * stays open here as well, which lets the terminal's modes be read after the program has ended.
 */
#include "e2e/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vterm.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "console/code_page.h"

namespace tarvesto::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// libvterm calls this when a terminal property changes; user is the pointer given with the
// callbacks, the session's properties_.
int note_property(VTermProp property, VTermValue* value, void* user) {
  auto* properties = static_cast<EmulatorProperties*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) {
    properties->cursor_visible = value->boolean != 0;
  } else if (property == VTERM_PROP_ALTSCREEN) {
    properties->alternate_screen = value->boolean != 0;
  }
  return 1;
}

// The pointers lead into the given strings, which must outlive them unchanged; the null at the end
// is what execve needs to find the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  pointers.reserve(strings.size() + 1);
  for (std::string& text : strings) {
    pointers.push_back(text.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

/// In the child, between fork and exec: the slave becomes the controlling
/// terminal and the standard streams. Only async-signal-safe calls here.
[[noreturn]] void become_program(int slave, char** argv, char** envp,
                                 const std::vector<int>& ignored_signals) {
  // Only a session leader without a controlling terminal can acquire one, so setsid comes before
  // TIOCSCTTY.
  setsid();
  ioctl(slave, TIOCSCTTY, 0);
  dup2(slave, STDIN_FILENO);
  dup2(slave, STDOUT_FILENO);
  dup2(slave, STDERR_FILENO);
  if (slave > STDERR_FILENO) {
    close(slave);
  }
  const rlimit no_core{0, 0};  // SIGQUIT must not leave core files behind
  setrlimit(RLIMIT_CORE, &no_core);
  // A blocked-signal mask survives exec, so one inherited from the test process would keep signals
  // from the program. Ignored signals survive it too, which is how the ones set below reach the
  // program.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  for (const int signal_number : ignored_signals) {
    sigaction(signal_number, &ignore, nullptr);
  }
  execve(argv[0], argv, envp);
  // Reached only if execve failed; _exit leaves the stream buffers copied from the parent
  // unflushed.
  _exit(127);
}

}  // namespace

PtySession::PtySession(const SessionOptions& options)
    : rows_(options.rows), columns_(options.columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error("openpty failed");
  }
  // The program must not inherit a master descriptor, or closing ours would not hang up the
  // terminal. The copies that dup2 makes of the slave do not carry the flag and stay open across
  // exec.
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  // Taken before the program starts, so these are the modes it finds.
  tcgetattr(slave_, &initial_modes_);

  terminal_ = vterm_new(rows_, columns_);
  vterm_set_utf8(terminal_, options.locale.find("UTF-8") != std::string::npos ||
                                options.locale.find("utf8") != std::string::npos);
  screen_ = vterm_obtain_screen(terminal_);
  vterm_screen_enable_altscreen(screen_, 1);
  // libvterm keeps the pointer to this table rather than a copy, hence the static lifetime.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks table{};
    table.settermprop = note_property;
    return table;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, &properties_);
  vterm_screen_reset(screen_, 1);

  start(options);
}

PtySession::~PtySession() {
  // A known status means that the process was already collected and its pid may belong to another
  // one, so it is neither killed nor waited for.
  if (pid_ > 0 && !status_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) {
    close(master_);
  }
  close(slave_);
  vterm_free(terminal_);
}

void PtySession::start(const SessionOptions& options) {
  std::vector<std::string> arguments = options.command;
  if (arguments.empty()) {
    arguments.emplace_back(TARVESTO_PROGRAM);
  }
  // This is the whole environment of the program; nothing is passed on from the test's own.
  std::vector<std::string> variables = {"TERM=" + options.term, "LC_ALL=" + options.locale,
                                        "PATH=/usr/bin:/bin"};
  // Both lists are built before the fork because allocating memory in the child is not
  // async-signal-safe.
  std::vector<char*> argv = c_strings(arguments);
  std::vector<char*> envp = c_strings(variables);
  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error("fork failed");
  }
  if (pid_ == 0) {
    become_program(slave_, argv.data(), envp.data(), options.ignored_signals);
  }
}

void PtySession::send(std::string_view bytes) const {
  while (!bytes.empty()) {
    const ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written <= 0) {
      throw std::runtime_error("cannot write to the pseudo-terminal");
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void PtySession::pump(std::chrono::milliseconds wait) {
  // After hang_up there is nothing to read; sleeping for the wait keeps the loops that call pump
  // from spinning.
  if (master_ < 0) {
    std::this_thread::sleep_for(wait);
    return;
  }
  pollfd watched{master_, POLLIN, 0};
  if (poll(&watched, 1, static_cast<int>(wait.count())) <= 0 || (watched.revents & POLLIN) == 0) {
    return;
  }
  // One call reads at most 8192 bytes, so a larger burst takes several pumps.
  std::array<char, 8192> buffer{};
  const ssize_t count = read(master_, buffer.data(), buffer.size());
  if (count > 0) {
    output_.append(buffer.data(), static_cast<std::size_t>(count));
    vterm_input_write(terminal_, buffer.data(), static_cast<std::size_t>(count));
    answer_terminal_queries();
  }
}

// An answer longer than the buffer goes out in pieces: 600 bytes are sent as 256, 256 and 88.
void PtySession::answer_terminal_queries() {
  std::array<char, 256> answer{};
  for (std::size_t count = 0;
       (count = vterm_output_read(terminal_, answer.data(), answer.size())) > 0;) {
    send(std::string_view(answer.data(), count));
  }
}

// The condition is tested before the first pump, so one that already holds returns at once, even
// with a deadline of zero. It is tested again after each pump, before the time is looked at.
bool PtySession::wait_until(const std::function<bool()>& condition,
                            std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (!condition()) {
    if (Clock::now() >= end) {
      return false;
    }
    pump(std::chrono::milliseconds(10));
  }
  return true;
}

bool PtySession::wait_for_row(int row, std::string_view text) {
  return wait_until([&] { return this->row(row) == text; });
}

bool PtySession::wait_for_text(std::string_view text) {
  return wait_until([&] { return screen_text().find(text) != std::string::npos; });
}

char32_t PtySession::cell(int row, int column) const {
  VTermScreenCell cell{};
  // Rows and columns count from 1 in this class and from 0 in libvterm.
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  // A cell never written holds 0 and reads as a blank; of a cell with combining characters only
  // the first code point is returned.
  return cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
}

std::string PtySession::row(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    append_utf8(text, cell(row, column));
  }
  // Trailing blanks are cut, so expected rows are written without them. In a blank row the search
  // gives npos, and adding 1 wraps to 0, which erases everything.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string PtySession::screen_text() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    text += this->row(row) + '\n';
  }
  return text;
}

int PtySession::cursor_row() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.row + 1;
}

int PtySession::cursor_column() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
  return position.col + 1;
}

// The emulator is resized before the kernel is told, so what the program redraws on SIGWINCH meets
// a screen of the new size.
void PtySession::resize(int rows, int columns) {
  rows_ = rows;
  columns_ = columns;
  vterm_set_size(terminal_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtySession::hang_up() {
  // Closing the only master descriptor hangs up the program's terminal; the -1 tells pump and the
  // destructor that it is gone, and a later send throws.
  close(master_);
  master_ = -1;
}

void PtySession::send_signal(int signal_number) const { kill(pid_, signal_number); }

termios PtySession::current_modes() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

std::optional<int> PtySession::wait_for_exit(std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  // A status once collected is kept, because waitpid can deliver it only once; later calls return
  // the stored one.
  while (!status_) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = status;
      break;
    }
    if (Clock::now() >= end) {
      break;
    }
    pump(std::chrono::milliseconds(5));
  }
  // What the program wrote just before it ended belongs to the screen too.
  for (int i = 0; i < 20 && master_ >= 0; ++i) {
    pump(std::chrono::milliseconds(5));
  }
  return status_;
}

long PtySession::cpu_ticks() const {
  std::ifstream file("/proc/" + std::to_string(pid_) + "/stat");
  // The command name may itself hold blanks and parentheses, so the fields are counted from the
  // last ')'. In "7 (a b) S 1" the rest begins at "S", field 3.
  std::string stat((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The fields after the command name: state is the 3rd, utime the 14th.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  long user = 0;
  long system = 0;
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) {
      user = std::stol(field);
    } else if (number == 15) {
      system = std::stol(field);
    }
  }
  return user + system;
}

bool ended_by_signal(int status, int signal_number) {
  return WIFSIGNALED(status) && WTERMSIG(status) == signal_number;
}

bool exited_with(int status, int code) { return WIFEXITED(status) && WEXITSTATUS(status) == code; }

// The members are compared one by one because padding bytes in the structure could differ between
// equal modes.
bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

}  // namespace tarvesto::e2e

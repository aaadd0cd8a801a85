// Why a table file cannot be used: the message that the program prints
// after its name, the file's name and any outside text in it escaped, and
// the exit status that goes with it.
#pragma once

#include <stdexcept>
#include <string>

namespace tarvesto {

/// The exit status when another tarvesto holds the file.
inline constexpr int exit_file_in_use = 1;
/// The exit status of a file that cannot be opened, read or understood.
inline constexpr int exit_bad_file = 2;

class TableFileError : public std::runtime_error {
 public:
  TableFileError(const std::string& message, int exit_status)
      : std::runtime_error(message), exit_status_(exit_status) {}

  /// The status the program exits with.
  [[nodiscard]] int exit_status() const { return exit_status_; }

 private:
  int exit_status_;
};

}  // namespace tarvesto

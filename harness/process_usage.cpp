#include "harness/process_usage.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarvesto::harness {

namespace {

std::string read_whole(const std::string& path) {
  std::ifstream file(path);
  if (!file) {
    throw std::runtime_error("cannot read " + path);
  }
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// The fields of stat from the third on. The command name (field 2)
/// stands in parentheses and may hold blanks, so counting starts after it.
std::vector<std::string> stat_fields(const std::string& stat) {
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  return {std::istream_iterator<std::string>(fields), std::istream_iterator<std::string>()};
}

/// utime plus stime, fields 14 and 15 of stat.
long ticks_from_stat(const std::vector<std::string>& values) {
  constexpr std::size_t user = 14 - 3;
  constexpr std::size_t system = 15 - 3;
  return std::stol(values.at(user)) + std::stol(values.at(system));
}

/// The number after "name:" in a status file; 0 when the line is missing.
long status_value(const std::string& status, std::string_view name) {
  const std::size_t at = status.find("\n" + std::string(name) + ":");
  return at == std::string::npos ? 0 : std::stol(status.substr(at + name.size() + 2));
}

}  // namespace

ProcessUsage read_process_usage(pid_t pid) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/";
  const std::string status = read_whole(folder + "status");
  ProcessUsage usage;
  const std::vector<std::string> stat = stat_fields(read_whole(folder + "stat"));
  usage.cpu_ticks = ticks_from_stat(stat);
  constexpr std::size_t minor_faults = 10 - 3;
  usage.minor_faults = std::stol(stat.at(minor_faults));
  usage.cpu_time = std::chrono::nanoseconds(std::stoll(read_whole(folder + "schedstat")));
  usage.voluntary_switches = status_value(status, "voluntary_ctxt_switches");
  usage.involuntary_switches = status_value(status, "nonvoluntary_ctxt_switches");
  usage.peak_resident_kib = status_value(status, "VmHWM");
  const std::string io = read_whole(folder + "io");
  usage.write_calls = status_value(io, "syscw");
  usage.read_calls = status_value(io, "syscr");
  return usage;
}

}  // namespace tarvesto::harness

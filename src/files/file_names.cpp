#include "files/file_names.h"

#include <array>
#include <cstdint>

namespace tarvesto {

namespace {

constexpr std::string_view new_file_mark = ".tarvesto-";
constexpr std::string_view outside_mark = ".outside-";
/// The most digits of a pid or a number in a name.
constexpr std::size_t number_room = 19;
constexpr std::size_t hash_room = 17;  // "~" and 16 digits

/// FNV-1a: enough to tell apart names that begin alike.
std::uint64_t name_hash(std::string_view name) {
  constexpr std::uint64_t offset_basis = 14695981039346656037ULL;
  constexpr std::uint64_t prime = 1099511628211ULL;
  std::uint64_t hash = offset_basis;
  for (const char character : name) {
    hash = (hash ^ static_cast<unsigned char>(character)) * prime;
  }
  return hash;
}

/// The name, or its start and its hash where it leaves fewer than room
/// bytes of the limit for the rest.
std::string fitted(std::string_view name, std::size_t limit, std::size_t room) {
  if (name.size() + room <= limit) {
    return std::string(name);
  }
  constexpr std::string_view hex = "0123456789abcdef";
  std::string mark = "~";
  for (std::uint64_t hash = name_hash(name), digit = 0; digit < 16; ++digit, hash >>= 4U) {
    mark += hex[hash & 0xfU];
  }
  const std::size_t kept = limit > room + hash_room ? limit - room - hash_room : 0;
  return std::string(name.substr(0, kept)) + mark;
}

bool all_digits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

SplitPath split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return {"", path};
  }
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string new_file_prefix(std::string_view name, std::size_t limit) {
  // The dot, the mark, the pid, a dash and the number.
  const std::size_t room = 1 + new_file_mark.size() + number_room + 1 + number_room;
  return "." + fitted(name, limit, room) + std::string(new_file_mark);
}

std::string new_file_name(const std::string& prefix, long pid, long number) {
  return prefix + std::to_string(pid) + "-" + std::to_string(number);
}

bool is_new_file_name(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) {
    return false;
  }
  name.remove_prefix(prefix.size());
  const std::size_t dash = name.find('-');
  return dash != std::string_view::npos && all_digits(name.substr(0, dash)) &&
         all_digits(name.substr(dash + 1));
}

std::string outside_version_name(std::string_view name, std::size_t limit, long number) {
  const std::size_t room = outside_mark.size() + number_room;
  return fitted(name, limit, room) + std::string(outside_mark) + std::to_string(number);
}

}  // namespace tarvesto

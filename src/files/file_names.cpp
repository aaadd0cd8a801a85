#include "files/file_names.h"

#include <charconv>
#include <vector>

namespace tarvesto {

namespace {

constexpr std::string_view new_file_mark = ".tarvesto-";
constexpr std::string_view outside_mark = ".outside-";
/// The most digits of a pid or a number in a name.
constexpr std::size_t number_room = 19;
constexpr std::size_t hash_room = 17;  // "~" and 16 digits
constexpr std::size_t hash_digits = 16;

/// FNV-1a: enough to tell apart names that begin alike, or a file's bytes
/// from the few other bytes it might hold.
std::uint64_t fnv_hash(std::string_view text) {
  constexpr std::uint64_t offset_basis = 14695981039346656037ULL;
  constexpr std::uint64_t prime = 1099511628211ULL;
  std::uint64_t hash = offset_basis;
  for (const char character : text) {
    hash = (hash ^ static_cast<unsigned char>(character)) * prime;
  }
  return hash;
}

std::string hex(std::uint64_t value) {
  constexpr std::string_view digits = "0123456789abcdef";
  std::string text(hash_digits, '0');
  for (std::size_t place = hash_digits; place > 0; --place, value >>= 4U) {
    text[place - 1] = digits[value & 0xfU];
  }
  return text;
}

std::optional<std::uint64_t> from_hex(std::string_view text) {
  std::uint64_t value = 0;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.size() != hash_digits || read.ec != std::errc() ||
      read.ptr != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

/// The name, or its start and its hash where it leaves fewer than room
/// bytes of the limit for the rest.
std::string fitted(std::string_view name, std::size_t limit, std::size_t room) {
  if (name.size() + room <= limit) {
    return std::string(name);
  }
  const std::string mark = "~" + hex(fnv_hash(name));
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
  // The dot, the mark, the pid, the number and the two hashes, each of the
  // last four after a dash.
  const std::size_t room =
      1 + new_file_mark.size() + number_room + 1 + number_room + 2 * (1 + hash_digits);
  return "." + fitted(name, limit, room) + std::string(new_file_mark);
}

std::uint64_t bytes_hash(std::string_view bytes) { return fnv_hash(bytes); }

std::string new_file_name(const std::string& prefix, long pid, long number) {
  return prefix + std::to_string(pid) + "-" + std::to_string(number);
}

std::string whole_file_name(const std::string& new_file, const NewFileHashes& hashes) {
  return new_file + "-" + hex(hashes.new_bytes) + "-" + hex(hashes.old_bytes);
}

namespace {

/// The fields after the prefix, split at the dashes; empty when the name
/// does not start with the prefix.
std::vector<std::string_view> fields_after(std::string_view name, std::string_view prefix) {
  std::vector<std::string_view> fields;
  if (!name.starts_with(prefix)) {
    return fields;
  }
  name.remove_prefix(prefix.size());
  for (std::size_t dash = name.find('-'); dash != std::string_view::npos; dash = name.find('-')) {
    fields.push_back(name.substr(0, dash));
    name.remove_prefix(dash + 1);
  }
  fields.push_back(name);
  return fields;
}

}  // namespace

bool is_new_file_name(std::string_view name, std::string_view prefix) {
  const std::vector<std::string_view> fields = fields_after(name, prefix);
  return (fields.size() == 2 || (fields.size() == 4 && new_file_hashes(name, prefix))) &&
         all_digits(fields[0]) && all_digits(fields[1]);
}

std::optional<NewFileHashes> new_file_hashes(std::string_view name, std::string_view prefix) {
  const std::vector<std::string_view> fields = fields_after(name, prefix);
  if (fields.size() != 4) {
    return std::nullopt;
  }
  const std::optional<std::uint64_t> new_bytes = from_hex(fields[2]);
  const std::optional<std::uint64_t> old_bytes = from_hex(fields[3]);
  if (!new_bytes || !old_bytes) {
    return std::nullopt;
  }
  return NewFileHashes{*new_bytes, *old_bytes};
}

std::string outside_version_name(std::string_view name, std::size_t limit, long number) {
  const std::size_t room = outside_mark.size() + number_room;
  return fitted(name, limit, room) + std::string(outside_mark) + std::to_string(number);
}

}  // namespace tarvesto

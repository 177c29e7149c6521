#include "platform/file_names.h"

#include <algorithm>
#include <cstdint>

#include "platform/failure.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

bool IsUsablePart(std::string_view part, std::size_t maxLength) {
  if (part.empty() || part.size() > maxLength) return false;
  return std::all_of(part.begin(), part.end(), IsUsableNameCharacter);
}

}  // namespace

bool IsUsableNameCharacter(char cp437) {
  auto c = static_cast<std::uint8_t>(cp437);
  return c >= 32 && c != 127 && c != '/' && c != '.';
}

bool IsUsableFileName(std::string_view name) {
  std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return false;
  return IsUsablePart(name.substr(0, dot), 8) && IsUsablePart(name.substr(dot + 1), 3);
}

std::string DiskNameFor(const std::string& name) {
  if (!IsUsableFileName(name)) Fail(failure::kBadFileName);
  return Cp437ToUtf8(name);
}

std::optional<std::string> TypableName(const char* utf8) {
  std::string name = Utf8ToCp437(utf8);
  if (Cp437ToUtf8(name) != utf8) return std::nullopt;
  return name;
}

}  // namespace vocamira

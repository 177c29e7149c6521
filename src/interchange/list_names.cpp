#include "interchange/list_names.h"

#include <algorithm>

#include "interchange/text_conversion.h"
#include "listformat/word_list.h"
#include "platform/file_system.h"

namespace vocamira {

bool IsUsableListName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxNameLength &&
         std::all_of(name.begin(), name.end(), IsUsableNameCharacter);
}

SplitName SplitExtension(std::string_view name) {
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {std::string(name), ""};
  return {std::string(name.substr(0, dot)), std::string(name.substr(dot))};
}

namespace {

std::string_view LastPart(std::string_view path) {
  std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string ExtensionOfPath(std::string_view path) {
  return SplitExtension(LastPart(path)).extension;
}

std::string UsableStem(std::string_view path) {
  path = LastPart(path);
  std::string stem = NameCharactersInCp437(SplitExtension(path).stem);
  std::erase_if(stem, [](char c) { return !IsUsableNameCharacter(c); });
  if (stem.size() > kMaxNameLength) stem.resize(kMaxNameLength);
  return stem;
}

std::vector<std::string> ListNames(std::string_view stem, std::string_view extension,
                                   std::size_t count) {
  if (count == 1) return {std::string(stem) + std::string(extension)};
  std::size_t digits = std::to_string(count).size();
  std::string shortened(stem.substr(0, kMaxNameLength > digits ? kMaxNameLength - digits : 0));
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= count; ++i)
    names.push_back(shortened + std::to_string(i) + std::string(extension));
  return names;
}

std::vector<std::size_t> ListSizes(std::size_t pairs) {
  std::vector<std::size_t> sizes;
  const auto capacity = static_cast<std::size_t>(kListCapacity);
  while (pairs > capacity) {
    sizes.push_back(capacity);
    pairs -= capacity;
  }
  sizes.push_back(pairs);
  return sizes;
}

}  // namespace vocamira

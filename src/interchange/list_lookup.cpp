#include "interchange/list_lookup.h"

#include <cerrno>

#include "interchange/list_names.h"
#include "interchange/text_conversion.h"
#include "platform/failure.h"

namespace vocamira {
namespace {

struct FailureWords {
  int code;
  std::string_view text;
};

constexpr FailureWords kFailureWords[] = {
    {failure::kFileNotFound, "no such list"},
    {failure::kBadFileName, "the program cannot use a file of this name"},
    {failure::kPathNotFound, "the current folder is gone"},
    {failure::kFileExists, "a file of this name exists"},
    {failure::kDiskFull, "the disk is full"},
    {failure::kPermissionDenied, "the disk or the file is write-protected"},
    {failure::kDiskNotReady, "the disk is not ready (an input or output error)"},
};

}  // namespace

std::string_view ListExtensions() {
  return ".frn, .grm, .ita or .spn";
}

std::optional<ListArgument> ParseListArgument(std::string_view argument, std::string& problem) {
  auto name = NameToCp437(argument);
  SplitName parts = SplitExtension(name.value_or(""));
  ListArgument list{parts.stem, LanguageByExtension(parts.extension), parts.extension};
  if (!name || !IsUsableListName(list.stem)) {
    problem = "\"" + std::string(argument) + "\" is no list name: a list name has 1 to " +
              std::to_string(kMaxNameLength) + " letters, digits or signs before " +
              std::string(ListExtensions());
    return std::nullopt;
  }
  if (!list.extension.empty() && list.language == nullptr) {
    problem = "\"" + std::string(argument) + "\" is no list name: the extension must be " +
              std::string(ListExtensions());
    return std::nullopt;
  }
  return list;
}

std::vector<std::string> ListNamesFor(FileSystem& files, const ListArgument& list) {
  if (list.language != nullptr) return {list.stem + list.extension};
  std::vector<std::string> names;
  for (const ListLanguage& language : ListLanguages()) {
    std::string name = list.stem + std::string(language.extension);
    if (files.Exists(name)) names.push_back(name);
  }
  return names;
}

std::string FailureText(const Failure& failure) {
  struct ReasonWords {
    int error;
    std::string_view text;
  };
  static constexpr ReasonWords kReasons[] = {
      {EFBIG, "the file would pass the file-size limit (ulimit -f)"},
      {EDQUOT, "the disk quota is used up"},
      {EROFS, "the disk is read-only"},
  };
  for (const ReasonWords& reason : kReasons) {
    if (reason.error == failure.error) return std::string(reason.text);
  }
  return FailureText(failure.code);
}

std::string FailureText(int code) {
  for (const FailureWords& words : kFailureWords) {
    if (words.code == code) return std::string(words.text);
  }
  return "failure " + std::to_string(code);
}

}  // namespace vocamira

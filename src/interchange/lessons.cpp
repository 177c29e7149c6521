#include "interchange/lessons.h"

#include <algorithm>

#include "interchange/languages.h"
#include "interchange/list_names.h"
#include "interchange/text_conversion.h"
#include "platform/file_system.h"
#include "text/cp437.h"

namespace vocamira {
namespace {

constexpr std::string_view kPartSeparator = "::";

std::vector<std::string_view> Parts(std::string_view lesson) {
  std::vector<std::string_view> parts;
  for (std::size_t end; (end = lesson.find(kPartSeparator)) != std::string_view::npos;) {
    parts.push_back(lesson.substr(0, end));
    lesson.remove_prefix(end + kPartSeparator.size());
  }
  parts.push_back(lesson);
  return parts;
}

void TrimBlanks(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.erase(text.find_last_not_of(' ') + 1);
}

}  // namespace

std::vector<std::string> LessonNames(const SourceTable& table) {
  std::vector<std::string> names;
  std::set<std::string> seen;
  for (const SourceRow& row : table.rows) {
    if (!row.lesson.empty() && seen.insert(row.lesson).second) names.push_back(row.lesson);
  }
  return names;
}

bool IsLesson(std::string_view lesson, std::string_view wanted) {
  std::string folded = FoldedName(wanted);
  // A row of no lesson is in none, and a name that folds to nothing names
  // none.
  if (lesson.empty() || folded.empty()) return false;
  std::vector<std::string_view> parts = Parts(lesson);
  if (FoldedName(parts.back()) == folded) return true;
  std::size_t length = 0;
  for (std::string_view part : parts) {
    length = static_cast<std::size_t>(part.data() + part.size() - lesson.data());
    if (FoldedName(lesson.substr(0, length)) == folded) return true;
  }
  return false;
}

std::string LessonStem(std::string_view lesson) {
  std::string stem = NameCharactersInCp437(Parts(lesson).back());
  std::erase_if(stem, [](char c) { return !IsUsableNameCharacter(c); });
  TrimBlanks(stem);
  if (stem.size() > kMaxNameLength) std::erase(stem, ' ');
  if (stem.size() > kMaxNameLength) {
    std::size_t digits = stem.size() - (stem.find_last_not_of("0123456789") + 1);
    digits = std::min(digits, kMaxNameLength - 1);
    stem = stem.substr(0, kMaxNameLength - digits) + stem.substr(stem.size() - digits);
  }
  TrimBlanks(stem);
  return stem.empty() ? std::string("lesson") : stem;
}

std::vector<std::string> DistinctListNames(std::string_view stem, std::string_view extension,
                                           std::size_t count, std::set<std::string>& taken) {
  for (std::size_t k = 1;; ++k) {
    std::string suffix = k == 1 ? "" : "~" + std::to_string(k);
    std::string candidate(stem.substr(0, kMaxNameLength - suffix.size()));
    std::vector<std::string> names = ListNames(candidate + suffix, extension, count);
    bool free = std::none_of(names.begin(), names.end(), [&taken](const std::string& name) {
      return taken.contains(FoldCase(name));
    });
    if (!free) continue;
    for (const std::string& name : names) taken.insert(FoldCase(name));
    return names;
  }
}

}  // namespace vocamira

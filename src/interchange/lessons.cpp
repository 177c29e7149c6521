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

std::string_view LastPart(std::string_view lesson) {
  std::size_t last = lesson.rfind(kPartSeparator);
  return last == std::string_view::npos ? lesson : lesson.substr(last + kPartSeparator.size());
}

void TrimBlanks(std::string& text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  text.erase(text.find_last_not_of(' ') + 1);
}

// The start of a text, cut at a character's boundary: enough of a lesson's
// name for a list name, without converting a huge cell whole.
std::string_view Start(std::string_view text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) --bytes;
  return text.substr(0, bytes);
}

constexpr std::size_t kStemSource = 64;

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
  if (FoldedName(LastPart(lesson)) == folded) return true;
  // The leading parts, as long as they can fold to a name at all.
  for (std::size_t end = 0; end <= kLongestFoldedName; end += kPartSeparator.size()) {
    end = lesson.find(kPartSeparator, end);
    std::string_view leading = lesson.substr(0, end);
    if (leading.size() > kLongestFoldedName) break;
    if (FoldedName(leading) == folded) return true;
    if (end == std::string_view::npos) break;
  }
  return false;
}

std::string LessonStem(std::string_view lesson) {
  std::string stem = NameCharactersInCp437(Start(LastPart(lesson), kStemSource));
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

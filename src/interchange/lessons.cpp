#include "interchange/lessons.h"

#include <algorithm>
#include <map>
#include <utility>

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

// Calls `level` with each lesson that holds `lesson`, outermost first, to
// kDeepestLesson levels, and with `lesson` itself.
template <typename Level>
void ForEachLevel(std::string_view lesson, Level level) {
  std::size_t end = 0;
  for (int depth = 1; depth < kDeepestLesson; ++depth) {
    end = lesson.find(kPartSeparator, end);
    if (end == std::string_view::npos) break;
    level(lesson.substr(0, end));
    end += kPartSeparator.size();
  }
  level(lesson);
}

enum class Naming { None, Own, Whole };

Naming NamingOf(std::string_view lesson, const std::string& folded) {
  if (FoldedName(lesson) == folded) return Naming::Whole;
  if (FoldedName(LastPart(lesson)) == folded) return Naming::Own;
  return Naming::None;
}

// A lesson as one whatever its spelling: its folded whole name, or, where
// that is too long to fold, the name as it is.
using LessonKey = std::pair<std::string, std::string>;
LessonKey KeyOf(std::string_view lesson) {
  std::string folded = FoldedName(lesson);
  return folded.empty() ? LessonKey{"", std::string(lesson)} : LessonKey{folded, ""};
}

struct FoundLesson {
  std::string name;  // as first met
  std::set<std::string> spellings;
  bool whole = false;  // named by its whole name, not only by its own
};

// The lessons that `folded` names, by whole or own name, in the order they
// are first met; `byKey` indexes them.
struct FoundLessons {
  std::vector<FoundLesson> lessons;
  std::map<LessonKey, std::size_t> byKey;
};

FoundLessons Find(const std::vector<std::string>& lessons, const std::string& folded) {
  FoundLessons found;
  for (const std::string& lesson : lessons) {
    ForEachLevel(lesson, [&](std::string_view level) {
      Naming naming = NamingOf(level, folded);
      if (naming == Naming::None) return;
      auto [at, added] = found.byKey.emplace(KeyOf(level), found.lessons.size());
      if (added) found.lessons.push_back({std::string(level), {}, false});
      FoundLesson& lessonFound = found.lessons[at->second];
      lessonFound.spellings.emplace(level);
      lessonFound.whole = lessonFound.whole || naming == Naming::Whole;
    });
  }
  return found;
}

// Whether a lesson found lies inside another one found.
bool InsideAnother(const FoundLesson& lesson, const FoundLessons& found) {
  bool inside = false;
  for (const std::string& spelling : lesson.spellings) {
    ForEachLevel(spelling, [&](std::string_view level) {
      inside = inside || (level.size() < spelling.size() && found.byKey.contains(KeyOf(level)));
    });
  }
  return inside;
}

// The lessons named: the one of that whole name, else those of that own
// name inside no other.
std::vector<FoundLesson> Named(FoundLessons found) {
  bool whole = std::any_of(found.lessons.begin(), found.lessons.end(),
                           [](const FoundLesson& lesson) { return lesson.whole; });
  std::vector<FoundLesson> named;
  for (FoundLesson& lesson : found.lessons) {
    if (whole ? lesson.whole : !InsideAnother(lesson, found)) named.push_back(std::move(lesson));
  }
  return named;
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

LessonChoice ChooseLesson(const std::vector<std::string>& lessons, std::string_view wanted) {
  LessonChoice choice;
  std::string folded = FoldedName(wanted);
  // A name that folds to nothing names none.
  if (folded.empty()) return choice;
  std::vector<FoundLesson> named = Named(Find(lessons, folded));
  for (const FoundLesson& lesson : named) choice.named.push_back(lesson.name);
  if (named.size() != 1) return choice;
  for (const std::string& lesson : lessons) {
    ForEachLevel(lesson, [&](std::string_view level) {
      if (named.front().spellings.contains(std::string(level))) choice.taken.insert(lesson);
    });
  }
  return choice;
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

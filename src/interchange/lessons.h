#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/source_table.h"

namespace vocamira {

// The lessons of an import: the groups a file puts its rows in (KVTML
// lessons, a flash-card deck, a table's lesson column), each named by its
// parts joined with "::" ("Unit 1::Food").

// The lessons of the rows, each once, in the order they first appear.
std::vector<std::string> LessonNames(const SourceTable& table);

// What --lesson finds among the rows' lessons (LessonNames). A lesson is one
// of them or a lesson that holds some, a leading part of one ("2008" and
// "2008::Madrid" of "2008::Madrid::p1"), to kDeepestLesson levels, as the
// KVTML reader keeps them (a lesson deeper holds none of its own).
// `wanted` names a lesson by its whole name or by its own name (its last
// part), compared by FoldedName (without regard to case, accents, blanks,
// "_" and "-"); the spellings of one folded whole name are one lesson.
struct LessonChoice {
  // The lessons named, each by its whole name as the rows first write it:
  // the one of that whole name; where there is none, every lesson of that
  // own name that is not inside another of them (it comes with that one),
  // in the order they first appear. Empty when none is named.
  std::vector<std::string> named;
  // With one lesson named, the rows' lessons in it: that lesson and those
  // inside it. Empty otherwise.
  std::set<std::string> taken;
};
inline constexpr int kDeepestLesson = 16;
LessonChoice ChooseLesson(const std::vector<std::string>& lessons, std::string_view wanted);

// The stem of a list named after a lesson: its last part made into a list
// name (the characters a name cannot hold left out), blanks squeezed out
// when it is longer than 8, then shortened to 8 keeping a trailing number
// ("Lektion 12" -> "Lektio12"). "lesson" when nothing is left.
std::string LessonStem(std::string_view lesson);

// Names them lists apart: the names of `count` lists (ListNames) of `stem`
// or, when one of them is in `taken` (FoldCase), of the stem shortened and
// ended in "~2", "~3", ... (as short names were told apart of old); the
// names chosen are added to `taken`.
std::vector<std::string> DistinctListNames(std::string_view stem, std::string_view extension,
                                           std::size_t count, std::set<std::string>& taken);

}  // namespace vocamira

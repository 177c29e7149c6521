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

// Whether `lesson` is the one `wanted` names: its whole name, its last part
// or a leading part (a lesson with the lessons inside it), compared by
// FoldedName (without regard to case, accents, blanks, "_" and "-").
bool IsLesson(std::string_view lesson, std::string_view wanted);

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

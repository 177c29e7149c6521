#pragma once

// The rule of what is due, by the memory model (history/memory_model.h): a
// pair is due in a direction when the due time its last answer there gave it
// has come, and due when it is due in either direction. The least
// retrievable (the lowest probability of recall now, in its weaker
// direction) are the most urgent.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "history/reading.h"

namespace vocamira::history {

// When the pair falls due: the earlier due time of the directions it was
// asked in; nothing for a pair never asked.
std::optional<std::int64_t> DueTime(const PairHistory& pair);
bool IsDue(const PairHistory& pair, std::int64_t now);
// The probability of recall at `now` in the weaker of the directions it was
// asked in; 1 for a pair never asked.
double RecallNow(const PairHistory& pair, std::int64_t now);

struct DueChoice {
  // Due at `now`, the least retrievable first (then the longest due), each
  // English and foreign text once, at most the limit.
  std::vector<PairHistory> pairs;
  std::size_t due = 0;  // how many were due, before the limit
  // When the first of the others falls due.
  std::optional<std::int64_t> next;
};
DueChoice ChooseDue(std::span<const PairHistory> pairs, std::int64_t now, std::size_t limit);

// The due pairs of one language: `language`, or where it is empty the one
// with the most pairs due at `now` (the first, in the order of `languages`,
// among equals). `next` is taken over the pairs of that language, or of
// every language when none is due and none was named (`language` then stays
// empty).
struct LanguageDue {
  std::string language;
  DueChoice choice;
};
LanguageDue ChooseDueOfLanguage(std::span<const PairHistory> pairs, std::string language,
                                std::int64_t now, std::size_t limit,
                                std::span<const std::string_view> languages);

}  // namespace vocamira::history

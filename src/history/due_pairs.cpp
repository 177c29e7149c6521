#include "history/due_pairs.h"

#include <algorithm>
#include <set>
#include <utility>

namespace vocamira::history {

std::optional<std::int64_t> DueTime(const PairHistory& pair) {
  std::optional<std::int64_t> due;
  for (const WayTally& way : pair.tally.ways) {
    if (way.memory && (!due || way.memory->due < *due)) due = way.memory->due;
  }
  return due;
}

bool IsDue(const PairHistory& pair, std::int64_t now) {
  std::optional<std::int64_t> due = DueTime(pair);
  return due && *due <= now;
}

double RecallNow(const PairHistory& pair, std::int64_t now) {
  double recall = 1;
  for (const WayTally& way : pair.tally.ways) {
    if (way.memory) recall = std::min(recall, Retrievability(*way.memory, now));
  }
  return recall;
}

DueChoice ChooseDue(std::span<const PairHistory> pairs, std::int64_t now, std::size_t limit) {
  struct Candidate {
    const PairHistory* pair;
    double recall;
    std::int64_t due;
  };
  std::vector<Candidate> due;
  DueChoice choice;
  for (const PairHistory& pair : pairs) {
    std::optional<std::int64_t> when = DueTime(pair);
    if (!when) continue;
    if (*when > now) {
      if (!choice.next || *when < *choice.next) choice.next = *when;
      continue;
    }
    due.push_back({&pair, RecallNow(pair, now), *when});
  }
  std::stable_sort(due.begin(), due.end(), [](const Candidate& a, const Candidate& b) {
    if (a.recall != b.recall) return a.recall < b.recall;
    return a.due < b.due;
  });
  // A pair in two lists is taken once, from the list where it is weaker.
  std::set<std::pair<std::string, std::string>> seen;
  for (const Candidate& candidate : due) {
    if (!seen.insert({candidate.pair->english, candidate.pair->foreign}).second) continue;
    ++choice.due;
    if (choice.pairs.size() < limit) choice.pairs.push_back(*candidate.pair);
  }
  return choice;
}

namespace {

std::vector<PairHistory> OfLanguage(std::span<const PairHistory> pairs, std::string_view language) {
  std::vector<PairHistory> mine;
  for (const PairHistory& pair : pairs) {
    if (pair.language == language) mine.push_back(pair);
  }
  return mine;
}

}  // namespace

LanguageDue ChooseDueOfLanguage(std::span<const PairHistory> pairs, std::string language,
                                std::int64_t now, std::size_t limit,
                                std::span<const std::string_view> languages) {
  if (language.empty()) {
    std::size_t mostDue = 0;
    for (std::string_view candidate : languages) {
      std::size_t due = ChooseDue(OfLanguage(pairs, candidate), now, 0).due;
      if (due > mostDue) {
        language = candidate;
        mostDue = due;
      }
    }
  }
  if (language.empty()) return {"", ChooseDue(pairs, now, limit)};
  return {language, ChooseDue(OfLanguage(pairs, language), now, limit)};
}

}  // namespace vocamira::history

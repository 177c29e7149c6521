#pragma once

// What the history tells of the lists of one folder, read from the summary
// rows the store keeps (history/summaries.h), never from every answer: the
// lists, their tests, their pairs with their memory state, their days.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "history/store.h"
#include "history/summaries.h"

namespace vocamira::history {

struct ListHistory {
  std::int64_t id = 0;
  std::string folder;
  std::string name;  // NAME.EXT as first recorded, UTF-8
  std::string language;
  ListTally tally;
  int best = 0;  // the best score of its tests (reviews aside); 0 without one
};

// The lists of `folder` (an absolute path) that have a history, in the
// order of their names without regard to case.
std::vector<ListHistory> ReadLists(Store& store, const std::string& folder);

// The lists that `named` names among `lists`: NAME.EXT, or NAME for every
// language, without regard to case; in the order of the names, each once.
// A name that names none goes into `unknown`.
std::vector<ListHistory> NamedLists(const std::vector<ListHistory>& lists,
                                    const std::vector<std::string>& named,
                                    std::vector<std::string>& unknown);

struct TestRecord {
  std::string folder;
  std::string list;
  std::string language;
  bool review = false;
  bool practice = false;
  int pairs = 0;  // as TestFacts has it; 0: not known
  TestTally tally;

  int score() const { return ScorePercent(tally.right, tally.answers); }
  // The questions it had to ask: of a review, those it gathered; of a test,
  // its pairs in each direction it was taken in. 0: not known.
  int questions() const;
  // Left before its last question was answered.
  bool leftEarly() const { return questions() > tally.answers; }
};

// The last `limit` tests and reviews of the list, in the order taken.
std::vector<TestRecord> ReadRecentTests(Store& store, const ListHistory& list, std::size_t limit);
// Every test and review of the lists, in the order taken.
std::vector<TestRecord> ReadTests(Store& store, const std::vector<ListHistory>& lists);

struct PairHistory {
  std::string folder;
  std::string list;
  std::string language;
  std::string english;
  std::string foreign;
  PairTally tally;

  const WayTally& way(Way w) const { return tally.ways[static_cast<std::size_t>(w)]; }
  int totalAsked() const { return way(kToForeign).asked + way(kToEnglish).asked; }
  int totalMissed() const { return way(kToForeign).missed + way(kToEnglish).missed; }
  // The later miss of the two directions; 0: never missed.
  std::int64_t lastMissed() const;
};

// The pairs of the lists, list by list, each list's in the order first
// asked.
std::vector<PairHistory> ReadPairs(Store& store, const std::vector<ListHistory>& lists);

// The tallies of each day that has answers: of every list of `folder`, or,
// with `lists` given, of those lists together.
std::map<std::int64_t, DayTally> ReadDays(Store& store, const std::string& folder,
                                          const std::vector<ListHistory>* lists);

}  // namespace vocamira::history

#pragma once

// The figures that grow with the user's folder and files: `check` over
// folders of 2,000 and 4,000 lists, start-up and the F1 listing in a folder
// of 50,000 lists beside the sample folder, and the CSV and KVTML imports
// beside Python scripts (bench/import_csv.py, bench/import_kvtml.py) that
// write the same lists. The inputs are made here, in `work`.

#include <filesystem>
#include <string>
#include <vector>

#include "pty_session.h"

namespace vocamira::bench {

// One row of the table of goals: the figure, its baseline from the same run,
// the ratio and the goal.
struct GoalRow {
  std::string what;
  std::string now;
  std::string baseline;
  std::string ratio;
  std::string goal;
  std::string note;  // the medians, for timings
};

struct ScaleSetup {
  std::filesystem::path vocamira;
  std::filesystem::path work;
  std::filesystem::path sampleFolder;  // the sample lists
  std::filesystem::path scripts;       // where import_csv.py and import_kvtml.py are
  std::string valgrind;                // empty: no instruction counts
  PtyOptions program;                  // how the program is run on the pty
};

std::vector<GoalRow> ScaleRows(const ScaleSetup& setup);

void PrintGoalRows(const std::vector<GoalRow>& rows);

}  // namespace vocamira::bench

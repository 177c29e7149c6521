// The cost of recording one judged answer in the history: one transaction on
// a real SQLite file in WAL mode, synced to the disk, as the trainer does it
// before each verdict.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "history/recorder.h"

namespace vocamira {
namespace {

// A store in a fresh folder of the current directory (the bench's build
// folder, so on a real disk, not a tmpfs).
class StoreFolder {
 public:
  StoreFolder() {
    std::string pattern = (std::filesystem::current_path() / "history-bench-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~StoreFolder() { std::filesystem::remove_all(path_); }
  std::string file() const { return (path_ / "history.sqlite3").string(); }

 private:
  std::filesystem::path path_;
};

void RecordAnswer(benchmark::State& state) {
  StoreFolder folder;
  history::Recorder recorder({folder.file(), false}, "/lists");
  history::TestFacts test;
  test.list = "food.frn";
  test.language = "French";
  history::AnswerFacts answer;
  answer.toForeign = true;
  answer.english = "the house";
  answer.foreign = "la maison";
  answer.given = "la maison";
  answer.right = true;
  // The first answer opens the store; it is not what every answer costs.
  recorder.Record(test, answer, true);
  for (auto _ : state) recorder.Record(test, answer, false);
  if (!recorder.ClosingNote().empty()) state.SkipWithError(recorder.ClosingNote().c_str());
}
BENCHMARK(RecordAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first answer of a run: the store opened (made the first time).
void OpenAndRecordFirstAnswer(benchmark::State& state) {
  StoreFolder folder;
  history::TestFacts test;
  test.list = "food.frn";
  test.language = "French";
  history::AnswerFacts answer;
  answer.english = "the house";
  answer.foreign = "la maison";
  for (auto _ : state) {
    history::Recorder recorder({folder.file(), false}, "/lists");
    recorder.Record(test, answer, true);
  }
}
BENCHMARK(OpenAndRecordFirstAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace vocamira

// The history: the cost of recording one judged answer (one transaction on a
// real SQLite file in WAL mode, synced to the disk, as the trainer does it
// before each verdict), and the reports of `vocamira history` on a store of
// a million answers and of two million.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "commands/history_command.h"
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
  StoreFolder(const StoreFolder&) = delete;
  StoreFolder& operator=(const StoreFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file() const { return (path_ / "history.sqlite3").string(); }

 private:
  std::filesystem::path path_;
};

history::TestFacts FoodTest() {
  history::TestFacts test;
  test.list = "food.frn";
  test.language = "French";
  test.pairs = 20;
  return test;
}

history::AnswerFacts HouseAnswer() {
  history::AnswerFacts answer;
  answer.toForeign = true;
  answer.english = "the house";
  answer.foreign = "la maison";
  answer.given = "la maison";
  answer.right = true;
  return answer;
}

void RecordAnswer(benchmark::State& state) {
  StoreFolder folder;
  history::Recorder recorder({folder.file(), false}, "/lists");
  history::TestFacts test = FoodTest();
  history::AnswerFacts answer = HouseAnswer();
  // The first answer opens the store; it is not what every answer costs.
  recorder.Record(test, answer, true);
  for (auto _ : state) recorder.Record(test, answer, false);
  if (!recorder.ClosingNote().empty()) state.SkipWithError(recorder.ClosingNote().c_str());
}
BENCHMARK(RecordAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The first answer of a run: the store opened (made the first time).
void OpenAndRecordFirstAnswer(benchmark::State& state) {
  StoreFolder folder;
  history::TestFacts test = FoodTest();
  history::AnswerFacts answer = HouseAnswer();
  for (auto _ : state) {
    history::Recorder recorder({folder.file(), false}, "/lists");
    recorder.Record(test, answer, true);
  }
}
BENCHMARK(OpenAndRecordFirstAnswer)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The large store: 200 French lists of 50 pairs in a folder, and a history
// of them as a learner makes it, a test of 20 answers at a time (both
// directions, 85% right), spread over one year for a million answers and
// over two for two million. It is made as version 2 was (the answers and
// their tests alone, in one transaction, which recording a million answers
// one by one with a sync each would take an hour to do) and stepped up to
// the current version as the program steps a learner's store up: the
// summaries are the replay of its answers.
constexpr int kLists = 200;
constexpr int kPairsPerList = 50;
constexpr int kAnswersPerTest = 20;
constexpr std::int64_t kDay = 86400;

void Exec(sqlite3* db, const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error != nullptr ? error : "?";
    sqlite3_free(error);
    throw std::runtime_error(message);
  }
}

std::string ListName(int list) {
  return "list" + std::to_string(list) + ".frn";
}

void WriteLists(const std::filesystem::path& folder) {
  for (int list = 0; list < kLists; ++list) {
    std::ofstream out(folder / ListName(list), std::ios::binary);
    for (int pair = 0; pair < kPairsPerList; ++pair)
      out << "word" << pair << ",mot" << list << "-" << pair << ",";
  }
}

void WriteVersion2Store(const std::string& path, const std::string& folder, long answers,
                        std::int64_t now) {
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  Exec(db,
       "CREATE TABLE tests(id INTEGER PRIMARY KEY, started INTEGER NOT NULL, folder TEXT NOT "
       "NULL, list TEXT NOT NULL, language TEXT NOT NULL, review INTEGER NOT NULL);"
       "CREATE TABLE answers(id INTEGER PRIMARY KEY, test INTEGER NOT NULL, answered INTEGER "
       "NOT NULL, multiple_choice INTEGER NOT NULL, exact INTEGER NOT NULL, to_foreign INTEGER "
       "NOT NULL, english TEXT NOT NULL, foreign_text TEXT NOT NULL, given TEXT NOT NULL, "
       "correct INTEGER NOT NULL);"
       "CREATE INDEX answers_by_test ON answers(test);"
       "CREATE INDEX tests_by_list ON tests(folder, list);"
       "PRAGMA user_version = 2; BEGIN;");
  sqlite3_stmt* test = nullptr;
  sqlite3_stmt* answer = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO tests VALUES(?, ?, ?, ?, 'French', 0)", -1, &test, nullptr);
  sqlite3_prepare_v2(db, "INSERT INTO answers VALUES(NULL, ?, ?, 0, 1, ?, ?, ?, ?, ?)", -1, &answer,
                     nullptr);
  long tests = answers / kAnswersPerTest;
  std::int64_t span = kDay * 365 * answers / 1000000;
  std::uint32_t random = 12345;
  auto next = [&random] { return random = random * 1664525u + 1013904223u; };
  for (long t = 0; t < tests; ++t) {
    int list = static_cast<int>(next() % kLists);
    std::int64_t started = now - span + span * t / tests;
    sqlite3_bind_int64(test, 1, t + 1);
    sqlite3_bind_int64(test, 2, started);
    sqlite3_bind_text(test, 3, folder.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(test, 4, ListName(list).c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(test);
    sqlite3_reset(test);
    for (int a = 0; a < kAnswersPerTest; ++a) {
      int pair = static_cast<int>(next() % kPairsPerList);
      std::string english = "word" + std::to_string(pair);
      std::string foreign = "mot" + std::to_string(list) + "-" + std::to_string(pair);
      bool right = next() % 100 < 85;
      sqlite3_bind_int64(answer, 1, t + 1);
      sqlite3_bind_int64(answer, 2, started + 10 * a);
      sqlite3_bind_int(answer, 3, a % 2);
      sqlite3_bind_text(answer, 4, english.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(answer, 5, foreign.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(answer, 6, right ? foreign.c_str() : "?", -1, SQLITE_TRANSIENT);
      sqlite3_bind_int(answer, 7, right ? 1 : 0);
      sqlite3_step(answer);
      sqlite3_reset(answer);
    }
  }
  sqlite3_finalize(test);
  sqlite3_finalize(answer);
  Exec(db, "COMMIT;");
  sqlite3_close(db);
}

// A folder with its lists and a stepped-up store of `answers` answers, made
// once for every benchmark of that size; the current folder while one runs.
class LargeHistory {
 public:
  static LargeHistory& Of(long answers) {
    static std::map<long, std::unique_ptr<LargeHistory>> made;
    auto& history = made[answers];
    if (!history) history.reset(new LargeHistory(answers));
    return *history;
  }

  // Runs `vocamira history ARGS` in the folder, its output thrown away.
  int Run(std::vector<std::string> args) {
    std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path());
    setenv("VOCAMIRA_HISTORY", folder_.file().c_str(), 1);
    args.insert(args.begin(), "history");
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::FILE* sink = std::fopen("/dev/null", "w");
    int status = history::RunHistory(static_cast<int>(args.size()), argv.data(), sink, sink);
    std::fclose(sink);
    unsetenv("VOCAMIRA_HISTORY");
    std::filesystem::current_path(before);
    return status;
  }

  const std::string file() const { return folder_.file(); }
  double stepUpSeconds() const { return stepUpSeconds_; }

 private:
  explicit LargeHistory(long answers) {
    WriteLists(folder_.path());
    WriteVersion2Store(folder_.file(), folder_.path().string(), answers,
                       static_cast<std::int64_t>(std::time(nullptr)));
    auto start = std::chrono::steady_clock::now();
    history::Store stepped(folder_.file(), history::Store::Mode::Record);
    stepUpSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  StoreFolder folder_;
  double stepUpSeconds_ = 0;
};

void Report(benchmark::State& state, std::vector<std::string> args) {
  LargeHistory& history = LargeHistory::Of(state.range(0));
  for (auto _ : state) {
    if (history.Run(args) != 0) state.SkipWithError("vocamira history failed");
  }
  state.counters["answers"] = static_cast<double>(state.range(0));
}

void HistoryChart(benchmark::State& state) {
  Report(state, {});
}
void HistoryWords(benchmark::State& state) {
  Report(state, {"--words"});
}
void HistoryDue(benchmark::State& state) {
  Report(state, {"--due", "-o", "due.frn", "--force"});
}
BENCHMARK(HistoryChart)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HistoryWords)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(HistoryDue)->Arg(1000000)->Arg(2000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The step from version 2 of the large store, once; its time is a counter.
void StepUpFromVersion2(benchmark::State& state) {
  LargeHistory& history = LargeHistory::Of(state.range(0));
  for (auto _ : state) {
  }
  state.counters["seconds"] = history.stepUpSeconds();
}
BENCHMARK(StepUpFromVersion2)->Arg(1000000)->Arg(2000000)->Iterations(1);

// One answer recorded into the large store: the summaries it moves on are
// rows among those of a million answers.
void RecordAnswerInLargeStore(benchmark::State& state) {
  LargeHistory& history = LargeHistory::Of(state.range(0));
  history::Recorder recorder({history.file(), false}, "/lists");
  history::TestFacts test = FoodTest();
  history::AnswerFacts answer = HouseAnswer();
  recorder.Record(test, answer, true);
  for (auto _ : state) recorder.Record(test, answer, false);
  if (!recorder.ClosingNote().empty()) state.SkipWithError(recorder.ClosingNote().c_str());
}
BENCHMARK(RecordAnswerInLargeStore)->Arg(1000000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
}  // namespace vocamira

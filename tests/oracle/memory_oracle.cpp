// The oracle tier's C++ side, which run.sh drives: it makes random answer
// sequences, and replays them through the memory model to hold each of its
// figures to the reference's (replay.cjs prints those).
//
//   memory_oracle cases SEED SEQUENCES > cases.txt
//   memory_oracle compare cases.txt reference.txt NAME
//
// A case file has a line per step: "new" begins a pair's history, "answer
// TIME RATING" answers it (seconds since the epoch, a rating from 1 to 4),
// "recall TIME" asks its retrievability at that moment. The reference has a
// line for each answer, "STABILITY DIFFICULTY DUE", and for each recall,
// "RETRIEVABILITY". Stabilities, difficulties and retrievabilities agree to
// 1e-6 relative, due times to the second.
//
// The sequences are what a learner's answers are and where the reference is
// easiest to miss: runs of one UTC day, answers seconds or minutes apart,
// answers on both sides of UTC midnight, answers about when they fall due,
// days and months apart, and long runs of right answers that reach the
// maximum interval.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "history/memory_model.h"

namespace vocamira::test {
namespace {

using history::MemoryState;
using history::Rating;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
// 2020-01-01 00:00 UTC, and ten years after it.
constexpr std::int64_t kFirstStart = 1577836800;
constexpr std::int64_t kStartSpan = 3653 * kDay;

// The draws of one seed, the same on every machine: the engine's output is
// fixed by the standard, and the draws below use nothing else of it.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}
  std::int64_t Below(std::int64_t bound) {
    return static_cast<std::int64_t>(engine_() % static_cast<std::uint64_t>(bound));
  }
  bool OneIn(std::int64_t chances) { return Below(chances) == 0; }

 private:
  std::mt19937_64 engine_;
};

std::int64_t SecondsToMidnight(std::int64_t time) {
  std::int64_t intoDay = time % kDay;
  return kDay - (intoDay < 0 ? intoDay + kDay : intoDay);
}

class CaseWriter {
 public:
  CaseWriter(std::uint64_t seed, std::ostream& out) : draws_(seed), out_(out) {}

  void Sequence() {
    bool learner = draws_.OneIn(8);
    int answers =
        learner ? 10 + static_cast<int>(draws_.Below(30)) : 1 + static_cast<int>(draws_.Below(30));
    std::int64_t time = Start();
    out_ << "new\n";
    std::optional<MemoryState> state;
    for (int i = 0; i < answers; ++i) {
      if (state) time = learner ? AboutDue(*state) : After(*state);
      Rating rating = learner ? (draws_.OneIn(10) ? Rating::Again : Rating::Good) : AnyRating();
      out_ << "answer " << time << ' ' << static_cast<int>(rating) << '\n';
      state = state ? history::Next(*state, time, rating) : history::FirstAnswer(time, rating);
      out_ << "recall " << Probe(*state) << '\n';
    }
  }

 private:
  // A quarter of the histories begin in the last half hour before a UTC
  // midnight, so that their first runs cross it.
  std::int64_t Start() {
    std::int64_t time = kFirstStart + draws_.Below(kStartSpan);
    if (draws_.OneIn(4)) time += SecondsToMidnight(time) - 1 - draws_.Below(1800);
    return time;
  }

  // Mostly the trainer's two ratings, Again and Good, and the other two so
  // that the order of the intervals is tried.
  Rating AnyRating() {
    std::int64_t draw = draws_.Below(10);
    if (draw < 3) return Rating::Again;
    if (draw < 4) return Rating::Hard;
    if (draw < 9) return Rating::Good;
    return Rating::Easy;
  }

  std::int64_t AboutDue(const MemoryState& state) {
    return std::max(state.lastAnswer, state.due - kDay + draws_.Below(3 * kDay));
  }

  std::int64_t After(const MemoryState& state) {
    std::int64_t last = state.lastAnswer;
    switch (draws_.Below(8)) {
      case 0:  // seconds apart, the same second too
        return last + draws_.Below(60);
      case 1:  // minutes apart
        return last + 60 + draws_.Below(3540);
      case 2:  // hours apart
        return last + kHour + draws_.Below(20 * kHour);
      case 3:  // just after the next UTC midnight
        return last + SecondsToMidnight(last) + draws_.Below(1800);
      case 4:  // later the same UTC day
        return last + draws_.Below(SecondsToMidnight(last));
      case 5:
        return AboutDue(state);
      case 6:  // days apart
        return last + (1 + draws_.Below(60)) * kDay + draws_.Below(kDay);
      default:  // months apart
        return last + (30 + draws_.Below(400)) * kDay + draws_.Below(kDay);
    }
  }

  // A moment after the answer: on either side of a whole number of days
  // since it (where the count of days changes), or anywhere up to twice the
  // interval.
  std::int64_t Probe(const MemoryState& state) {
    std::int64_t interval = state.due - state.lastAnswer;
    if (draws_.OneIn(4)) {
      return state.lastAnswer + (1 + draws_.Below(interval / kDay + 1)) * kDay - draws_.Below(2);
    }
    return state.lastAnswer + draws_.Below(2 * interval + kDay);
  }

  Draws draws_;
  std::ostream& out_;
};

bool Close(double model, double reference) {
  return std::fabs(model - reference) <= 1e-6 * std::max(std::fabs(model), std::fabs(reference));
}

// Replays the cases through the model, a line of the reference for each
// answer and recall, and tells every step where the two part.
class Comparison {
 public:
  explicit Comparison(std::istream& reference) : reference_(reference) {}

  void Step(const std::string& line) {
    std::istringstream fields(line);
    std::string what;
    fields >> what;
    if (what == "new") {
      ++sequences_;
      state_.reset();
      return;
    }
    std::string expected;
    if (!std::getline(reference_, expected)) throw std::runtime_error("the reference ends early");
    std::istringstream figures(expected);
    std::int64_t time = 0;
    fields >> time;
    if (what == "answer") {
      int rating = 0;
      fields >> rating;
      Answer(time, static_cast<Rating>(rating), figures, line);
    } else if (what == "recall") {
      Recall(time, figures, line);
    } else {
      throw std::runtime_error("not a case: " + line);
    }
  }

  int Report(const std::string& name) {
    if (std::string rest; std::getline(reference_, rest)) {
      std::cout << "the reference has more lines than the cases\n";
      return 1;
    }
    std::cout << sequences_ << " sequences: " << answers_ << " answers and " << recalls_
              << " retrievabilities compared with " << name << ", " << exact_
              << " of their figures equal to the last bit, " << mismatches_ << " steps apart\n";
    return mismatches_ == 0 && answers_ > 0 ? 0 : 1;
  }

 private:
  void Answer(std::int64_t time, Rating rating, std::istream& figures, const std::string& line) {
    double stability = 0;
    double difficulty = 0;
    std::int64_t due = 0;
    figures >> stability >> difficulty >> due;
    state_ = state_ ? history::Next(*state_, time, rating) : history::FirstAnswer(time, rating);
    ++answers_;
    exact_ += (state_->stability == stability) + (state_->difficulty == difficulty);
    if (Close(state_->stability, stability) && Close(state_->difficulty, difficulty) &&
        state_->due == due) {
      return;
    }
    Mismatch(line, Shown(state_->stability, state_->difficulty, state_->due),
             Shown(stability, difficulty, due));
  }

  void Recall(std::int64_t time, std::istream& figures, const std::string& line) {
    double expected = 0;
    figures >> expected;
    if (!state_) throw std::runtime_error("a recall before any answer");
    double model = history::Retrievability(*state_, time);
    ++recalls_;
    exact_ += model == expected;
    if (!Close(model, expected)) Mismatch(line, Shown(model), Shown(expected));
  }

  static std::string Shown(double retrievability) {
    std::ostringstream text;
    text << std::setprecision(17) << retrievability;
    return text.str();
  }

  static std::string Shown(double stability, double difficulty, std::int64_t due) {
    std::ostringstream text;
    text << std::setprecision(17) << stability << ' ' << difficulty << ' ' << due;
    return text.str();
  }

  // The first few, with the sequence they belong to, are enough to find the
  // fault; the count tells how far it reaches.
  void Mismatch(const std::string& line, const std::string& model, const std::string& expected) {
    if (++mismatches_ > 20) return;
    std::cout << "sequence " << sequences_ << ", " << line << ": the model gives " << model
              << ", the reference " << expected << '\n';
  }

  std::istream& reference_;
  std::optional<MemoryState> state_;
  long sequences_ = 0;
  long answers_ = 0;
  long recalls_ = 0;
  long exact_ = 0;
  long mismatches_ = 0;
};

int Usage() {
  std::cerr << "usage: memory_oracle cases SEED SEQUENCES\n"
               "       memory_oracle compare CASES REFERENCE NAME\n";
  return 2;
}

int Main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "cases" && argc == 4) {
    CaseWriter writer(std::strtoull(argv[2], nullptr, 10), std::cout);
    for (long i = std::strtol(argv[3], nullptr, 10); i > 0; --i) writer.Sequence();
    return std::cout.flush() ? 0 : 1;
  }
  if (command == "compare" && argc == 5) {
    std::ifstream cases(argv[2]);
    std::ifstream reference(argv[3]);
    if (!cases || !reference) return Usage();
    Comparison comparison(reference);
    for (std::string line; std::getline(cases, line);) comparison.Step(line);
    return comparison.Report(argv[4]);
  }
  return Usage();
}

}  // namespace
}  // namespace vocamira::test

int main(int argc, char** argv) {
  try {
    return vocamira::test::Main(argc, argv);
  } catch (const std::exception& failure) {
    std::cerr << "memory_oracle: " << failure.what() << '\n';
    return 1;
  }
}

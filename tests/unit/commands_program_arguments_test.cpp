#include <getopt.h>
#include <gtest/gtest.h>
#include <stdio_ext.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "commands/command_table.h"
#include "commands/program_arguments.h"

namespace vocamira {
namespace {

struct Outcome {
  std::optional<int> status;
  std::string out;
  std::string err;
};

std::string ReadAll(std::FILE* file) {
  std::string text;
  std::rewind(file);
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

// Runs the command line with the real standard output and error redirected:
// into files, or the output into `outPath` (/dev/full for a failing write).
Outcome RunCommandLine(std::vector<std::string> words,
                       std::span<const CommandRecord* const> commands,
                       const char* outPath = nullptr) {
  words.insert(words.begin(), "/usr/bin/some-other-name");
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);

  std::FILE* out = outPath ? std::fopen(outPath, "w") : std::tmpfile();
  std::FILE* err = std::tmpfile();
  std::fflush(stdout);
  std::fflush(stderr);
  int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
  dup2(fileno(out), STDOUT_FILENO);
  dup2(fileno(err), STDERR_FILENO);
  clearerr(stdout);

  Outcome outcome;
  outcome.status = HandleCommandLine(static_cast<int>(words.size()), argv.data(), commands);

  std::fflush(stdout);
  __fpurge(stdout);  // what a failed write left behind
  clearerr(stdout);
  std::fflush(stderr);
  dup2(savedOut, STDOUT_FILENO);
  dup2(savedErr, STDERR_FILENO);
  close(savedOut);
  close(savedErr);
  outcome.out = outPath ? (std::fclose(out), "") : ReadAll(out);
  outcome.err = ReadAll(err);
  return outcome;
}

constexpr std::string_view kUsage = "Usage: vocamira [--help | --version]\n";
// The usage once the program has commands, as it has.
constexpr std::string_view kCommandUsage = "  or:  vocamira COMMAND [ARGUMENT]...\n";
constexpr std::string_view kTry = "Try 'vocamira --help' for more information.\n";

bool StartsWith(const std::string& text, std::string_view start) {
  return text.compare(0, start.size(), start) == 0;
}

bool EndsWith(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The program's own commands, as main hands them over.
struct LineCase {
  std::vector<std::string> words;
  const char* shows;  // the first line of standard output, or of the message
};

void PrintTo(const LineCase& c, std::ostream* out) {
  for (const std::string& word : c.words) *out << '[' << word << ']';
}

class HelpAndVersionTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(HelpAndVersionTest, SucceedsOnStdout) {
  Outcome outcome = RunCommandLine(GetParam().words, ProgramCommands());
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(StartsWith(outcome.out, GetParam().shows)) << outcome.out;
  EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HelpAndVersionTest,
    ::testing::Values(LineCase{{"--help"}, "Usage: vocamira [--help | --version]\n"},
                      LineCase{{"-h"}, "Usage: vocamira [--help | --version]\n"},
                      LineCase{{"--hel"}, "Usage: vocamira"}, LineCase{{"--h"}, "Usage: vocamira"},
                      LineCase{{"--version"},
                               "Vocamira 2.0\nCopyright (C) 2026 The Vocamira developers\n"},
                      LineCase{{"--v"}, "Vocamira 2.0\n"},
                      // The first of them wins and the rest is not looked at.
                      LineCase{{"--version", "--help"}, "Vocamira 2.0\n"},
                      LineCase{{"--help", "--no-such-option", "file.frn"}, "Usage: vocamira"}));

class BadArgumentTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(BadArgumentTest, SaysWhatAndHowToGetHelp) {
  Outcome outcome = RunCommandLine(GetParam().words, ProgramCommands());
  EXPECT_EQ(outcome.status, 2);
  EXPECT_EQ(outcome.out, "");
  std::string expected = std::string(GetParam().shows) + "\n" + std::string(kUsage) +
                         std::string(kCommandUsage) + std::string(kTry);
  EXPECT_EQ(outcome.err, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadArgumentTest,
    // The option problems in the words the commands use.
    ::testing::Values(LineCase{{"--colour"}, "vocamira: unknown option '--colour'"},
                      LineCase{{"-x"}, "vocamira: unknown option '-x'"},
                      LineCase{{"--help=all"}, "vocamira: option '--help' takes no argument"},
                      LineCase{{"--\x1b[2J"}, "vocamira: unknown option '--?[2J'"},
                      LineCase{{"file.frn"}, "vocamira: unknown command 'file.frn'"},
                      LineCase{{""}, "vocamira: unknown command ''"},
                      // After "--" everything is an operand.
                      LineCase{{"--", "--help"}, "vocamira: unknown command '--help'"},
                      // Control characters are not sent to the terminal as they are.
                      LineCase{{"\x1b[2Jx"}, "vocamira: unknown command '?[2Jx'"},
                      LineCase{{"exports"}, "vocamira: unknown command 'exports'"}));

TEST(CommandLine, NoArgumentStartsTheTrainer) {
  for (const std::vector<std::string>& words : {std::vector<std::string>{}, {"--"}}) {
    Outcome outcome = RunCommandLine(words, ProgramCommands());
    EXPECT_EQ(outcome.status, std::nullopt);
    EXPECT_EQ(outcome.out + outcome.err, "");
  }
}

TEST(CommandLine, AFailedWriteIsAFailureWithAMessage) {
  for (const char* option : {"--help", "--version"}) {
    Outcome outcome = RunCommandLine({option}, ProgramCommands(), "/dev/full");
    EXPECT_EQ(outcome.status, 1) << option;
    EXPECT_EQ(outcome.err, "vocamira: write error: No space left on device\n") << option;
  }
}

TEST(CommandLine, HelpNamesTheEnvironmentAndTheFiles) {
  std::string help = RunCommandLine({"--help"}, ProgramCommands()).out;
  for (const char* word : {"VOCAMIRA_PRINTER", "NO_COLOR", "LPDEST", "PRINTER", "TERM",
                           "PRINTER.DTA", "current folder", "--version"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  for (const char* command : {"Commands:", "\n  import FILE", "\n  export LIST", "\n  check "}) {
    EXPECT_NE(help.find(command), std::string::npos) << command;
  }
}

// A command as the interchange commands are: a record whose options the
// shared opening reads after the program has read its own.
struct Seen {
  std::vector<GivenOption> options;
  std::vector<std::string> operands;
  bool quiet = false;
};
Seen seen;

int FakeExport(const GivenArguments& given, const CommandStreams&) {
  seen = {given.options, given.operands, given.quiet};
  return 5;
}

// A long option whose code is a letter that is no short option.
constexpr int kForce = 'f';
constexpr option kFakeOptions[] = {{"output", required_argument, nullptr, 'o'},
                                   {"force", no_argument, nullptr, kForce},
                                   {"format", required_argument, nullptr, 256},
                                   {nullptr, 0, nullptr, 0}};

const CommandRecord kFakeExport{.name = "export",
                                .synopsis = "LIST [-o FILE]",
                                .summary = "write LIST\nto FILE\n",
                                .help = "Writes LIST.\n",
                                .shortOptions = "o:",
                                .options = kFakeOptions,
                                .run = FakeExport};
const CommandRecord kFakeCheck{.name = "check",
                               .synopsis = "[LIST...]",
                               .summary = "not yet\n",
                               .help = "",
                               .shortOptions = "",
                               .options = nullptr,
                               .run = nullptr};
constexpr const CommandRecord* kFakeCommands[] = {&kFakeExport, &kFakeCheck};

TEST(CommandDispatch, CommandGetsItsOwnArguments) {
  Outcome outcome =
      RunCommandLine({"export", "food", "--forc", "-o", "food.csv", "--", "-x"}, kFakeCommands);
  EXPECT_EQ(outcome.status, 5);
  EXPECT_EQ(seen.options, (std::vector<GivenOption>{{kForce, ""}, {'o', "food.csv"}}));
  EXPECT_EQ(seen.operands, (std::vector<std::string>{"food", "-x"}));
  EXPECT_FALSE(seen.quiet);

  // -q is every command's, read by the opening and not handed on as an
  // option.
  for (const char* quiet : {"-q", "--quiet", "--qu"}) {
    RunCommandLine({"export", quiet, "food"}, kFakeCommands);
    EXPECT_TRUE(seen.quiet) << quiet;
    EXPECT_EQ(seen.options, std::vector<GivenOption>{}) << quiet;
  }

  // The program's options end at "--" before the command too.
  EXPECT_EQ(RunCommandLine({"--", "export", "-o", "x.tsv"}, kFakeCommands).status, 5);
  EXPECT_EQ(seen.options, (std::vector<GivenOption>{{'o', "x.tsv"}}));
}

// The opening every command shares: its help from the record, its usage
// errors in the program's wording and form, with the command's usage line.
TEST(CommandDispatch, SharedOpeningHelpAndUsage) {
  for (const char* help : {"-h", "--help", "--he"}) {
    Outcome outcome = RunCommandLine({"export", help, "--bogus"}, kFakeCommands);
    EXPECT_EQ(outcome.status, 0) << help;
    EXPECT_EQ(outcome.out, "Usage: vocamira export LIST [-o FILE]\n\nWrites LIST.\n") << help;
    EXPECT_EQ(outcome.err, "") << help;
  }
  Outcome unwritten = RunCommandLine({"export", "--help"}, kFakeCommands, "/dev/full");
  EXPECT_EQ(unwritten.status, 3) << "a help that cannot be written is no success";
  EXPECT_EQ(unwritten.err, "vocamira export: write error: No space left on device\n");

  const std::string kExportUsage =
      "Usage: vocamira export LIST [-o FILE]\n"
      "Try 'vocamira export --help' for more information.\n";
  struct ErrorCase {
    std::vector<std::string> words;
    std::string message;
  };
  for (const ErrorCase& c : {
           ErrorCase{{"export", "--bogus"}, "unknown option '--bogus'"},
           ErrorCase{{"export", "--fo"}, "option '--fo' is ambiguous: --force, --format"},
           ErrorCase{{"export", "-x"}, "unknown option '-x'"},
           ErrorCase{{"export", "food", "-o"}, "option '-o' needs an argument"},
           ErrorCase{{"export", "--output"}, "option '--output' needs an argument"},
           ErrorCase{{"export", "--force=yes"}, "option '--force' takes no argument"},
       }) {
    Outcome outcome = RunCommandLine(c.words, kFakeCommands);
    EXPECT_EQ(outcome.status, 2) << c.message;
    EXPECT_EQ(outcome.out, "") << c.message;
    EXPECT_EQ(outcome.err, "vocamira export: " + c.message + "\n" + kExportUsage);
  }
}

TEST(CommandDispatch, HelpListsOnlyTheCommandsThatExist) {
  Outcome outcome = RunCommandLine({"--help"}, kFakeCommands);
  EXPECT_TRUE(
      StartsWith(outcome.out, std::string(kUsage) + "  or:  vocamira COMMAND [ARGUMENT]...\n"))
      << outcome.out;
  EXPECT_NE(outcome.out.find("\nCommands:\n"
                             "  export LIST [-o FILE]\n"
                             "      write LIST\n"
                             "      to FILE\n"
                             "'vocamira COMMAND --help' describes each command.\n"),
            std::string::npos)
      << outcome.out;
  EXPECT_EQ(outcome.out.find("check"), std::string::npos);
}

TEST(CommandDispatch, RefusesUnknownAndUnavailable) {
  std::string usage = std::string(kUsage) + "  or:  vocamira COMMAND [ARGUMENT]...\n";
  Outcome unknown = RunCommandLine({"impotr", "x.csv"}, kFakeCommands);
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "vocamira: unknown command 'impotr'\n" + usage + std::string(kTry));
  Outcome unavailable = RunCommandLine({"check"}, kFakeCommands);
  EXPECT_EQ(unavailable.status, 2);
  EXPECT_TRUE(StartsWith(unavailable.err, "vocamira: the command 'check' is not available"));
  EXPECT_TRUE(EndsWith(unavailable.err, kTry));
}

// A long synopsis breaks before an option group outside the brackets, its
// lines under the synopsis's start, each within 79 columns where it can be.
TEST(CommandDispatch, UsageTextBreaksBeforeGroups) {
  const struct {
    std::string lead;
    std::string synopsis;
    std::string text;
  } cases[] = {
      {"  check ", "[LIST...]", "  check [LIST...]\n"},
      {"Usage: vocamira history ",
       "[LIST...] [--words] [--format csv|json] [--missed|--due -o NAME.EXT [--force]]",
       "Usage: vocamira history [LIST...] [--words] [--format csv|json]\n"
       "                        [--missed|--due -o NAME.EXT [--force]]\n"},
      {"  x ", "FILE [" + std::string(80, 'a') + "] [b]",
       "  x FILE\n    [" + std::string(80, 'a') + "]\n    [b]\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(UsageText(c.lead, c.synopsis), c.text) << c.synopsis;
}

}  // namespace
}  // namespace vocamira

#pragma once

#include <getopt.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace vocamira {

// The standard streams of a command; tests give it files instead.
struct CommandStreams {
  std::FILE* in = stdin;
  std::FILE* out = stdout;
  std::FILE* err = stderr;
};

// Exit statuses shared by the commands.
namespace command_status {
inline constexpr int kDone = 0;
// import: pairs were changed or left out; check: a list the program cannot
// use.
inline constexpr int kWithFindings = 1;
inline constexpr int kUsage = 2;
// import: nothing was written; export: the list could not be read, or the
// output not written.
inline constexpr int kNotDone = 3;
}  // namespace command_status

// One option as it was given, in the order given.
struct GivenOption {
  int code;              // the `val` of its row in the command's options
  std::string argument;  // empty for an option that takes none

  bool operator==(const GivenOption&) const = default;
};

// A command's arguments once the shared opening has read them.
struct GivenArguments {
  std::vector<GivenOption> options;
  std::vector<std::string> operands;
  // -q or --quiet, for scripts: the command tells only what went wrong. What
  // it was asked to write (a list, an export, a report) is written as ever.
  bool quiet = false;
};

// A command of `vocamira COMMAND ...`, every fact of it in one record: the
// program's usage lines and --help, and the command's own --help and usage
// errors, are all made from it.
struct CommandRecord {
  std::string_view name;
  std::string_view synopsis;  // what follows "vocamira NAME" in a usage line
  std::string_view summary;   // for `vocamira --help`: lines, each ending in a line end
  std::string_view help;      // for `vocamira NAME --help`, after its usage line
  const char* shortOptions;   // getopt's letters; -h is added
  const option* options;      // getopt_long's rows up to a null row; --help is added
  // The command's work on what the opening has read; returns the exit
  // status. Null: the command is not built yet (the program leaves it out
  // of its help and refuses it).
  int (*run)(const GivenArguments& given, const CommandStreams& streams) = nullptr;
};

// The opening every command shares. `argv` holds the command's arguments,
// argv[0] its name; they are read with getopt_long in the GNU manner (long
// options may be abbreviated while unambiguous, "--" ends the options), from
// the start whatever getopt read before. Every command takes -h and -q.
// - -h or --help: "Usage: vocamira NAME SYNOPSIS", a blank line and the help
//   on standard output, status 0 (the arguments after it are not looked at);
//   a help that cannot be written is told on standard error, status 3;
// - -q or --quiet: GivenArguments::quiet;
// - an unknown or ambiguous option, a missing or unwanted argument: a usage
//   error (below), status 2;
// - else the status of `run`.
int RunCommand(const CommandRecord& command, int argc, char** argv, const CommandStreams& streams);

// What getopt_long found wrong, in the program's words, after it returned
// `c` ('?' or ':', with opterr 0) on `argv` with the long options `options`
// (up to a null row): "unknown option '--colour'", "option '--fo' is
// ambiguous: --force, --format", "option '-o' needs an argument", ...
std::string OptionProblem(int c, int argc, char** argv, const option* options);

// `lead` ("Usage: vocamira NAME ") and the synopsis, in lines of at most 79
// columns where the option groups allow: a line breaks only at the blank
// before an option group ("[") outside the brackets, and the lines after the
// first stand under the synopsis's start. Ends with a line end.
std::string UsageText(std::string_view lead, std::string_view synopsis);

// A usage error, in the form of the program's own: "vocamira NAME: MESSAGE",
// the command's usage lines, then "Try 'vocamira NAME --help' for more
// information.", on `err`; returns the usage status.
int UsageError(std::FILE* err, const CommandRecord& command, std::string_view message);
// "vocamira NAME: MESSAGE" on `err`.
void CommandError(std::FILE* err, std::string_view command, std::string_view message);
// One line of a command's messages or results. Every line the commands
// write, and the two above, go through ShownArgument, since they repeat
// names and arguments that may hold control characters.
void WriteLine(std::FILE* stream, std::string_view line);

}  // namespace vocamira

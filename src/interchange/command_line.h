#pragma once

#include <getopt.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace vocamira {

// getopt_long over one command's arguments (argv[0] is the command's name).
// getopt's state is reset first, so commands can run one after another in
// one process, and getopt's own messages are replaced by the command's.
class CommandOptions {
 public:
  CommandOptions(int argc, char** argv, const char* shortOptions, const option* longOptions);

  // The next option as getopt_long gives it; -1 after the last. An unknown
  // option or a missing argument gives '?', with `error` telling which.
  int Next();
  const char* argument() const { return optarg; }
  const std::string& error() const { return error_; }
  // The arguments that are not options, after Next() has given -1.
  int firstOperand() const { return optind; }

 private:
  int argc_;
  char** argv_;
  std::string shortOptions_;
  const option* longOptions_;
  std::string error_;
};

// "vocamira import: MESSAGE" and the hint to --help, on `err`.
void UsageError(std::FILE* err, std::string_view command, std::string_view message);
// "vocamira import: MESSAGE" on `err`.
void CommandError(std::FILE* err, std::string_view command, std::string_view message);
// One line of a command's messages or results. Every line the commands
// write, and the two above, go through ShownArgument, since they repeat
// names and arguments that may hold control characters.
void WriteLine(std::FILE* stream, std::string_view line);

}  // namespace vocamira

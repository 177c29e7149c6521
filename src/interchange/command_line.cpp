#include "interchange/command_line.h"

#include "text/shown_argument.h"

namespace vocamira {

CommandOptions::CommandOptions(int argc, char** argv, const char* shortOptions,
                               const option* longOptions)
    : argc_(argc),
      argv_(argv),
      shortOptions_(std::string(":") + shortOptions),
      longOptions_(longOptions) {
  // 0 makes glibc start over, also with the state kept inside a cluster of
  // short options.
  optind = 0;
  opterr = 0;
}

int CommandOptions::Next() {
  int c = getopt_long(argc_, argv_, shortOptions_.c_str(), longOptions_, nullptr);
  if (c != '?' && c != ':') return c;
  std::string_view last = optind > 0 && optind <= argc_ ? argv_[optind - 1] : "";
  std::string typed(last.substr(0, last.find('=')));
  std::string shortOption = std::string("-") + static_cast<char>(optopt);
  if (c == ':') {
    // A missing argument can only be the last argument's.
    error_ = "option '" + (last.starts_with("--") ? typed : shortOption) + "' needs an argument";
  } else if (optopt == 0) {
    error_ = "unknown or ambiguous option '" + typed + "'";
  } else if (optopt < 256 && shortOptions_.find(static_cast<char>(optopt)) == std::string::npos) {
    error_ = "unknown option '" + shortOption + "'";
  } else {
    // A long option that takes no argument, given one.
    error_ = "option '" + typed + "' takes no argument";
  }
  return '?';
}

void UsageError(std::FILE* err, std::string_view command, std::string_view message) {
  CommandError(err, command, message);
  std::fprintf(err, "Try 'vocamira %.*s --help'.\n", static_cast<int>(command.size()),
               command.data());
}

void CommandError(std::FILE* err, std::string_view command, std::string_view message) {
  WriteLine(err, "vocamira " + std::string(command) + ": " + std::string(message));
}

void WriteLine(std::FILE* stream, std::string_view line) {
  std::string shown = ShownArgument(line) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stream);
}

}  // namespace vocamira

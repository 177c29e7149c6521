#include "commands/command_line.h"

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "text/shown_argument.h"

namespace vocamira {
namespace {

// Every command has these two, whatever its record says.
constexpr option kSharedOptions[] = {{"help", no_argument, nullptr, 'h'},
                                     {"quiet", no_argument, nullptr, 'q'}};

std::string UsageLines(const CommandRecord& command) {
  return UsageText("Usage: vocamira " + std::string(command.name) + " ", command.synopsis);
}

// The long options whose names begin with `typed` (without its "--").
std::string Candidates(std::string_view typed, const option* options) {
  std::string names;
  int count = 0;
  for (const option* row = options; row != nullptr && row->name != nullptr; ++row) {
    if (!std::string_view(row->name).starts_with(typed)) continue;
    names += (count++ == 0 ? "--" : ", --") + std::string(row->name);
  }
  return count > 1 ? names : "";
}

// A help that cannot be written (a full disk, a closed output) is a failure,
// not a silent success.
int PrintHelp(const CommandRecord& command, const CommandStreams& streams) {
  errno = 0;
  std::string usage = UsageLines(command) + "\n";
  std::fwrite(usage.data(), 1, usage.size(), streams.out);
  std::fwrite(command.help.data(), 1, command.help.size(), streams.out);
  if (std::fflush(streams.out) == 0 && !std::ferror(streams.out)) return command_status::kDone;
  int error = errno;
  CommandError(streams.err, command.name,
               error != 0 ? "write error: " + std::string(std::strerror(error)) : "write error");
  return command_status::kNotDone;
}

}  // namespace

std::string UsageText(std::string_view lead, std::string_view synopsis) {
  constexpr std::size_t kWidth = 79;
  std::string text(lead);
  std::size_t column = lead.size();
  int depth = 0;
  std::size_t start = 0;
  auto append = [&](std::string_view group) {
    if (start > 0 && column + 1 + group.size() > kWidth) {
      text.append("\n").append(lead.size(), ' ');
      column = lead.size();
    } else if (start > 0) {
      text += ' ';
      ++column;
    }
    text.append(group);
    column += group.size();
  };
  for (std::size_t i = 0; i < synopsis.size(); ++i) {
    if (synopsis[i] == '[') ++depth;
    if (synopsis[i] == ']') --depth;
    // A group ends at a blank before an option group of the outer level.
    if (depth == 0 && synopsis[i] == ' ' && i + 1 < synopsis.size() && synopsis[i + 1] == '[') {
      append(synopsis.substr(start, i - start));
      start = i + 1;
    }
  }
  append(synopsis.substr(start));
  return text + "\n";
}

int RunCommand(const CommandRecord& command, int argc, char** argv, const CommandStreams& streams) {
  // ":" first: getopt reports a missing argument apart, and says nothing.
  std::string shortOptions = std::string(":") + command.shortOptions + "hq";
  std::vector<option> options;
  for (const option* row = command.options; row != nullptr && row->name != nullptr; ++row)
    options.push_back(*row);
  options.insert(options.end(), std::begin(kSharedOptions), std::end(kSharedOptions));
  options.push_back({nullptr, 0, nullptr, 0});

  // 0 makes glibc start over, also with the state kept inside a cluster of
  // short options.
  optind = 0;
  opterr = 0;
  GivenArguments given;
  for (int c; (c = getopt_long(argc, argv, shortOptions.c_str(), options.data(), nullptr)) != -1;) {
    if (c == 'h') return PrintHelp(command, streams);
    if (c == '?' || c == ':')
      return UsageError(streams.err, command, OptionProblem(c, argc, argv, options.data()));
    if (c == 'q') {
      given.quiet = true;
      continue;
    }
    given.options.push_back({c, optarg != nullptr ? optarg : ""});
  }
  for (int i = optind; i < argc; ++i) given.operands.emplace_back(argv[i]);
  return command.run(given, streams);
}

// getopt's messages are replaced by the program's own: getopt_long reports
// a problem as '?' or ':' and leaves what it was in optopt and the last
// argument read.
std::string OptionProblem(int c, int argc, char** argv, const option* options) {
  std::string_view last = optind > 0 && optind <= argc ? argv[optind - 1] : "";
  std::string typed(last.substr(0, last.find('=')));
  std::string shortOption = std::string("-") + static_cast<char>(optopt);
  if (c == ':') {
    // A missing argument can only be the last argument's.
    return "option '" + (last.starts_with("--") ? typed : shortOption) + "' needs an argument";
  }
  if (!last.starts_with("--")) return "unknown option '" + shortOption + "'";
  if (optopt == 0) {
    std::string candidates = Candidates(std::string_view(typed).substr(2), options);
    if (!candidates.empty()) return "option '" + typed + "' is ambiguous: " + candidates;
    return "unknown option '" + typed + "'";
  }
  // A long option that takes no argument, given one (optopt is its code).
  return "option '" + typed + "' takes no argument";
}

int UsageError(std::FILE* err, const CommandRecord& command, std::string_view message) {
  CommandError(err, command.name, message);
  std::string usage = UsageLines(command);
  std::fwrite(usage.data(), 1, usage.size(), err);
  std::fprintf(err, "Try 'vocamira %.*s --help' for more information.\n",
               static_cast<int>(command.name.size()), command.name.data());
  return command_status::kUsage;
}

void CommandError(std::FILE* err, std::string_view command, std::string_view message) {
  WriteLine(err, "vocamira " + std::string(command) + ": " + std::string(message));
}

void WriteLine(std::FILE* stream, std::string_view line) {
  std::string shown = ShownArgument(line) + "\n";
  std::fwrite(shown.data(), 1, shown.size(), stream);
}

}  // namespace vocamira

#pragma once

// The import, export and check commands run in-process, in a fresh current
// folder, with their standard streams caught in files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commands/commands.h"
#include "fixtures.h"
#include "text/cp437.h"

namespace vocamira::test::interchange {

using Command = int (*)(int, char**, const CommandStreams&);

struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

inline std::string FixturePath(const std::string& name) {
  return std::string(VOCAMIRA_FIXTURES_DIR) + "/" + name;
}

inline std::string ExamplesDir() {
  return VOCAMIRA_EXAMPLES_DIR;
}

// The current folder while it lives, removed with all in it afterwards.
class CommandFolder {
 public:
  CommandFolder() { dir_.Enter(); }
  CommandFolder(const CommandFolder&) = delete;
  CommandFolder& operator=(const CommandFolder&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }
  void Write(const std::string& name, const std::string& bytes) const {
    WriteBytes(path() / name, bytes);
  }
  std::string Read(const std::string& name) const { return ReadBytes(path() / name); }
  // The names in the folder, sorted.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  TempDir dir_;
};

inline std::string ReadAll(std::FILE* file) {
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
    text.append(buffer, got);
  std::fclose(file);
  return text;
}

// Runs the command with the arguments (the command's name first), `input`
// as its standard input.
inline CommandResult Run(Command command, std::vector<std::string> args,
                         const std::string& input = "") {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  CommandStreams streams{std::tmpfile(), std::tmpfile(), std::tmpfile()};
  std::fwrite(input.data(), 1, input.size(), streams.in);
  std::rewind(streams.in);
  int status = command(static_cast<int>(args.size()), argv.data(), streams);
  std::fclose(streams.in);
  return {status, ReadAll(streams.out), ReadAll(streams.err)};
}

inline CommandResult Import(std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), "import");
  return Run(RunImport, std::move(args), input);
}
inline CommandResult Export(std::vector<std::string> args) {
  args.insert(args.begin(), "export");
  return Run(RunExport, std::move(args));
}
inline CommandResult Check(std::vector<std::string> args = {}) {
  args.insert(args.begin(), "check");
  return Run(RunCheck, std::move(args));
}

// A usage error of a command as the user sees it, in the form of the
// program's own: the message, the command's usage lines, where to get help.
inline std::string UsageRefusal(const std::string& command, const std::string& message) {
  static const std::map<std::string, std::string> kUsageLines = {
      {"import",
       "Usage: vocamira import FILE [-o NAME.EXT] [--language LANGUAGE] [--swap]\n"
       "                       [--force] [--header|--no-header] [--columns E,F]\n"
       "                       [--lesson NAME | --by-lesson] [-q]\n"},
      {"export", "Usage: vocamira export LIST [-o FILE] [--format csv|tsv|kvtml] [-q]\n"},
      {"check", "Usage: vocamira check [LIST...] [-q]\n"},
      {"history",
       "Usage: vocamira history [LIST...] [--words] [--format csv|json]\n"
       "                        [--missed|--due -o NAME.EXT [--force]] [-q]\n"},
  };
  return "vocamira " + command + ": " + message + "\n" + kUsageLines.at(command) +
         "Try 'vocamira " + command + " --help' for more information.\n";
}

// A list file from pairs written in UTF-8.
inline std::string ListBytes(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string bytes;
  for (const auto& [english, foreign] : pairs)
    bytes += Utf8ToCp437(english) + "," + Utf8ToCp437(foreign) + ",";
  return bytes;
}

// Comes back to the current folder of before, however the test ends.
struct KeepCurrentFolder {
  std::filesystem::path previous = std::filesystem::current_path();
  ~KeepCurrentFolder() { std::filesystem::current_path(previous); }
};

// A German table of 450 pairs: three lists when imported, each of 200 pairs
// taking two pages of a disk.
inline std::string ThreeListsOfGerman() {
  std::string csv = "English,German\n";
  for (int i = 0; i < 450; ++i) csv += std::string(19, 'e') + "," + std::string(19, 'g') + "\n";
  return csv;
}

}  // namespace vocamira::test::interchange

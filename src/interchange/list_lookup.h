#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/languages.h"
#include "platform/failure.h"
#include "platform/file_system.h"

namespace vocamira {

// A list named on the command line of export or check: "food.frn", or
// "food" for the lists of that name in any of the four languages.
struct ListArgument {
  std::string stem;                        // code page 437
  const ListLanguage* language = nullptr;  // nullptr: no extension was given
  std::string extension;                   // as given
};

// The argument (UTF-8) as a list name; nullopt with `problem` set when it
// cannot name a list of the current folder.
std::optional<ListArgument> ParseListArgument(std::string_view argument, std::string& problem);

// The names (code page 437) of the lists of the current folder the argument
// stands for: the one given, or each language's that exists.
std::vector<std::string> ListNamesFor(FileSystem& files, const ListArgument& list);

// A failure code of the file system in words ("the disk is full").
std::string FailureText(int code);
// The same, naming the system's reason where the code stands for several
// (a full disk, a file-size limit, a quota).
std::string FailureText(const Failure& failure);

// The extensions, for messages: ".frn, .grm, .ita or .spn".
std::string_view ListExtensions();

}  // namespace vocamira

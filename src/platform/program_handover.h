#pragma once

// Handing the process over to another of the program's executables: the
// trainer starts only what the full-screen program needs and leaves the
// command line to an executable of its own, installed at a fixed place
// relative to it (PREFIX/bin/vocamira and PREFIX/libexec/vocamira/...), so a
// copy of the installed tree anywhere still finds its parts.

#include <string>
#include <string_view>

namespace vocamira {

// The path `relative` (say "../libexec/vocamira/vocamira-commands") taken
// from the folder of the running executable, links resolved
// (/proc/self/exe). Empty, with errno set, when the running executable
// cannot be named.
std::string PathBesideExecutable(std::string_view relative);

// Replaces the process by the executable `path`, with the arguments `argv`
// (ending in a null pointer) and the same environment. Returns only when it
// cannot, with the errno of the failure.
int ExecInstead(const std::string& path, char* const* argv);

}  // namespace vocamira

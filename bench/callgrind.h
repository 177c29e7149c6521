#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pty_session.h"
#include "walk.h"

namespace vocamira::bench {

// Callgrind's count of instructions for a run that ends by itself, after
// `keys`; with `function`, only the instructions inside it. Nothing without
// valgrind. Its output goes to `work`.
std::optional<double> Instructions(const std::string& valgrind, const std::filesystem::path& work,
                                   PtyOptions options, const std::vector<WalkKey>& keys,
                                   const std::string& function = "");

}  // namespace vocamira::bench

#pragma once

// The names of the files of the current directory, as typed and as on disk.
//
// A name is NAME.EXT: 1 to 8 characters, one dot, 1 to 3 characters, each a
// usable name character (IsUsableNameCharacter). Names are code page 437, as
// typed; on disk they are UTF-8. Only an entry whose UTF-8 name converts to
// code page 437 and back unchanged can be typed, and so matched
// (platform/name_lookup.h).

#include <optional>
#include <string>
#include <string_view>

namespace vocamira {

// Whether a character may stand in a name: every code page 437 character
// but the control characters 0 to 31 and 127, "/" (which would lead into
// another directory) and "." (which parts NAME from EXT). The blank, the
// comma and signs such as + = ; [ ] are usable.
bool IsUsableNameCharacter(char cp437);

// Whether `name` is a usable NAME.EXT as above.
bool IsUsableFileName(std::string_view name);

// The UTF-8 spelling of a typed name, for a file that is made anew under
// it. An unusable name fails with the bad-file-name code (64), as every
// operation on it does.
std::string DiskNameFor(const std::string& name);

// The code page 437 name of a name on disk, if it has one that converts back
// to the same bytes (only such a name can be typed on the screens).
std::optional<std::string> TypableName(const char* utf8);

}  // namespace vocamira

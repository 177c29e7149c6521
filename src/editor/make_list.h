#pragma once

#include <string>

#include "app/app.h"

namespace vocamira {

// Makes a new word list: asks its name, creates it empty and takes its
// pairs. A name in use goes to the name-clash screen, whose E goes on with
// the creation under that name (Esc comes back here).
Next AskNewFileName(App& app);

// Creates `fileName` empty (emptying a list of that name), keeps it open and
// takes its pairs until the user leaves; then the file-management menu.
Next CreateNewList(App& app, const std::string& fileName);

}  // namespace vocamira

#pragma once

#include "app/app.h"

namespace vocamira {

// Prints a word list: asks for it with the print member of the file question,
// loads it into the WorkingList and prints it under the "Now printing" notice;
// always goes on at the file-management menu.
Next PrintWordList(App& app);

// The printed word list of the WorkingList, from its heading to its last
// entry, without the job's set-up and end.
void PrintListDocument(App& app);

}  // namespace vocamira

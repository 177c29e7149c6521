#pragma once

#include <string>

#include "app/app.h"
#include "printing/print_job.h"

namespace vocamira {

// Prints a word list: asks for it with the print member of the file question,
// loads it and prints it under the "Now printing" notice; always goes on at
// the file-management menu.
Next PrintWordList(App& app);

// The printed word list of `list`, the file `fileName`, from its heading to
// its last entry, without the job's set-up and end.
void PrintListDocument(PrintJob job, const std::string& fileName, const WordList& list);

}  // namespace vocamira

#pragma once

// SQLite mapped when the history first needs it, not when the program
// starts. The trainer records nothing until the first answer, and most of
// its starts end without one; linked as usual, every start would pay for
// mapping and binding the library. So the trainer's executable is linked
// with sqlite_on_demand.cpp in place of the library: it defines the SQLite
// functions the history calls, each passing the call on to the library that
// LoadSqlite opened. The commands' executable and the tests link SQLite
// itself and never call LoadSqlite.
//
// A program linked so calls LoadSqlite before its first use of SQLite (the
// trainer hands it to the Recorder as its preparation, history/recorder.h);
// a SQLite function called before the library is loaded ends the program,
// since that is a fault of the program.

#include <string>

namespace vocamira::history {

// Opens the library the package depends on (libsqlite3.so.0) once; later
// calls return at once. Empty when it is ready, else why it is not (it
// cannot be loaded, or it is older than 3.35), in the words of the
// history's closing note.
std::string LoadSqlite();

}  // namespace vocamira::history

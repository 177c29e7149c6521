#pragma once

namespace vocamira {

// Access to the word-list files of the current directory. Every failure is
// thrown as the failure code the error recovery knows.
class FileSystem {
 public:
  // Closes every file a task left open.
  void CloseAll() {}
};

}  // namespace vocamira

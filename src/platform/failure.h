#pragma once

// The failures of file, directory and printer operations, as codes of the
// error recovery's screens, and the one mapping of the system's reasons
// (errno) onto them.
//
// Every failure of the files of the current directory is thrown with Fail()
// as the code the error recovery knows: no such file 53; a refused name, a
// directory, a device, a pipe or a dangling link where a file should be 64;
// the current directory gone 76; no space or a file-size limit 61; a
// read-only file system, a file we may not write or a refused write 70; an
// I/O error or a missing medium 71.

namespace vocamira {

// The failure codes the error recovery knows.
namespace failure {
inline constexpr int kDeviceFault = 25;
inline constexpr int kDeviceIoError = 57;
inline constexpr int kDeviceUnavailable = 68;
inline constexpr int kFileNotFound = 53;
inline constexpr int kBadFileName = 64;
inline constexpr int kPathNotFound = 76;
inline constexpr int kFileExists = 58;
inline constexpr int kDiskFull = 61;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kDiskNotReady = 71;
// Not handled: the program ends.
inline constexpr int kReadPastEnd = 62;
}  // namespace failure

// A failed file, directory or printer operation. It abandons whatever was
// under way; the screen loop hands its code to the error recovery, which
// shows the code's screen and names the screen to go on with.
struct Failure {
  int code;
  // The system's reason (errno) where there was one, else 0: the code says
  // which screen, the reason what a command's message names (a file-size
  // limit and a full disk share the code of a full disk).
  int error = 0;
};

[[noreturn]] inline void Fail(int code) {
  throw Failure{code, 0};
}

// The failure code of an errno value, as above (the table is in
// failure.cpp); a reason it does not name is a drive that is not ready (71).
int FailureCodeFor(int error);
[[noreturn]] void FailWithErrno(int error);
// FailWithErrno(errno), except that a missing file in a current directory
// that has itself been removed is the missing path (76).
[[noreturn]] void FailWithLastError();

}  // namespace vocamira

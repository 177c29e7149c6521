#pragma once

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
};

[[noreturn]] inline void Fail(int code) {
  throw Failure{code};
}

}  // namespace vocamira

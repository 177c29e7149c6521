#include "platform/failure.h"

#include <sys/stat.h>

#include <cerrno>

namespace vocamira {
namespace {

struct ErrnoCode {
  int error;
  int code;
};

// How the system's reasons map onto the screens of the error recovery.
// Anything not listed is taken as a drive that is not ready, the one screen
// that suits a passing trouble (too many open files, no memory, a stale
// network file system).
constexpr ErrnoCode kErrnoCodes[] = {
    {ENOENT, failure::kFileNotFound},    {ENAMETOOLONG, failure::kBadFileName},
    {EINVAL, failure::kBadFileName},     {EISDIR, failure::kBadFileName},
    {ELOOP, failure::kBadFileName},      {EILSEQ, failure::kBadFileName},
    {ENOTDIR, failure::kPathNotFound},   {ENOSPC, failure::kDiskFull},
    {EFBIG, failure::kDiskFull},         {EDQUOT, failure::kDiskFull},
    {EROFS, failure::kPermissionDenied}, {EACCES, failure::kPermissionDenied},
    {EPERM, failure::kPermissionDenied}, {ETXTBSY, failure::kPermissionDenied},
    {EIO, failure::kDiskNotReady},       {ENXIO, failure::kDiskNotReady},
    {ENODEV, failure::kDiskNotReady},    {ENOMEDIUM, failure::kDiskNotReady},
};

// The current directory exists no more (removed while the program runs).
bool DirectoryGone() {
  struct stat st {};
  return stat(".", &st) != 0 || st.st_nlink == 0;
}

}  // namespace

int FailureCodeFor(int error) {
  for (const ErrnoCode& entry : kErrnoCodes) {
    if (entry.error == error) return entry.code;
  }
  return failure::kDiskNotReady;
}

void FailWithErrno(int error) {
  throw Failure{FailureCodeFor(error), error};
}

void FailWithLastError() {
  int error = errno;
  if (error == ENOENT && DirectoryGone()) Fail(failure::kPathNotFound);
  FailWithErrno(error);
}

}  // namespace vocamira

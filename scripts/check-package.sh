#!/usr/bin/env bash
# Checks a built Debian package with lintian, as Debian would before taking
# it: every tag is shown (the pedantic and informational ones too), and an
# error or a warning fails.
#
#   scripts/check-package.sh PACKAGE.deb
set -euo pipefail
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "usage: $0 PACKAGE.deb" >&2
  exit 2
fi
err=$(mktemp)
trap 'rm -f "$err"' EXIT
status=0
lintian --pedantic --display-info --fail-on error,warning "$1" 2>"$err" || status=$?
# Run as root (as CI is), lintian says it would rather not be; that is no
# finding about the package.
grep -v '^running with root privileges is not recommended!$' "$err" >&2 || true
if [ $status -ne 0 ]; then
  echo "lintian: $(basename "$1") has errors or warnings (status $status)" >&2
  exit 1
fi
echo "lintian: no error and no warning in $(basename "$1")"

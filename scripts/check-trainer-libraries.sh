#!/usr/bin/env bash
# The trainer's executable loads at its start only the libraries that the
# full-screen program uses: the C and C++ runtimes and curses. SQLite is
# loaded at the first answer (src/history/sqlite_on_demand.h) and the
# formats' and the dictionaries' libraries belong to the commands'
# executable, so none of them may be among its needed libraries; nor may
# its stand-ins for SQLite be visible to the libraries it loads.
#
#   scripts/check-trainer-libraries.sh TRAINER
set -euo pipefail
trainer=$1
# And, in a build with the sanitizers, their runtimes.
allowed=(libc.so.6 libm.so.6 libgcc_s.so.1 'libstdc++.so.6' libncursesw.so.6 libtinfo.so.6
  'libasan.so.*' 'libubsan.so.*')
is_allowed() {
  local pattern
  for pattern in "${allowed[@]}"; do
    # shellcheck disable=SC2053 # a pattern, matched as one
    [[ "$1" != $pattern ]] || return 0
  done
  return 1
}
failures=0
while read -r library; do
  if ! is_allowed "$library"; then
    echo "check-trainer-libraries: $trainer needs $library at its start" >&2
    failures=$((failures + 1))
  fi
done < <(readelf -dW "$trainer" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
if exported=$(readelf --dyn-syms -W "$trainer" | awk '$7 != "UND" && $8 ~ /^sqlite3_/ {print $8}') &&
  [ -n "$exported" ]; then
  echo "check-trainer-libraries: $trainer exports $(tr '\n' ' ' <<<"$exported")" >&2
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ] || exit 1
echo "check-trainer-libraries: $(basename "$trainer") starts with libc, libm, libgcc_s, libstdc++ and curses alone"

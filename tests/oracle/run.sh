#!/usr/bin/env bash
# The oracle tier: the memory model (src/history/memory_model.*) against its
# reference, the npm package ts-fsrs 5, over random answer sequences of a
# fixed seed. npm installs ts-fsrs into FOLDER, a folder of the build, once;
# later runs use that install. Where the registry cannot be reached, the test
# is skipped (exit 77, which ctest counts as skipped); any other failure to
# install fails it.
#
#   run.sh MEMORY_ORACLE FOLDER
set -euo pipefail
usage="usage: run.sh MEMORY_ORACLE FOLDER"
oracle=${1:?$usage}
folder=${2:?$usage}
here=$(cd "$(dirname "$0")" && pwd)
seed=20270104
sequences=5000

for tool in node npm; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: make deps-test installs nodejs and npm" >&2
    exit 1
  fi
done

mkdir -p "$folder"
folder=$(cd "$folder" && pwd)
package=$folder/node_modules/ts-fsrs/package.json
if [ ! -f "$package" ]; then
  # No retries: a registry out of reach is told at once, and skips the test.
  if ! log=$(npm install --prefix "$folder" --no-audit --no-fund --fetch-retries=0 \
    --fetch-timeout=60000 ts-fsrs@5 2>&1); then
    if grep -Eq 'ENOTFOUND|EAI_AGAIN|ECONNREFUSED|ECONNRESET|ETIMEDOUT|ENETUNREACH|EHOSTUNREACH' \
      <<<"$log"; then
      echo "skipped: ts-fsrs 5 cannot be installed, as the npm registry cannot be reached:"
      grep -E -m 3 'npm (error|ERR!)' <<<"$log" || true
      exit 77
    fi
    echo "$log" >&2
    exit 1
  fi
fi
version=$(node -p 'require(process.argv[1]).version' "$package")
case $version in
  5.*) ;;
  *)
    echo "$folder holds ts-fsrs $version, not 5.x" >&2
    exit 1
    ;;
esac

"$oracle" cases "$seed" "$sequences" >"$folder/cases.txt"
node "$here/replay.cjs" "$folder" <"$folder/cases.txt" >"$folder/reference.txt"
if ! "$oracle" compare "$folder/cases.txt" "$folder/reference.txt" "ts-fsrs $version"; then
  echo "the cases and the reference's figures are in $folder (cases.txt, reference.txt)"
  exit 1
fi

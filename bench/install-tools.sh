#!/usr/bin/env bash
# Installs what `make bench` measures with or against, when any is missing:
# valgrind (callgrind counts the instructions), dialog and whiptail (the
# peers), and the import/export libraries that the measured build links.
# As root it runs apt-get; otherwise it says what is missing and the bench
# goes on without those figures.
set -euo pipefail

packages=(valgrind dialog whiptail libpugixml-dev libutf8proc-dev)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "The bench would use these Debian packages: ${missing[*]}" >&2
  echo "  (as root: apt-get install ${missing[*]})" >&2
  exit 0
fi
echo "Installing for the bench: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y --no-install-recommends "${missing[@]}"

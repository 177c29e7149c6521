#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, when any is missing.
# As root it runs apt-get; otherwise it prints the apt-get line and fails.
set -euo pipefail

packages=(cmake make g++ clang libclang-rt-14-dev libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev tmux libc-bin dpkg-dev file perl e2fsprogs strace)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Vocamira needs these Debian packages: ${missing[*]}" >&2
  echo "Install them as root with:" >&2
  echo "  apt-get update && $line" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
$line

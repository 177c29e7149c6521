#!/usr/bin/env bash
# The import at scale, beside a Python script that writes the same lists
# (bench/import_baseline.py: the csv module, xml.etree's iterparse):
#   - a CSV table of 100,000 pairs (2.7 MB): CPU time at most a quarter of
#     the script's;
#   - a KVTML 2 document of 20 MB: CPU time at most half the script's, and
#     peak memory at most 3 times the file;
#   - the same document with the usual DOCTYPE line after the XML
#     declaration, as the desktop trainers write it: the same goals.
# Each is made here, in a fresh folder; each figure is the median of
# IMPORT_RUNS runs (CPU time, user and system, and peak memory, as the
# kernel counts them for the process), and the program's lists are checked
# to be the script's, byte for byte.
# Most of the program's system time is not the import's own: each of the
# 500 lists is written to a synced temporary file renamed over it (two
# fsyncs), and each name is looked up by reading the folder
# (FileSystem::FindOnDisk). The instruction counts (callgrind) of the import
# itself, before and after, are in docs/decisions.md ("The import at
# scale"); how the memory goal was reached, by reading the entries in parts,
# in "A large KVTML 2 document read in parts".
# Usage: import_scale.sh path/to/vocamira
set -euo pipefail
program=$(realpath "$1")
script=$(realpath "$(dirname "$0")/import_baseline.py")
runs=${IMPORT_RUNS:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$script" make-csv "$work/pairs.csv"
python3 "$script" make-kvtml "$work/pairs.kvtml"
# In a folder of its own, so that its lists are named as the script's.
mkdir "$work/doctype"
python3 "$script" make-kvtml-doctype "$work/doctype/pairs.kvtml"

# "CPU-seconds user-seconds peak-KB" of one run of the command in a fresh
# folder $work/$1.
measure() {
  local folder=$work/$1
  shift
  rm -rf "$folder" && mkdir "$folder"
  (cd "$folder" && python3 "$script" measure "$@")
}

# The medians of each of the three figures of $runs runs.
median_of() {
  local name=$1
  shift
  for ((i = 0; i < runs; i++)); do measure "$name" "$@"; done >"$work/runs"
  local middle=$(((runs + 1) / 2))
  for field in 1 2 3; do
    cut -d' ' -f$field "$work/runs" | sort -n | sed -n "${middle}p"
  done | paste -sd' '
}

row() {
  local title=$1 input=$2 format=$3 share=$4
  read -r cpu user kb < <(median_of program "$program" import --force "$work/$input")
  read -r base base_user base_kb < <(median_of script python3 "$script" "$format" "$work/$input")
  diff -r "$work/program" "$work/script" >/dev/null || {
    echo "$title: the lists differ from the script's" >&2
    exit 1
  }
  local size
  size=$(stat -c %s "$work/$input")
  awk -v t="$title" -v c="$cpu" -v u="$user" -v k="$kb" -v b="$base" -v bu="$base_user" \
      -v bk="$base_kb" -v s="$share" \
      -v f="$size" -v memory="$5" 'BEGIN {
    goal = b * s
    printf "%-36s %.3f s CPU (user %.3f), %.1f MiB | script %.3f s (user %.3f), %.1f MiB\n",
      t, c, u, k / 1024, b, bu, bk / 1024
    printf "%-36s CPU %.2fx the script (goal %.2fx: %s)\n", "", c / b, s,
      c <= goal ? "met" : "not met"
    if (memory)
      printf "%-36s peak %.2fx the file of %.1f MB (goal 3x: %s)\n", "", k * 1024 / f, f / 1e6,
        k * 1024 <= 3 * f ? "met" : "not met"
  }'
}

echo "Import at scale (median of $runs runs; CPU is user + system)"
row "import of a 100,000-row CSV" pairs.csv csv 0.25 0
row "import of a 20 MB KVTML 2 document" pairs.kvtml kvtml 0.5 1
row "the same with a DOCTYPE line" doctype/pairs.kvtml kvtml 0.5 1

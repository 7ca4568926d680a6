#!/bin/sh
# Prints this array task's share of a list of paths: the tasks split the list into contiguous
# slices of nearly equal length, in order, so that the per-task summaries, joined in task order,
# keep the order of the list.
#   slice.sh LIST TASK COUNT    TASK from 0 to COUNT-1
# Task k of c takes lines floor(k*n/c)+1 .. floor((k+1)*n/c) of the n lines.
set -eu
[ $# -eq 3 ] || { echo "usage: slice.sh LIST TASK COUNT" >&2; exit 2; }
awk -v k="$2" -v c="$3" '
  NR == FNR { n++; next }
  FNR > int(k * n / c) && FNR <= int((k + 1) * n / c)
' "$1" "$1"

#!/bin/sh
# The cluster recipes of tools/cluster, run here: the Slurm array with the array variables set by
# hand for several task counts (more tasks than paths too), and the GNU parallel recipe (with
# parallel on the local host ":" when it is installed, else the same command lines through
# xargs). Each merged summary must be the bytes one run over the whole list writes.
#   recipe_test.sh QUELVANT_CLI TOOLS_CLUSTER CORPUS BAD_LOG
set -eu
cli=$1
tools=$2
corpus=$3
bad=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/quelvant-cluster.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir "$work/logs"
cp "$corpus"/*.log "$corpus"/*.out "$work/logs/"
cp "$bad" "$work/logs/zz_bad.log"
ls "$work"/logs/* >"$work/paths.txt"
n=$(wc -l <"$work/paths.txt")

status=0
"$cli" -q --files-from "$work/paths.txt" --summary "$work/whole.csv" || status=$?
[ "$status" -eq 1 ] || fail "the whole run exited with $status, not 1 (one bad log)"
[ "$(wc -l <"$work/whole.csv")" -eq $((n + 1)) ] || fail "whole.csv has not $n rows"

for count in 1 2 3 5 "$n" $((n + 7)); do
  rm -rf "$work/results" && mkdir "$work/results"
  : >"$work/slices.txt"
  task=0
  while [ "$task" -lt "$count" ]; do
    # Slurm numbers this array from 1 here (--array=1-COUNT).
    slice=$(sh "$tools/slice.sh" "$work/paths.txt" "$task" "$count" | wc -l)
    echo "$slice" >>"$work/slices.txt"
    sh "$tools/slice.sh" "$work/paths.txt" "$task" "$count" >>"$work/joined.txt"
    status=0
    SLURM_ARRAY_TASK_ID=$((task + 1)) SLURM_ARRAY_TASK_MIN=1 SLURM_ARRAY_TASK_COUNT=$count \
      SLURM_CPUS_PER_TASK=2 QUELVANT_CLI=$cli \
      sh "$tools/screen-array.sbatch" "$work/paths.txt" "$work/results" || status=$?
    [ "$status" -le 1 ] || fail "task $task of $count exited with $status"
    task=$((task + 1))
  done
  cmp -s "$work/joined.txt" "$work/paths.txt" || fail "the $count slices do not make up the list"
  rm "$work/joined.txt"
  spread=$(sort -n "$work/slices.txt" | sed -n '1p;$p' | awk 'NR == 1 { l = $1 } END { print $1 - l }')
  [ "$spread" -le 1 ] || fail "the slices of $count tasks differ by $spread paths"
  [ "$(ls "$work/results" | wc -l)" -eq "$count" ] || fail "not one summary per task of $count"
  sh "$tools/merge-summaries.sh" "$work"/results/summary-*.csv >"$work/merged.csv"
  cmp "$work/merged.csv" "$work/whole.csv" || fail "the merge of $count tasks differs"
  echo "slurm array of $count tasks: merged summary identical"
done

if command -v parallel >/dev/null 2>&1; then
  QUELVANT_CLI=$cli sh "$tools/screen-parallel.sh" "$work/paths.txt" : 4 >"$work/parallel.csv"
  echo "GNU parallel on host ':'"
else
  # The command line parallel runs per block of 4 paths, and the same header filter.
  mkdir "$work/blocks"
  split -l 4 "$work/paths.txt" "$work/blocks/block."
  ls "$work"/blocks/block.* | xargs -P 2 -I{} sh -c \
    '"$1" -q -j 0 --files-from - --summary - <"$2" >"$2.csv"; [ $? -le 1 ]' sh "$cli" {}
  cat "$work"/blocks/block.*.csv | awk 'NR == 1 { header = $0; print; next } $0 != header' \
    >"$work/parallel.csv"
  echo "GNU parallel not installed: the same command lines through xargs -P 2"
fi
cmp "$work/parallel.csv" "$work/whole.csv" || fail "the parallel recipe's summary differs"
echo "parallel recipe: summary identical"

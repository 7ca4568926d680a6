#!/bin/sh
# Times screening many real logs with a summary, against reading the same bytes with cat:
#   bench/screening.sh QUELVANT_CLI [COUNT] [CORPUS]
# Copies the corpus logs under COUNT distinct names (default 10000) into a temporary folder, warms
# the page cache, and times, best of three runs each:
#   cat      xargs cat over the list, to /dev/null (the cost of the bytes alone)
#   -j 1     quelvant-cli -q -j 1 --files-from LIST --summary FILE
#   -j 2     the same with -j 2
# The machine's load average is printed before and after: other work on the machine slows the
# parallel run first.
set -eu
cli=$1
count=${2:-10000}
corpus=${3:-$(dirname "$0")/../../shared/corpus}
work=$(mktemp -d "${TMPDIR:-/tmp}/quelvant-screening.XXXXXX")
trap 'rm -rf "$work"' EXIT

set -- "$corpus"/*.log "$corpus"/*.out
mkdir "$work/logs"
i=0
while [ "$i" -lt "$count" ]; do
  for log in "$@"; do
    [ "$i" -lt "$count" ] || break
    name=$(printf '%05d_%s' "$i" "$(basename "$log")")
    cp "$log" "$work/logs/$name"
    echo "$work/logs/$name"
    i=$((i + 1))
  done
done >"$work/list.txt"
bytes=$(cat "$work"/logs/* | wc -c)
echo "inputs: $count files, $bytes bytes, from $# corpus logs"

now() { date +%s.%N; }
best() { # best of three wall-clock times of the command, in seconds
  b=""
  for _ in 1 2 3; do
    t0=$(now)
    "$@" || [ $? -le 1 ]
    t1=$(now)
    t=$(echo "$t0 $t1" | awk '{ print $2 - $1 }')
    if [ -z "$b" ] || awk -v t="$t" -v b="$b" 'BEGIN { exit !(t < b) }'; then b=$t; fi
  done
  echo "$b"
}
runCat() { xargs cat <"$work/list.txt" >/dev/null; }
runCli() { "$cli" -q -j "$1" --files-from "$work/list.txt" --summary "$work/summary-$1.csv"; }

runCat # warm the page cache
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
tCat=$(best runCat)
t1=$(best runCli 1)
t2=$(best runCli 2)
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
cmp -s "$work/summary-1.csv" "$work/summary-2.csv" && echo "summaries of -j 1 and -j 2: identical"
echo "rows: $(($(wc -l <"$work/summary-1.csv") - 1)), ok: $(grep -c ',ok$' "$work/summary-1.csv")"
awk -v c="$tCat" -v a="$t1" -v b="$t2" 'BEGIN {
  printf "cat   %8.3f s\n-j 1  %8.3f s  (%.2f x cat)\n-j 2  %8.3f s  (-j 1 / -j 2 = %.2f)\n",
         c, a, a / c, b, a / b }'

#!/usr/bin/env bash
# Times screening many real logs with a summary, against reading the same bytes with cat:
#   bench/screening.sh QUELVANT_CLI [COUNT] [CORPUS]
# Copies the corpus logs under COUNT distinct names (default 10000) into a temporary folder, warms
# the page cache, and times in three rounds of the three commands, the fastest run of each counting
# (wall clock, and the CPU time of that run):
#   cat      xargs cat over the list, to /dev/null (the cost of the bytes alone)
#   -j 1     quelvant-cli -q -j 1 --files-from LIST --summary FILE
#   -j 2     the same with -j 2
# The machine's load average is printed before and after: on a machine busy with other work the
# second core is not free, and -j 2 cannot run twice as fast; its CPU time shows what it costs.
set -euo pipefail
cli=$1
count=${2:-10000}
corpus=${3:-$(dirname "$0")/../../shared/corpus}
work=$(mktemp -d "${TMPDIR:-/tmp}/quelvant-screening.XXXXXX")
trap 'rm -rf "$work"' EXIT

logs=("$corpus"/*.log "$corpus"/*.out)
mkdir "$work/logs"
# Input i is a copy of corpus log i mod the number of logs; tee writes all copies of one log.
for ((l = 0; l < ${#logs[@]}; ++l)); do
    names=()
    for ((i = l; i < count; i += ${#logs[@]})); do
        printf -v name '%s/logs/%05d_%s' "$work" "$i" "${logs[l]##*/}"
        names+=("$name")
    done
    ((${#names[@]} == 0)) || tee "${names[@]}" <"${logs[l]}" >/dev/null
done
ls "$work"/logs/* >"$work/list.txt"
bytes=$(cat "$work"/logs/* | wc -c)
echo "inputs: $(wc -l <"$work/list.txt") files, $bytes bytes, copies of ${#logs[@]} corpus logs"

runCat() { xargs cat <"$work/list.txt" >/dev/null; }
runCli() {
    "$cli" -q -j "$1" --files-from "$work/list.txt" --summary "$work/summary-$1.csv" 2>/dev/null ||
        (($? == 1))
}
# "wall cpu" of one run
timed() {
    local line
    line=$( { TIMEFORMAT='%R %U %S'; time "$@"; } 2>&1)
    read -r wall user sys <<<"$line"
    echo "$wall $(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')"
}

runCat # warm the page cache
echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
# Three rounds, each running all three commands in turn, so that a change in the machine's load
# meets all three alike; the fastest run of each counts.
declare -A wall cpu
for round in 1 2 3; do
    for what in cat 1 2; do
        if [[ $what == cat ]]; then r=$(timed runCat); else r=$(timed runCli "$what"); fi
        read -r w c <<<"$r"
        echo "round $round: ${what/#[12]/-j $what}: $w s wall, $c s cpu"
        if [[ -z ${wall[$what]:-} ]] || awk -v t="$w" -v b="${wall[$what]}" 'BEGIN { exit !(t < b) }'; then
            wall[$what]=$w cpu[$what]=$c
        fi
    done
done
catWall=${wall[cat]} catCpu=${cpu[cat]} oneWall=${wall[1]} oneCpu=${cpu[1]} twoWall=${wall[2]} twoCpu=${cpu[2]}
echo "load average after:  $(cut -d' ' -f1-3 /proc/loadavg)"
cmp -s "$work/summary-1.csv" "$work/summary-2.csv" && echo "summaries of -j 1 and -j 2: identical"
echo "rows: $(($(wc -l <"$work/summary-1.csv") - 1)), ok: $(grep -c ',ok$' "$work/summary-1.csv")"
awk -v c="$catWall" -v cc="$catCpu" -v a="$oneWall" -v ac="$oneCpu" -v b="$twoWall" -v bc="$twoCpu" 'BEGIN {
  printf "        wall (s)   cpu (s)\n"
  printf "cat   %9.3f %9.3f\n", c, cc
  printf "-j 1  %9.3f %9.3f   %.2f x the wall time of cat\n", a, ac, a / c
  printf "-j 2  %9.3f %9.3f   -j 1 / -j 2 wall = %.2f\n", b, bc, a / b }'

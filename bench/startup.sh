#!/usr/bin/env bash
# Times quelvant-cli's start-up alone against /bin/true, and lists the Qt libraries a run without
# a figure loads (none are expected; a run that writes a figure loads them from its painter
# module):
#   bench/startup.sh QUELVANT_CLI [ROUNDS]
# Each round runs `/bin/true` and `quelvant-cli --help` in turn, so that a change in the machine's
# load meets both alike; the medians of the rounds and the median of the per-round ratios count.
set -euo pipefail
cli=$1
rounds=${2:-51}

echo "Qt libraries loaded by a run without a figure:"
LD_DEBUG=files "$cli" --help 2>&1 >/dev/null | grep -o 'file=[^ ]*Qt[^ ]*' | sort -u || echo "  none"

# Milliseconds of one run.
timed() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
true_us=() cli_us=() ratios=()
for ((r = 0; r < rounds; ++r)); do
    t=$(timed /bin/true)
    c=$(timed "$cli" --help)
    true_us+=("$t") cli_us+=("$c")
    ratios+=("$(awk -v c="$c" -v t="$t" 'BEGIN { print c / t }')")
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "/bin/true:          median $(printf '%s\n' "${true_us[@]}" | median) us"
echo "quelvant-cli --help: median $(printf '%s\n' "${cli_us[@]}" | median) us"
echo "ratio per round:    median $(printf '%s\n' "${ratios[@]}" | median)," \
    "from $(printf '%s\n' "${ratios[@]}" | sort -g | head -1) to $(printf '%s\n' "${ratios[@]}" | sort -g | tail -1)"

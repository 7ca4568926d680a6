#!/usr/bin/env bash
# Times the whole process of loading a large output of each program read, against `wc -l` on the
# same file, and shows the peak memory of both:
#   bench/wholeload.sh QUELVANT_CLI [ROUNDS] [PROGRAM...]
# QUELVANT_LOG_MB sets the size of each output in megabytes (100 unless set; 1024 for the 1 GB
# case). PROGRAM is one or more of the names in the table below (all unless given).
#
# Each output is made from a real one as LogLoad_bench makes its Gaussian log: the lines before
# its first listing of excited states repeated until the file reaches the size, then the whole
# output, so that its listing comes last, as in a long optimisation job. The load must list the
# same states as the real output does. One file exists at a time, in a temporary folder under
# TMPDIR (/tmp unless set), removed when its case ends.
#
# Each round runs `wc -l FILE` and `quelvant-cli -q --listing /dev/null FILE` in turn (the order
# alternating from round to round), so that a change in the machine's load meets both alike; the
# medians of the rounds (wall clock, and user + system CPU time) and the median of the per-round
# ratios count. The peak resident memory of each comes from one more run under /usr/bin/time.
set -euo pipefail
cli=$1
rounds=${2:-11}
shift $(($# < 2 ? $# : 2))
megabytes=${QUELVANT_LOG_MB:-100}
here=$(cd "$(dirname "$0")" && pwd)
programs=$here/../tests/data/programs
corpus=$here/../../shared/corpus

# name; real output; the first line of its listing (a fixed string)
cases=(
    "gaussian;$corpus/cclib__basicGaussian09__dvb_td.out; Excitation energies and oscillator strengths:"
    "orca;$corpus/cclib__basicORCA6.0__dvb_td.out;EXCITED STATES"
    "qchem;$programs/cclib__QChem5.4__dvb_td.out;TDDFT/TDA Excitation Energies"
    "nwchem;$programs/cclib__NWChem7.0__dvb_td.out;NWChem TDDFT Module"
    "gamess;$programs/cclib__GAMESS-US2018__dvb_td.out;SINGLET EXCITATIONS"
    "firefly;$programs/cclib__Firefly8.0__dvb_td.out; EXCITED STATE "
    "turbomole;$programs/turbomole/cclib__Turbomole7.4__CO_TD_escf.out; 1 singlet a excitation"
    "turbomole-ricc2;$programs/turbomole/cclib__Turbomole7.4__CO_cc2_TD_CO.log;| sym | multi | state |"
    "dalton;$programs/dalton/cclib__DALTON-2015__dvb_td.out;@ Excited state no:"
    "adf;$programs/adf/cclib__ADF2013.01__dvb_td.adfout;Final excitation energies"
    "jaguar;$programs/jaguar/cclib__Jaguar8.3__dvb_td.out;Excited State"
    "psi4;$programs/psi4/psi4__tdscf-6__output.ref;Sym: GS->ES (Trans)"
)

work=$(mktemp -d "${TMPDIR:-/tmp}/quelvant-wholeload.XXXXXX")
trap 'rm -rf "$work"' EXIT

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# "wall cpu" of one run, in milliseconds
timed() {
    local line wall user sys
    line=$( { TIMEFORMAT='%3R %3U %3S'; time "$@" >/dev/null 2>&1; } 2>&1)
    read -r wall user sys <<<"$line"
    awk -v w="$wall" -v u="$user" -v s="$sys" 'BEGIN { printf "%.1f %.1f\n", w * 1000, (u + s) * 1000 }'
}
peakKb() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -1; }
loadCli() { "$cli" -q --listing /dev/null "$1"; }

# Makes $work/big from a real output: its lines before the first one holding the marker, repeated,
# then the whole output.
makeBig() {
    local source=$1 marker=$2 first copies
    first=$(grep -n -m1 -F -- "$marker" "$source" | cut -d: -f1)
    [[ -n $first ]] || { echo "no \"$marker\" in $source" >&2; return 1; }
    head -n $((first - 1)) "$source" >"$work/opening"
    copies=$(((megabytes * 1024 * 1024 + $(stat -c %s "$work/opening") - 1) / $(stat -c %s "$work/opening")))
    { yes "$work/opening" || true; } | head -n "$copies" | xargs cat >"$work/big"
    cat "$source" >>"$work/big"
    rm "$work/opening"
}

echo "outputs of $megabytes MB, $rounds rounds; load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-16s %9s %9s %9s %9s %7s %9s %9s\n' program "wc ms" "cli ms" "wc cpu" "cli cpu" ratio \
    "wc KiB" "cli KiB"
for entry in "${cases[@]}"; do
    IFS=';' read -r name source marker <<<"$entry"
    if (($# > 0)) && [[ " $* " != *" $name "* ]]; then continue; fi
    makeBig "$source" "$marker"
    # The large output must load to the states of the real one.
    if ! cmp -s <("$cli" -q --listing - "$source") <("$cli" -q --listing - "$work/big"); then
        echo "$name: the large output does not list the states of $source" >&2
        exit 1
    fi
    cat "$work/big" >/dev/null # into the page cache
    wcWall=() wcCpu=() cliWall=() cliCpu=() ratios=()
    for ((r = 0; r < rounds; ++r)); do
        if ((r % 2 == 0)); then
            read -r ww wcpu <<<"$(timed wc -l "$work/big")"
            read -r cw ccpu <<<"$(timed loadCli "$work/big")"
        else
            read -r cw ccpu <<<"$(timed loadCli "$work/big")"
            read -r ww wcpu <<<"$(timed wc -l "$work/big")"
        fi
        wcWall+=("$ww") wcCpu+=("$wcpu") cliWall+=("$cw") cliCpu+=("$ccpu")
        ratios+=("$(awk -v c="$cw" -v w="$ww" 'BEGIN { printf "%.3f", c / w }')")
    done
    printf '%-16s %9s %9s %9s %9s %7s %9s %9s\n' "$name" \
        "$(printf '%s\n' "${wcWall[@]}" | median)" "$(printf '%s\n' "${cliWall[@]}" | median)" \
        "$(printf '%s\n' "${wcCpu[@]}" | median)" "$(printf '%s\n' "${cliCpu[@]}" | median)" \
        "$(printf '%s\n' "${ratios[@]}" | median)" \
        "$(peakKb wc -l "$work/big")" "$(peakKb "$cli" -q --listing /dev/null "$work/big")"
    rm "$work/big"
done
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "ms: median wall clock; cpu: median user + system ms; ratio: median of quelvant-cli / wc -l" \
    "per round; KiB: peak resident memory"

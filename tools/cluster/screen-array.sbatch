#!/bin/sh
# One task of a Slurm job array screening the logs listed in paths.txt (one path per line):
#   sbatch --array=0-99 tools/cluster/screen-array.sbatch paths.txt results/
# Each task runs its slice of the list on the cores Slurm gives it and writes
# results/summary-NNNNN.csv (zero-padded, so that the names sort in task order).
#SBATCH --job-name=quelvant-screen
#SBATCH --cpus-per-task=4
#SBATCH --time=01:00:00
set -eu
list=$1
results=$2
cli=${QUELVANT_CLI:-quelvant-cli}
here=$(dirname "$0")
# Slurm may be asked for indices that do not start at 0 (--array=1-100): count from the first.
task=$((SLURM_ARRAY_TASK_ID - ${SLURM_ARRAY_TASK_MIN:-0}))
name=$(printf 'summary-%05d.csv' "$task")
sh "$here/slice.sh" "$list" "$task" "$SLURM_ARRAY_TASK_COUNT" |
  "$cli" -q -j "${SLURM_CPUS_PER_TASK:-1}" --files-from - --summary "$results/$name"

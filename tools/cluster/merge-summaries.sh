#!/bin/sh
# Joins per-task summaries into one, the header once:  merge-summaries.sh results/summary-*.csv
exec awk 'FNR > 1 || NR == 1' "$@"

#!/bin/sh
# Screens the logs listed in LIST on several machines with GNU parallel, in blocks of BLOCK paths,
# and prints one summary in the order of the list (the header once):
#   screen-parallel.sh LIST HOSTS [BLOCK]     HOSTS as parallel's -S: "node1,node2" or ":" (here)
# The paths must name the same files on every host (a shared folder), and quelvant-cli must be on
# each host's PATH (or QUELVANT_CLI name it). Every block's quelvant-cli uses all cores of its host.
set -eu
list=$1
hosts=$2
block=${3:-1000}
cli=${QUELVANT_CLI:-quelvant-cli}
parallel --pipe -N "$block" --keep-order -S "$hosts" "$cli" -q -j 0 --files-from - --summary - \
  <"$list" | awk 'NR == 1 { header = $0; print; next } $0 != header'

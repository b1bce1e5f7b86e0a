#!/usr/bin/env bash
# Plays every campaign wave in the session benchmark (server and client in one
# process, a scripted player, each wave to its end or for 60 s) and prints one
# table: per wave (by its index in the benchmark, and its number) the CPU time
# of its busiest frame and when in the wave it falls, its 99th percentile and
# mean frame, the bytes a second sent to the client, how long it ran and whether it
# ended; then the waves with the busiest frames.
#
#   scripts/wave-frames.sh [krt_bench] [how many of the busiest to list]
#
# Given a file.csv instead of the benchmark program, prints the table of an
# earlier run saved with --benchmark_format=csv.
#
# Build the benchmarks first: cmake --build build --target krt_bench krt_data
set -euo pipefail
cd "$(dirname "$0")/.."
bench=${1:-build/bin/krt_bench}
worst=${2:-10}
if [[ $bench == *.csv ]]; then
    csv=$bench
else
    csv=$(mktemp)
    trap 'rm -f "$csv"' EXIT
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$bench" --benchmark_filter='^BM_Wave1Session/' \
        --benchmark_format=csv >"$csv" 2>/dev/null
fi
table=$(awk -F, '
    NR == 1 { for (i = 1; i <= NF; ++i) { gsub(/"/, "", $i); column[$i] = i }; next }
    /^"BM_Wave1Session\// {
        split($1, name, "/")
        if ($column["error_occurred"] == "true") {
            printf "%5d %4d %9s\n", name[2], name[2] + 1, "error"
            next
        }
        printf "%5d %4d %9.3f %6.2f %9.3f %9.3f %9.0f %7.1f %5s\n", name[2], name[2] + 1,
            $column["busiest_frame_ms"], $column["busiest_at_s"], $column["p99_frame_ms"], $column["mean_frame_ms"], $column["bytes_per_second"],
            $column["wave_seconds"], $column["ended"] == 1 ? "yes" : "no"
    }' "$csv")
header=$(printf "%5s %4s %9s %6s %9s %9s %9s %7s %5s" index wave busiest at_s p99 mean bytes/s seconds ended)
echo "CPU time of a frame in ms"
echo "$header"
echo "$table"
echo
echo "The $worst busiest frames"
echo "$header"
echo "$table" | sort -k3,3 -g -r | head -n "$worst"

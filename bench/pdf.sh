#!/usr/bin/env bash
# The PDF export of a catalogue of N artworks (default 20): wkhtmltopdf as the
# PDF worker runs it, then the worker's rendering, framing and stacking of the
# pages beside `mutool draw -r 97.2` on the same PDF (the pages alone, as PNG).
# Runs alternate, one of ours then one of mutool's; medians of RUNS (default 5),
# whole processes, and our own time inside the process.
# Usage: bench/pdf.sh [build folder] [N]
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
oeuvres=${2:-20}
runs=${RUNS:-5}
banc="$construction/tolvani-bench-pdf"
[ -x "$banc" ] || { echo "build tolvani-bench-pdf first" >&2; exit 1; }
command -v mutool >/dev/null || { echo "mutool is missing (scripts/setup.sh installs mupdf-tools)" >&2; exit 1; }

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
export HOME="$travail/home"
mkdir -p "$HOME/.tolvani" "$travail/mutool"
cd "$travail"

maintenant() { date +%s%N; }
mediane() { sort -n | awk '{v[NR]=$1} END {print (NR % 2) ? v[(NR+1)/2] : (v[NR/2]+v[NR/2+1])/2}'; }
chrono() { # FILE COMMAND...: wall ms appended to FILE, peak KB to FILE.mem, stderr to FILE.err
    local f=$1; shift
    local t0 t1
    t0=$(maintenant)
    /usr/bin/time -f %M -o "$f.m1" "$@" >/dev/null 2>"$f.e1" || { cat "$f.e1" >&2; exit 1; }
    t1=$(maintenant)
    echo $(( (t1 - t0) / 1000000 )) >>"$f"
    cat "$f.m1" >>"$f.mem"
    cat "$f.e1" >>"$f.err"
}
champ() { # FILE KEY: median of KEY=value in FILE.err
    sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1.err" | mediane
}
pic() { sort -n "$1.mem" | tail -1 | awk '{printf "%.0f", $1/1024}'; }

"$banc" catalogue "$oeuvres" 2>/dev/null
for _ in $(seq "$runs"); do
    chrono wk.t "$banc" pdf "$travail/catalogue.pdf"
done
for _ in $(seq "$runs"); do
    chrono nous.t "$banc" apercu "$travail/catalogue.pdf"
    rm -f mutool/*.png
    chrono mu.t mutool draw -q -r 97.2 -o "$travail/mutool/page%d.png" "$travail/catalogue.pdf"
done

pages=$(mutool info catalogue.pdf | sed -n 's/^Pages: //p')
n=$(mediane <nous.t); m=$(mediane <mu.t)
echo "$oeuvres artworks, $pages pages of $(identify -format '%wx%h' mutool/page1.png) at 97.2 dpi," \
     "PDF $(stat -c %s catalogue.pdf | awk '{printf "%.1f", $1/1e6}') MB; medians of $runs runs"
echo "| step | wall ms (whole process) | inside the process ms | peak MB |"
echo "|---|---|---|---|"
printf '| wkhtmltopdf (dpi 400) | %s | %s | %s |\n' "$(mediane <wk.t)" "$(champ wk.t operation_ms)" "$(pic wk.t)"
printf '| ours: render, frame, stack | %s | %s (render %s, frame and stack %s) | %s |\n' "$n" \
    "$(champ nous.t operation_ms)" "$(champ nous.t rasterise_ms)" "$(champ nous.t frame_stack_ms)" "$(pic nous.t)"
printf '| mutool draw -r 97.2 | %s | | %s |\n' "$m" "$(pic mu.t)"
awk -v n="$n" -v m="$m" 'BEGIN {printf "ours / mutool draw: %.2f (goal: at most 1.1)\n", n / m}'

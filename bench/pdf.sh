#!/usr/bin/env bash
# The PDF export of a catalogue of N artworks (default 20): wkhtmltopdf as the
# PDF worker runs it, then the worker's rendering, framing and stacking of the
# pages beside `mutool draw -r 97.2` on the same PDF (the pages alone, as PNG).
# Runs alternate, one of ours then one of mutool's; medians of RUNS (default 5):
# wall and processor time of whole processes, and our own times inside the
# process (the program pays its start once, not at each export). On a loaded
# machine the processor times compare better than the wall times.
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
chrono() { # FILE COMMAND...: wall ms to FILE, processor ms to FILE.cpu, peak KB to FILE.mem, stderr to FILE.err
    local f=$1; shift
    local t0 t1
    t0=$(maintenant)
    /usr/bin/time -f '%M %U %S' -o "$f.m1" "$@" >/dev/null 2>"$f.e1" || { cat "$f.e1" >&2; exit 1; }
    t1=$(maintenant)
    echo $(( (t1 - t0) / 1000000 )) >>"$f"
    awk '{print $1}' "$f.m1" >>"$f.mem"
    awk '{printf "%.0f\n", ($2 + $3) * 1000}' "$f.m1" >>"$f.cpu"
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

pages=$(mutool info catalogue.pdf 2>/dev/null | sed -n 's/^Pages: //p')
n=$(mediane <nous.t); m=$(mediane <mu.t)
ni=$(champ nous.t operation_ms); nc=$(champ nous.t operation_cpu_ms); mc=$(mediane <mu.t.cpu)
echo "$oeuvres artworks, $pages pages of $(identify -format '%wx%h' mutool/page1.png) at 97.2 dpi," \
     "PDF $(stat -c %s catalogue.pdf | awk '{printf "%.1f", $1/1e6}') MB; medians of $runs runs;" \
     "load average $(cut -d' ' -f1 /proc/loadavg) on $(nproc) cores"
echo "| step | whole process: wall ms | processor ms | inside the process: wall ms | processor ms | peak MB |"
echo "|---|---|---|---|---|---|"
printf '| wkhtmltopdf (dpi 400) | %s | %s | %s | | %s |\n' "$(mediane <wk.t)" "$(mediane <wk.t.cpu)" \
    "$(champ wk.t operation_ms)" "$(pic wk.t)"
printf '| ours: render, frame, stack | %s | %s | %s (render %s, frame and stack %s) | %s | %s |\n' "$n" \
    "$(mediane <nous.t.cpu)" "$ni" "$(champ nous.t rasterise_ms)" "$(champ nous.t frame_stack_ms)" "$nc" \
    "$(pic nous.t)"
printf '| mutool draw -r 97.2 | %s | %s | | | %s |\n' "$m" "$mc" "$(pic mu.t)"
awk -v n="$n" -v m="$m" -v ni="$ni" -v nc="$nc" -v mc="$mc" 'BEGIN {
    printf "ours / mutool draw (goal: at most 1.1): whole processes %.2f;", n / m
    printf " our step inside the program %.2f (wall), %.2f (processor)\n", ni / m, nc / mc }'

#!/usr/bin/env bash
# Time from the start of the program's process to the main window's first
# paint, under Xvfb at 1920 x 1080 with a fresh HOME each run.
# Usage: bench/demarrage.sh [build folder] (RUNS=n, default 5). Prints each
# run and the median, with the number of font families installed.
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
runs=${RUNS:-5}
ecran=""
for n in $(seq 60 99); do [ -e /tmp/.X$n-lock ] || { ecran=":$n"; break; }; done
Xvfb "$ecran" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
trap 'kill $xvfb 2>/dev/null || true' EXIT
sleep 1
echo "familles de polices (fc-list) : $(fc-list : family | sort -u | wc -l)"
durees=()
for i in $(seq "$runs"); do
    maison=$(mktemp -d)
    debut=$(date +%s%3N)
    sortie=$(cd "$construction" && HOME="$maison" XDG_RUNTIME_DIR="$maison" DISPLAY="$ecran" TOLVANI_MESURE_PREMIER_AFFICHAGE=1 ./tolvani)
    fin=$(echo "$sortie" | sed -n 's/^premier_affichage_ms=//p')
    rm -rf "$maison"
    durees+=($((fin - debut)))
    echo "run $i : $((fin - debut)) ms"
done
printf '%s\n' "${durees[@]}" | sort -n | awk '{v[NR]=$1} END {print "médiane : " v[int((NR+1)/2)] " ms"}'

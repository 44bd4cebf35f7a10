#!/usr/bin/env bash
# Runs one libFuzzer target of the sanitizer build for a given time:
#   fuzz/lancer.sh fuzz_valeurs_donnees 600 [build-san]
# The seeds of fuzz/corpus/<target>/ are read, never written: what the run
# finds goes to <build>/fuzz/corpus-<target>/, and any crash, leak or timeout
# input to <build>/fuzz/trouvailles-<target>/. Exits non-zero on a finding.
set -euo pipefail

if [ $# -lt 2 ]; then
    echo "usage : $0 CIBLE SECONDES [DOSSIER_CONSTRUCTION]" >&2
    exit 2
fi
racine="$(cd "$(dirname "$0")/.." && pwd)"
cible="$1"
secondes="$2"
construction="$(cd "${3:-$racine/build-san}" && pwd)"
programme="$construction/fuzz/$cible"
graines="$racine/fuzz/corpus/$cible"
travail="$construction/fuzz/corpus-$cible"
trouvailles="$construction/fuzz/trouvailles-$cible"

if [ ! -x "$programme" ]; then
    echo "$programme introuvable : configurer avec CC=clang CXX=clang++ -DTOLVANI_SANITISEURS=ON" \
        "puis cmake --build ... --target $cible" >&2
    exit 2
fi
mkdir -p "$travail" "$trouvailles"
set -a
# shellcheck disable=SC1091
. "$construction/sanitiseurs.env"
set +a

options=(-timeout=30 -print_final_stats=1 -artifact_prefix="$trouvailles/")
[ -f "$racine/fuzz/$cible.dict" ] && options+=(-dict="$racine/fuzz/$cible.dict")
# The shrink journals every run and the journal is rewritten whole each time
# (it only grows within a process): the image target restarts every two
# thousand runs so that writing it stays cheap. A leak check after every
# input halves its speed (glib and libvips keep memory from one input to the
# next): leaks are looked for at each restart instead. Its stdout holds the
# failure lines of every damaged picture.
lot=0
if [ "$cible" = fuzz_image_oeuvre ]; then
    lot=2000
    options+=(-close_fd_mask=1 -detect_leaks=0)
fi

debut=$SECONDS
executions=0
journal="$construction/fuzz/$cible.log"
: >"$journal"
while :; do
    restant=$((secondes - (SECONDS - debut)))
    [ "$restant" -le 0 ] && break
    etat=0
    "$programme" "${options[@]}" -max_total_time="$restant" -runs="$([ $lot -gt 0 ] && echo $lot || echo -1)" \
        "$travail" "$graines" >>"$journal" 2>&1 || etat=$?
    n=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$journal" | tail -1 | grep -o '[0-9]*$' || echo 0)
    executions=$((executions + n))
    if [ "$etat" -ne 0 ]; then
        tail -n 60 "$journal" >&2
        echo "$cible : trouvaille après $((SECONDS - debut)) s et $executions exécutions (code $etat)," \
            "entrée dans $trouvailles/" >&2
        exit 1
    fi
    [ $lot -eq 0 ] && break
done
echo "$cible : $((SECONDS - debut)) s, $executions exécutions, $(find "$travail" -type f | wc -l) entrées" \
    "au corpus, aucune trouvaille (journal : $journal)"

#!/bin/sh
# Installs the build into a temporary prefix, then starts the installed
# program offscreen from another working directory with a fresh HOME, with
# the probe loaded: it must show its resources and catalogues, and leave
# the working directory empty.
# Usage: verifier_installation.sh CMAKE BUILD_FOLDER PROBE_LIBRARY
set -u
cmake=$1 construction=$2 sonde=$(realpath "$3")
if [ ! -f "$sonde" ]; then
  echo "ECHEC : sonde $3 introuvable"
  exit 1
fi
racine=$(mktemp -d)
trap 'rm -rf "$racine"' EXIT
prefixe=$racine/prefixe

if ! "$cmake" --install "$construction" --prefix "$prefixe" >"$racine/installation.log" 2>&1; then
  cat "$racine/installation.log"
  echo "ECHEC : cmake --install"
  exit 1
fi

echec=0
for fichier in bin/tolvani share/tolvani/ressources_tolvani/mur_001.png \
  share/tolvani/ressources_tolvani/mur_008_reflet.png share/tolvani/ressources_tolvani/mesures_murs.tsv \
  share/tolvani/ressources_tolvani/hauteurs_decorations.tsv \
  share/tolvani/ressources_velk \
  share/locale/en/LC_MESSAGES/tolvani.mo share/locale/fr/LC_MESSAGES/tolvani.mo \
  share/applications/org.example.tolvani.desktop share/metainfo/org.example.tolvani.metainfo.xml \
  share/icons/hicolor/48x48/apps/tolvani.png share/icons/hicolor/128x128/apps/tolvani.png \
  share/icons/hicolor/256x256/apps/tolvani.png share/icons/hicolor/scalable/apps/tolvani.svg \
  share/man/man1/tolvani.1 share/tolvani/doc/tolvani.html; do
  if [ ! -e "$prefixe/$fichier" ]; then
    echo "ECHEC : $fichier n'est pas installé"
    echec=1
  fi
done

# French, then English: each start with its own empty HOME and working directory.
for essai in "fr_FR.UTF-8:Conception et exportation" "en_US.UTF-8:Design and export"; do
  langue=${essai%%:*}
  onglet=${essai#*:}
  maison=$(mktemp -d "$racine/maison.XXXXXX")
  ailleurs=$(mktemp -d "$racine/ailleurs.XXXXXX")
  echo "== $langue, depuis $ailleurs"
  # The probe is preloaded into the program only, not into timeout: in the
  # sanitizer build it needs the sanitizer runtime the program carries.
  (cd "$ailleurs" && env -u LANGUAGE -u LC_ALL -u LC_MESSAGES HOME="$maison" LANG="$langue" \
    QT_QPA_PLATFORM=offscreen TOLVANI_SONDE_BASE="$prefixe/share/tolvani" TOLVANI_SONDE_ONGLET="$onglet" \
    timeout 240 env LD_PRELOAD="$sonde${LD_PRELOAD:+:$LD_PRELOAD}" "$prefixe/bin/tolvani" \
    >"$racine/sortie.log" 2>&1)
  statut=$?
  grep "^sonde" "$racine/sortie.log"
  if [ $statut -ne 0 ] || ! grep -q "^sonde : vérification faite, 0 échec" "$racine/sortie.log"; then
    tail -n 30 "$racine/sortie.log"
    echo "ECHEC : le programme installé ($langue) a fini avec le statut $statut"
    echec=1
  fi
  if [ -n "$(ls -A "$ailleurs")" ]; then
    echo "ECHEC : le programme a écrit dans son dossier de travail :"
    ls -A "$ailleurs"
    echec=1
  fi
  if [ ! -d "$maison/.tolvani" ]; then
    echo "ECHEC : pas de dossier de données dans le HOME"
    echec=1
  fi
done
exit $echec

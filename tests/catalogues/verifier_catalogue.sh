#!/bin/sh
# Checks that a translation is complete: every entry translated, none fuzzy
# (msgfmt --statistics --check), and every message of the template present.
# Usage: verifier_catalogue.sh MSGFMT MSGMERGE MSGATTRIB LANGUE.po TEMPLATE.pot
set -u
msgfmt=$1 msgmerge=$2 msgattrib=$3 po=$4 pot=$5
echec=0

statistiques=$("$msgfmt" --statistics --check -o /dev/null "$po" 2>&1)
statut=$?
echo "$statistiques"
if [ $statut -ne 0 ]; then
  echo "ECHEC : msgfmt --check refuse $po"
  echec=1
fi
case $statistiques in
  *untranslated*|*fuzzy*)
    echo "ECHEC : $po a des entrées non traduites ou approximatives (fuzzy)"
    echec=1 ;;
esac

# The template merged with the translation: what stays untranslated is
# missing from the translation.
temporaire=$(mktemp)
trap 'rm -f "$temporaire"' EXIT
if ! "$msgmerge" --quiet --no-fuzzy-matching --no-wrap -o "$temporaire" "$po" "$pot"; then
  echo "ECHEC : msgmerge n'a pas pu fusionner $po avec $pot"
  exit 1
fi
# Each missing message as its msgid lines (the header, msgid "", aside).
manquants=$("$msgattrib" --untranslated --no-obsolete --no-wrap --no-location "$temporaire" |
  awk '/^msgid /{bloc=$0; dans=1; next}
       /^msgstr /{if (dans && bloc != "msgid \"\"") print "  " bloc; dans=0; next}
       dans && /^"/{bloc=bloc " " $0}')
if [ -n "$manquants" ]; then
  echo "ECHEC : messages de $(basename "$pot") absents de $(basename "$po") (à traduire) :"
  printf '%s\n' "$manquants"
  echec=1
fi
exit $echec

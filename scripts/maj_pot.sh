#!/bin/sh
# Refreshes po/tolvani.pot from the sources: texts marked with traduire("..."),
# traduire_contexte("context", "...") (a msgctxt entry) or N_("...").
set -e
xgettext=${1:-xgettext}
version=${2:-0}
find src -name '*.cpp' -o -name '*.h' | sort | xargs "$xgettext" --from-code=UTF-8 --language=C++ \
  --keyword=traduire --keyword=traduire_contexte:1c,2 --keyword=N_ --package-name=tolvani --package-version="$version" \
  --sort-by-file -o po/tolvani.pot

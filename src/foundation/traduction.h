#pragma once

#include <QString>

// The translation of a French source text through the "tolvani" catalogue.
// Without a catalogue the text comes back unchanged.
QString traduire(const char *texte_source);

// The translation of a text that serves in several roles ("Annuler" is the
// undo action and a dialog's cancel button): the context names the role, so
// that the catalogue holds one entry per role (msgctxt, as pgettext).
QString traduire_contexte(const char *contexte, const char *texte_source);

// Marks a text for the catalogue without translating it here.
#define N_(texte) texte

// Loads the catalogue of folder "locale" (relative to the working directory,
// or the installed catalogues of an installed program)
// for the language given by the first two letters of the locale name.
// Returns the locale name it used.
QString initialiser_catalogue(const QString &nom_locale);

// The first two letters of a locale name ("fr_FR" -> "fr").
QString langue_du_locale(const QString &nom_locale);

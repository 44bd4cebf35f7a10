#pragma once

#include "resultat.h"

#include <QString>

// The six decoration categories of phase 4, in the order of the page, with
// their pictures of the resource directory: entry k (from 1) of a category
// shows the file <prefixe><k on three digits>.png.
struct CategorieDecoration
{
    const char *case_texte;    // the check box
    const char *modele_entree; // the entry text, %1 standing for k
    const char *prefixe;
    int nombre;
    const char *journal_cochee;
    const char *journal_decochee;
};

inline constexpr int nombre_categories_decoration = 6;
extern const CategorieDecoration categories_decoration[nombre_categories_decoration];

QString entree_decoration(const CategorieDecoration &categorie, int k);
QString fichier_decoration(const CategorieDecoration &categorie, int k);

// Replaces the decoration working image of the data directory by a full copy
// of a catalogue picture. The old working image is removed first, so when the
// picture is missing none is left and the failure names the missing file.
Resultat ecrire_image_de_travail_decoration(const QString &fichier);

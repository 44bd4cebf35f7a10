#pragma once

#include "types_panneaux.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>

// What "Panneau" and "Texte" read from the data directory when clicked,
// every fallback applied: the wall view only draws the result.

inline const QColor couleur_panneau_defaut{120, 136, 145, 160};
inline constexpr int arrondi_panneau_secours = 20;

struct ReglagesPanneau
{
    const TypePanneau *type = nullptr;
    QSize taille;
    QColor couleur;
    int contour = 0;
    int arrondi = 0;
    bool ombre = false;
};
ReglagesPanneau lire_reglages_panneau();

inline constexpr char famille_texte_defaut[] = "Liberation Sans";
inline constexpr int taille_texte_defaut = 12;

struct ReglagesTexte
{
    QString texte;
    QFont police;
    QColor couleur;
    bool ombre = false;
};
ReglagesTexte lire_reglages_texte();

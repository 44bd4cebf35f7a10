#pragma once

#include <QPainterPath>
#include <QSize>
#include <QString>

// The ten panel types of phase 3, in the order of its combo box. The label is
// stored as the choice and compared translated.
struct TypePanneau
{
    const char *libelle;
    const char *icone;
    QSize taille; // empty for the free types, sized by the page's spin boxes
    bool arrondi;
    bool libre;
};

inline constexpr int nombre_types_panneaux = 10;
extern const TypePanneau types_panneaux[nombre_types_panneaux];

// The type a stored label names; nothing for any other text.
const TypePanneau *type_panneau_de_libelle(const QString &libelle);

// The panel's outline in its item's coordinates: the rectangle of the given
// size from (marge_forme_panneau, marge_forme_panneau), its corners rounded by
// rayon (absolute units) when asked.
inline constexpr int marge_forme_panneau = 10;
QPainterPath forme_panneau(const QSize &taille, bool arrondi, int rayon);

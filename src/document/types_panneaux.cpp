/*
 * Holds the fixed table of panel types and answers two questions: which row a stored label names,
 * and what outline a panel of a given size has. The lookup hands back a row of the table itself,
 * whose size and corner flag can go on to forme_panneau; a free type has no size there, so the
 * caller must supply one.
 */
#include "types_panneaux.h"

#include "reglages.h"
#include "traduction.h"

// A row added here needs nombre_types_panneaux raised with it: too many rows do not compile, and
// too few leave zeroed ones with a null label at the end.
const TypePanneau types_panneaux[nombre_types_panneaux] = {
    {N_("Panneau format carré, coins arrondis"), "image_panneau_format_carre_coins_arrondis.png",
     QSize(400, 400), true, false},
    {N_("Panneau format paysage, coins arrondis"), "image_panneau_format_paysage_coins_arrondis.png",
     QSize(400, 260), true, false},
    {N_("Panneau format portrait, coins arrondis"), "image_panneau_format_portrait_coins_arrondis.png",
     QSize(260, 400), true, false},
    {N_("Panneau panoramique, coins arrondis"), "image_panneau_panoramique_coins_arrondis.png",
     QSize(400, 90), true, false},
    {N_("Panneau format carré, coins carrés"), "image_panneau_format_carre_coins_carres.png", QSize(400, 400),
     false, false},
    {N_("Panneau format paysage, coins carrés"), "image_panneau_format_paysage_coins_carres.png",
     QSize(400, 260), false, false},
    {N_("Panneau format portrait, coins carrés"), "image_panneau_format_portrait_coins_carres.png",
     QSize(260, 400), false, false},
    {N_("Panneau panoramique, coins carrés"), "image_panneau_panoramique_coins_carres.png", QSize(400, 90),
     false, false},
    {N_("Panneau coins arrondis avec redimensionnement libre"),
     "image_panneau_coins_arrondis_redimensionnement_libre.png", QSize(), true, true},
    {N_("Panneau coins carrés avec redimensionnement libre"),
     "image_panneau_coins_carres_redimensionnement_libre.png", QSize(), false, true},
};

// The pointer leads into the static table: it stays valid and is not to be freed.
const TypePanneau *type_panneau_de_libelle(const QString &libelle)
{
    for (const TypePanneau &type : types_panneaux)
        if (est_libelle(libelle, type.libelle))
            return &type;
    return nullptr;
}

// A 400 by 90 panel covers x from 10 to 410 and y from 10 to 100.
QPainterPath forme_panneau(const QSize &taille, bool arrondi, int rayon)
{
    QPainterPath chemin;
    const QRectF rectangle(QPointF(marge_forme_panneau, marge_forme_panneau), QSizeF(taille));
    if (arrondi)
        chemin.addRoundedRect(rectangle, rayon, rayon, Qt::AbsoluteSize);
    else
        chemin.addRect(rectangle);
    return chemin;
}

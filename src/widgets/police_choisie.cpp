/*
 * Asks the font database for the chosen face, then sets the point size explicitly.
 */
#include "police_choisie.h"

#include <QFontDatabase>

QFont police_de_cle(const ClePolice &choix)
{
    QFont police = QFontDatabase().font(choix.famille, choix.style, choix.taille);
    police.setPointSize(choix.taille);
    return police;
}

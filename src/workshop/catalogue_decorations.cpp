/*
 * Describes the decoration pictures as a table of categories and brings one of them into use. A
 * row of the table and a number k give the entry text and the file name; the file name then
 * selects the resource that is copied over the working image.
 */
#include "catalogue_decorations.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "traduction.h"

#include <QFile>
#include <QFileInfo>

// N_ only marks these texts for translation, so the rows hold the French source and each text is
// translated where it is used, as entree_decoration does.
const CategorieDecoration categories_decoration[nombre_categories_decoration] = {
    {N_("Personnages entiers"), N_("Personnage entier %1"), "personnage_entier_", 28,
     N_("(* Action) Case 'Personnages entiers' sélectionnée"),
     N_("(* Action) Case 'Personnages entiers' déselectionnée")},
    {N_("Personnages coupés"), N_("Personnage coupé %1"), "personnage_coupe_", 18,
     N_("(* Action) Case 'Personnages coupés' sélectionnée"),
     N_("(* Action) Case 'Personnages coupés' déselectionnée")},
    {N_("Cadres"), N_("Cadre %1"), "cadre_", 19, N_("(* Action) Case 'Cadres' sélectionnée"),
     N_("(* Action) Case 'Cadres' déselectionnée")},
    {N_("Mobilier"), N_("Mobilier %1"), "mobilier_", 25, N_("(* Action) Case 'Mobilier' sélectionnée"),
     N_("(* Action) Case 'Mobilier' déselectionnée")},
    {N_("Accessoires divers"), N_("Accessoire %1"), "accessoire_", 23,
     N_("(* Action) Case 'Accessoires' sélectionnée"), N_("(* Action) Case 'Accessoires' déselectionnée")},
    {N_("Nature"), N_("Nature %1"), "nature_", 15, N_("(* Action) Case 'Nature' sélectionnée"),
     N_("(* Action) Case 'Nature' déselectionnée")},
};

QString entree_decoration(const CategorieDecoration &categorie, int k)
{
    return traduire(categorie.modele_entree).arg(k);
}

QString fichier_decoration(const CategorieDecoration &categorie, int k)
{
    // With "cadre_" and k = 7 the name is "cadre_007.png".
    return QLatin1String(categorie.prefixe) + QStringLiteral("%1.png").arg(k, 3, 10, QLatin1Char('0'));
}

Resultat ecrire_image_de_travail_decoration(const QString &fichier)
{
    const QString travail = chemin_donnees(QLatin1String(fichier_travail::image_ajout_perso));
    // QFile::copy refuses an existing destination, so the old image must go first. The result
    // needs no test here: if the removal fails and the source exists, the copy below fails and
    // reports it.
    QFile::remove(travail);
    const QString source = ressource_tolvani(fichier);
    if (!QFileInfo::exists(source))
        return Resultat::echec(
            traduire("Image de décoration absente du dossier des ressources : %1").arg(source));
    // QFile::copy writes to a temporary name of the folder and renames it.
    if (!QFile::copy(source, travail))
        return Resultat::echec(
            traduire("L'image de décoration %1 n'a pas pu être copiée dans %2").arg(source, travail));
    // A copy keeps the source's permissions: a read-only resource must not
    // make the next choice unable to replace it.
    QFile::setPermissions(travail,
                          QFile::permissions(travail) | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return Resultat::succes();
}

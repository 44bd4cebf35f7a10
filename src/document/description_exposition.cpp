/*
 * Translates kinds, treatments and panel types to and from their stored identifiers, gathers the
 * current treatment settings, and compares two wall states by value. Reverse lookups search
 * through the forward function or the shared table, so both directions follow one spelling.
 * Unrecognised input yields an empty string, nullopt, false or -1, which callers have to test.
 * State comparison goes down from the wall to its elements and then to their details.
 */
#include "description_exposition.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "reglages.h"
#include "traitement_image_oeuvre.h"
#include "types_panneaux.h"

namespace {

struct CorrespondanceTraitement
{
    const char *identifiant;
    const char *libelle;
};
// The identifiers on the left are what gets stored: altering one makes
// est_identifiant_traitement() reject the values saved under the old spelling.
constexpr CorrespondanceTraitement traitements[] = {
    {"photo_brute", libelle::photo_brute},
    {"cadre_noir_classique", libelle::cadre_noir_classique},
    {"sous_verre_bordure", libelle::sous_verre_bordure},
    {"toile_peinte", libelle::toile_peinte},
};

// png_intermediaire is left out because it is only another form of image_intermediaire. A new
// field has to be added here by hand, or changes to it will go unnoticed.
bool memes_details(const DetailsElement &a, const DetailsElement &b)
{
    return a.genre == b.genre && a.image_intermediaire == b.image_intermediaire &&
           a.traitement == b.traitement && a.reglages == b.reglages && a.type_panneau == b.type_panneau &&
           a.taille_panneau == b.taille_panneau && a.couleur_panneau == b.couleur_panneau &&
           a.contour == b.contour && a.arrondi == b.arrondi && a.ressource == b.ressource &&
           a.accrochage == b.accrochage;
}

// png_image is left out for the same reason. QPointF compares position with a small tolerance,
// while echelle, rotation and z must match exactly.
bool memes_elements(const ElementMur &a, const ElementMur &b)
{
    return memes_details(a.details, b.details) && a.identite == b.identite && a.position == b.position &&
           a.echelle == b.echelle && a.rotation == b.rotation && a.z == b.z && a.ombre == b.ombre &&
           a.image == b.image && a.chemin_original == b.chemin_original &&
           a.index_registre == b.index_registre && a.contenu == b.contenu && a.police == b.police &&
           a.couleur_texte == b.couleur_texte;
}

} // namespace

QString identifiant_genre(GenreElement genre)
{
    switch (genre) {
    case GenreElement::oeuvre:
        return QStringLiteral("oeuvre");
    case GenreElement::panneau:
        return QStringLiteral("panneau");
    case GenreElement::texte:
        return QStringLiteral("texte");
    case GenreElement::decoration:
        return QStringLiteral("decoration");
    }
    return {};
}

std::optional<GenreElement> genre_de_identifiant(const QString &identifiant)
{
    // A new kind must join this list as well as the switch above, or its identifier can be written
    // but not read back.
    for (GenreElement g :
         {GenreElement::oeuvre, GenreElement::panneau, GenreElement::texte, GenreElement::decoration})
        if (identifiant_genre(g) == identifiant)
            return g;
    return std::nullopt;
}

QString identifiant_traitement_de_libelle(const QString &libelle_traduit)
{
    // Takes the label either as translated or as written in the table, so an untranslated label is
    // still recognised.
    for (const auto &t : traitements)
        if (est_libelle(libelle_traduit, t.libelle) || libelle_traduit == QLatin1String(t.libelle))
            return QLatin1String(t.identifiant);
    return {};
}

bool est_identifiant_traitement(const QString &identifiant)
{
    if (identifiant.isEmpty())
        return true;
    for (const auto &t : traitements)
        if (identifiant == QLatin1String(t.identifiant))
            return true;
    return false;
}

QString identifiant_type_panneau(int index_type)
{
    if (index_type < 0 || index_type >= nombre_types_panneaux)
        return {};
    // The identifier is derived from the icon's file name: "image_x.png" gives "x". Renaming an
    // icon therefore changes the stored identifier. remove() takes out each "image_" wherever it
    // stands, and chop() drops the last four characters without checking them.
    QString nom = QLatin1String(types_panneaux[index_type].icone);
    nom.remove(QLatin1String("image_"));
    nom.chop(int(qstrlen(".png")));
    return nom;
}

int index_type_panneau(const QString &identifiant)
{
    // The empty test keeps an empty identifier from matching a type whose derived name is itself
    // empty.
    for (int i = 0; i < nombre_types_panneaux; ++i)
        if (!identifiant.isEmpty() && identifiant_type_panneau(i) == identifiant)
            return i;
    return -1;
}

ReglagesTraitement lire_reglages_traitement()
{
    ReglagesTraitement r;
    r.baguette = reglage::largeur_baguette_cadre.lire().value_or(reglage::largeur_baguette_cadre.depart);
    r.epaisseur = reglage::epaisseur_cadre_ou_toile.lire().value_or(reglage::epaisseur_cadre_ou_toile.depart);
    const auto texte = lire_texte(cle::largeur_couleur_bordure_oeuvre);
    // A missing text and one that cannot be parsed both end at the default colour.
    const CouleurRgb c =
        (texte ? lire_couleur_bordure(*texte) : std::nullopt).value_or(couleur_bordure_par_defaut);
    r.couleur_bordure = QColor(c[0], c[1], c[2]);
    r.largeur_bordure =
        reglage::largeur_bordure_sous_verre.lire().value_or(reglage::largeur_bordure_sous_verre.depart);
    r.hauteur_bordure =
        reglage::hauteur_bordure_sous_verre.lire().value_or(reglage::hauteur_bordure_sous_verre.depart);
    const auto marque = lire_texte(cle::reflet_sur_oeuvre);
    // No stored mark means no reflection.
    r.reflet = marque && est_marque_reflet(*marque);
    r.intensite_reflet = reglage::intensite_reflet.lire().value_or(reglage::intensite_reflet.depart);
    return r;
}

bool memes_etats(const EtatMur &a, const EtatMur &b)
{
    // Sizes are compared first because the loop indexes both lists with the same i. Elements are
    // matched by rank, so the same ones stacked in another order make a different state.
    if (a.elements.size() != b.elements.size())
        return false;
    for (int i = 0; i < a.elements.size(); ++i)
        if (!memes_elements(a.elements[i], b.elements[i]))
            return false;
    return a.mur == b.mur && a.pre_collecte == b.pre_collecte && a.images_oeuvres == b.images_oeuvres &&
           a.identites_collectees == b.identites_collectees && a.registre == b.registre &&
           a.identites_supprimees == b.identites_supprimees && a.prochaine_identite == b.prochaine_identite &&
           a.cadre_en_attente == b.cadre_en_attente && a.sous_verre_en_attente == b.sous_verre_en_attente &&
           a.oeuvres_chargees == b.oeuvres_chargees && a.oeuvres_supprimees == b.oeuvres_supprimees;
}

/*
 * Turns stored text into the complete settings a panel or a text is drawn with. Both readers work
 * alike: they read each value, parse it, and put a fallback where it is absent or unreadable, so a
 * caller has no missing value to handle. Nothing is kept between calls, so each click sees the
 * values stored at that moment.
 */
#include "elements_mur.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "police_choisie.h"
#include "reglages.h"
#include "traduction.h"
#include "valeurs_donnees.h"

namespace {

// An absent key and a text that does not parse both give nothing, so callers need one fallback for
// the two cases.
std::optional<QColor> couleur_lue(const char *cle)
{
    const auto texte = lire_texte(QLatin1String(cle));
    const auto couleur = texte ? analyser_couleur(*texte) : std::nullopt;
    if (!couleur)
        return std::nullopt;
    return QColor(couleur->rouge, couleur->vert, couleur->bleu, couleur->alpha);
}

} // namespace

ReglagesPanneau lire_reglages_panneau()
{
    ReglagesPanneau r;
    // The page writes type and free size when it is built; should they be
    // gone, its start values serve.
    const auto libelle = lire_texte(cle::choix_type_de_panneau_cartel);
    r.type = libelle ? type_panneau_de_libelle(*libelle) : nullptr;
    if (!r.type)
        r.type = &types_panneaux[0];
    // Only a free type looks at the stored width and height, each with its own fallback; the
    // others take the size of their table entry.
    r.taille = r.type->libre ? QSize(reglage::largeur_redim_libre_panneau.lire().value_or(
                                         reglage::largeur_redim_libre_panneau.depart),
                                     reglage::hauteur_redim_libre_panneau.lire().value_or(
                                         reglage::hauteur_redim_libre_panneau.depart))
                             : r.type->taille;

    const auto couleur = couleur_lue(cle::couleur_panneau_cartel);
    const auto contour = reglage::largeur_contour_panneau.lire();
    const auto arrondi = reglage::arrondi_panneau.lire();
    const auto ombre = reglage::ombrage_panneau_ou_texte.lire();
    // A stored colour counts only when outline, rounding and shadow can be read too. With one of
    // the four gone, the default colour is used, while the other three are still read one by one
    // below.
    if (couleur && contour && arrondi && ombre) {
        r.couleur = *couleur;
        r.contour = *contour;
        r.arrondi = *arrondi;
        r.ombre = *ombre == 1;
        return r;
    }
    // Until a panel colour is applied, the translucent blue-grey.
    r.couleur = couleur_panneau_defaut;
    r.contour = reglage::largeur_contour_panneau.lire().value_or(reglage::largeur_contour_panneau.depart);
    // The rounding falls back to its own constant, 20, not to the setting's start value as the
    // outline does.
    r.arrondi = reglage::arrondi_panneau.lire().value_or(arrondi_panneau_secours);
    r.ombre = reglage::ombrage_panneau_ou_texte.lire().value_or(0) == 1;
    return r;
}

ReglagesTexte lire_reglages_texte()
{
    ReglagesTexte r;
    // Family, style and size together: "Liberation Serif,Bold,24" is bold.
    const auto cle_police = lire_texte(cle::police_de_caractere_choisie);
    const auto police = cle_police ? analyser_police(*cle_police) : std::nullopt;
    r.police =
        police ? police_de_cle(*police) : QFont(QLatin1String(famille_texte_defaut), taille_texte_defaut);
    // No font chosen yet is the common case: it does not cancel the shadow.
    r.ombre = reglage::ombrage_panneau_ou_texte.lire().value_or(0) == 1;

    r.texte = lire_texte(cle::contenu_texte_utilisateur_panneau_cartel)
                  .value_or(traduire("Vous devez écrire un texte dans la zone de texte !!!"));
    r.couleur = couleur_lue(cle::couleur_police_de_caractere).value_or(QColor(0, 0, 0, 255));
    return r;
}

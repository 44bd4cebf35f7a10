/*
 * Builds the undoable change that gives one artwork a new hanging, and words the matching journal
 * line. The hanging is taken as given, without being fitted to the size of the work, so a caller
 * needing that goes through accrochage_corrige first.
 */
#include "commande_accrochage.h"

#include "traduction.h"

std::unique_ptr<ChangementExposition>
commande_accrochage(const Exposition &exposition, const QString &identite, const AccrochageOeuvre &accrochage)
{
    auto commande = std::make_unique<ChangementExposition>(ActionMur::reglage_accrochage);
    const ElementExposition *avant = exposition.element(identite);
    // The null test must come first, since the other two read through the pointer. The result is
    // never null: a caller recognises nothing to do by vide().
    if (!avant || avant->details.genre != GenreElement::oeuvre || avant->details.accrochage == accrochage)
        return commande;
    ElementExposition apres = *avant;
    apres.details.accrochage = accrochage;
    commande->modification(*avant, apres);
    return commande;
}

QString ligne_journal_accrochage(const AccrochageOeuvre &accrochage)
{
    QString ligne = traduire("(* Action) Accrochage de l'oeuvre : %1, chute %2 cm")
                        .arg(libelle_type_accrochage(accrochage.type), texte_cm(accrochage.chute_cm));
    if (accrochage.type == TypeAccrochage::deux_crochets)
        ligne += accrochage.ecart_cm ? traduire(", écart %1 cm").arg(texte_cm(*accrochage.ecart_cm))
                                     : traduire(", écart par défaut");
    return ligne + QLatin1Char('\n');
}

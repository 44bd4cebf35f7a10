/*
 * Turns hanging settings into stored identifiers, readable text and hook points, and checks them
 * against the size of the work. The two refusal functions hold the limits, and accrochage_corrige
 * calls them so that a repaired hanging follows the same limits as a typed one. points_accrochage
 * does no checking itself: it places the hooks from whatever drop and spacing it receives.
 */
#include "accrochage_oeuvre.h"

#include "traduction.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

QString identifiant_type_accrochage(TypeAccrochage type)
{
    return type == TypeAccrochage::deux_crochets ? QStringLiteral("deux_crochets")
                                                 : QStringLiteral("un_crochet");
}

std::optional<TypeAccrochage> type_accrochage_de_identifiant(const QString &identifiant)
{
    if (identifiant == QLatin1String("un_crochet"))
        return TypeAccrochage::un_crochet;
    if (identifiant == QLatin1String("deux_crochets"))
        return TypeAccrochage::deux_crochets;
    // Matching is exact, so other case, stray spaces or an empty text give nothing, and the caller
    // decides what to use instead.
    return std::nullopt;
}

QString libelle_type_accrochage(TypeAccrochage type)
{
    return type == TypeAccrochage::deux_crochets ? traduire("deux crochets") : traduire("un crochet");
}

QString texte_cm(double centimetres)
{
    QLocale francais(QLocale::French);
    francais.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounded first, so that -0.04 reads "0,0" and not "-0,0".
    const double arrondi = std::round(centimetres * 10) / 10 + 0.0;
    return francais.toString(arrondi == 0 ? 0.0 : arrondi, 'f', 1);
}

QString refus_chute(double chute_cm, const QSizeF &taille_cm)
{
    // Finiteness is tested first because NaN compares false with everything and would pass both
    // range checks as acceptable.
    if (!std::isfinite(chute_cm) || chute_cm < 0)
        return traduire("la chute doit être un nombre positif de centimètres");
    if (chute_cm > taille_cm.height())
        return traduire("la chute dépasse la hauteur de l'oeuvre (%1 cm)").arg(texte_cm(taille_cm.height()));
    return {};
}

QString refus_ecart(double ecart_cm, const QSizeF &taille_cm)
{
    // Unlike the drop, a spacing of zero is refused: both hooks would fall on one point. A spacing
    // equal to the full width passes.
    if (!std::isfinite(ecart_cm) || ecart_cm <= 0)
        return traduire("l'écart des crochets doit être un nombre de centimètres plus grand que zéro");
    if (ecart_cm > taille_cm.width())
        return traduire("l'écart des crochets dépasse la largeur de l'oeuvre (%1 cm)")
            .arg(texte_cm(taille_cm.width()));
    return {};
}

AccrochageOeuvre accrochage_corrige(const AccrochageOeuvre &accrochage, const QSizeF &taille_cm)
{
    AccrochageOeuvre resultat = accrochage;
    if (!refus_chute(resultat.chute_cm, taille_cm).isEmpty())
        resultat.chute_cm = chute_accrochage_par_defaut;
    // The default itself may not fit. On a work 4 cm high, a drop of 9 is refused and becomes 5,
    // which still exceeds 4, so it ends at 2.
    if (resultat.chute_cm > taille_cm.height())
        resultat.chute_cm = std::max(0.0, taille_cm.height() / 2);
    if (resultat.ecart_cm && !refus_ecart(*resultat.ecart_cm, taille_cm).isEmpty())
        resultat.ecart_cm.reset();
    return resultat;
}

double ecart_effectif(const AccrochageOeuvre &accrochage, double largeur_cm)
{
    return accrochage.ecart_cm.value_or(largeur_cm * part_ecart_crochets_par_defaut);
}

QVector<QPointF> points_accrochage(const AccrochageOeuvre &accrochage, double gauche, double droite,
                                   double haut)
{
    const double milieu = (gauche + droite) / 2;
    const double y = haut - accrochage.chute_cm;
    if (accrochage.type == TypeAccrochage::un_crochet)
        return {QPointF(milieu, y)};
    // With edges at 0 and 90 and no spacing set, the default is 60, so the hooks stand 30 either
    // side of 45: at 15 and 75.
    const double demi = ecart_effectif(accrochage, droite - gauche) / 2;
    return {QPointF(milieu - demi, y), QPointF(milieu + demi, y)};
}

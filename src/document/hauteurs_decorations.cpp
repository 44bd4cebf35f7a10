/*
 * Looks up a decoration's real height in the resource table, giving its entry, or nothing and a
 * reason. Each lookup reads the file again through lignes_tsv(), and
 * lire_ligne_hauteur_decoration() alone decides whether a line is well formed. The lookup then
 * only compares names and counts matches. hauteur_decoration() runs it on the program's own
 * resources and turns a refusal into a diagnostic.
 */
#include "hauteurs_decorations.h"

#include "chemin_data_ressources.h"
#include "diagnostics.h"
#include "lecture_tsv.h"

#include <QDir>
#include <QStringList>

namespace {

bool nom_de_fichier_valable(const QString &nom)
{
    const QLatin1String suffixe(".png");
    // The size test refuses a bare ".png", which has no name before its suffix.
    if (nom.size() <= suffixe.size() || !nom.endsWith(suffixe))
        return false;
    for (QChar c : nom.chopped(suffixe.size()))
        if (!((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
              (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_')))
            return false;
    return true;
}

// A row as the generator writes it: digits, nine at most.
std::optional<int> rang(const QString &texte)
{
    // Nine digits give at most 999999999, which fits an int, so toInt() cannot overflow.
    if (!que_des_chiffres(texte) || texte.size() > 9)
        return std::nullopt;
    return texte.toInt();
}

} // namespace

std::optional<HauteurDecoration> lire_ligne_hauteur_decoration(const QString &ligne)
{
    const QStringList champs = ligne.split(QLatin1Char('\t'));
    if ((champs.size() != 4 && champs.size() != 5) || !nom_de_fichier_valable(champs[0]))
        return std::nullopt;
    const QString &hauteur = champs[1];
    if (!decimal_strict(hauteur))
        return std::nullopt;
    const auto haut = rang(champs[2]);
    const auto bas = rang(champs[3]);
    // Equal rows pass: the object is then one pixel row high.
    if (!haut || !bas || *haut > *bas)
        return std::nullopt;
    HauteurDecoration entree;
    entree.fichier = champs[0];
    entree.hauteur_cm = hauteur.toDouble();
    // Both limits are accepted: 1 and 1000 pass, 0.9 and 1000.5 do not.
    if (!(entree.hauteur_cm >= hauteur_decoration_minimale &&
          entree.hauteur_cm <= hauteur_decoration_maximale))
        return std::nullopt;
    entree.rang_haut = *haut;
    entree.rang_bas = *bas;
    // With four fields, accrochage keeps its default, au_sol.
    if (champs.size() == 5) {
        if (champs[4] == QLatin1String("yeux")) {
            entree.accrochage = AccrochageDecoration::ligne_des_yeux;
        } else {
            if (!decimal_strict(champs[4]))
                return std::nullopt;
            entree.accrochage = AccrochageDecoration::au_mur;
            entree.centre_cm = champs[4].toDouble();
            // No lower test is needed: decimal_strict() admits no sign, so the centre is at least
            // 0.
            if (!(entree.centre_cm <= hauteur_decoration_maximale))
                return std::nullopt;
        }
    }
    return entree;
}

std::optional<HauteurDecoration> lire_hauteur_decoration(const QString &dossier, const QString &fichier,
                                                         QString *raison)
{
    auto refus = [raison](const QString &pourquoi) -> std::optional<HauteurDecoration> {
        if (raison)
            *raison = pourquoi;
        return std::nullopt;
    };
    const auto lignes = lignes_tsv(QDir(dossier).filePath(QLatin1String(nom_fichier_hauteurs_decorations)),
                                   taille_fichier_hauteurs_maximale, QStringLiteral("des hauteurs"), raison);
    // lignes_tsv() has already filled raison, so refus() is not called here.
    if (!lignes)
        return std::nullopt;
    std::optional<HauteurDecoration> trouvee;
    int lignes_du_fichier = 0;
    for (const auto &[numero, ligne] : *lignes) {
        const auto lue = lire_ligne_hauteur_decoration(ligne);
        if (!lue) {
            diagnostic(QStringLiteral("Hauteurs des décorations : ligne %1 mal formée, ignorée").arg(numero));
            continue;
        }
        // A malformed line yields no name to compare, so a picture named only on such a line ends
        // up reported as absent.
        if (lue->fichier != fichier)
            continue;
        ++lignes_du_fichier;
        trouvee = lue;
    }
    if (lignes_du_fichier == 0)
        return refus(QStringLiteral("image absente du fichier des hauteurs"));
    // Even identical repeated lines are refused, so the order of lines never decides which entry
    // counts.
    if (lignes_du_fichier > 1)
        return refus(QStringLiteral("image nommée plusieurs fois dans le fichier des hauteurs"));
    return trouvee;
}

std::optional<HauteurDecoration> hauteur_decoration(const QString &fichier)
{
    QString raison;
    const auto lue =
        lire_hauteur_decoration(chemin_ressources(QStringLiteral("ressources_tolvani")), fichier, &raison);
    if (!lue)
        diagnostic(QStringLiteral("Hauteur de la décoration %1 : %2 ; taille de l'image gardée")
                       .arg(fichier.isEmpty() ? QStringLiteral("sans nom") : fichier, raison));
    return lue;
}

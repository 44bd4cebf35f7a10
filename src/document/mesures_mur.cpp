/*
 * Finds a wall's scale and floor row in the resource table and its pixel size in the picture's
 * header, then joins them in one MesuresMur. lire_mesures_mur() is strict and refuses with a
 * reason as soon as one part fails. mesures_mur_dans() calls it first and, on refusal, builds
 * default measures and reports the reason, so its callers get measures in every case.
 */
#include "mesures_mur.h"

#include "chemin_data_ressources.h"
#include "diagnostics.h"
#include "identifiants_murs.h"
#include "lecture_tsv.h"

#include <QDir>
#include <QImageReader>
#include <QSize>
#include <QStringList>

namespace {

// The size the picture's header states; nothing when it cannot be read.
std::optional<QSize> taille_image(const QString &chemin)
{
    QImageReader lecteur(chemin);
    const QSize taille = lecteur.size();
    if (!taille.isValid() || taille.isEmpty())
        return std::nullopt;
    return taille;
}

QString chemin_image_mur(const QString &dossier, const QString &identifiant)
{
    return QDir(dossier).filePath(identifiant + QStringLiteral(".png"));
}

} // namespace

MesuresMur mesures_par_defaut(int largeur, int hauteur)
{
    MesuresMur m;
    m.largeur = largeur;
    m.hauteur = hauteur;
    m.echelle = echelle_mur_par_defaut;
    // Rows count from 0: a picture 720 pixels high gets its floor at row 719.
    m.rang_sol = hauteur - 1;
    return m;
}

std::optional<EntreeMesuresMur> lire_ligne_mesures_mur(const QString &ligne)
{
    const QStringList champs = ligne.split(QLatin1Char('\t'));
    // Only the form is judged here; the scale's limits and the floor row's place in the picture
    // are checked by lire_mesures_mur().
    if (champs.size() != 3 || !est_identifiant_mur(champs[0]))
        return std::nullopt;
    const QString &echelle = champs[1];
    if (!decimal_strict(echelle))
        return std::nullopt;
    // At most nine digits, so that toInt() below stays within an int.
    if (!que_des_chiffres(champs[2]) || champs[2].size() > 9)
        return std::nullopt;
    EntreeMesuresMur entree;
    entree.identifiant = champs[0];
    entree.echelle = echelle.toDouble();
    entree.rang_sol = champs[2].toInt();
    return entree;
}

std::optional<MesuresMur> lire_mesures_mur(const QString &dossier, const QString &identifiant,
                                           QString *raison)
{
    auto refus = [raison](const QString &pourquoi) -> std::optional<MesuresMur> {
        if (raison)
            *raison = pourquoi;
        return std::nullopt;
    };
    const auto lignes = lignes_tsv(QDir(dossier).filePath(QLatin1String(nom_fichier_mesures_murs)),
                                   taille_fichier_mesures_maximale, QStringLiteral("des mesures"), raison);
    if (!lignes)
        return std::nullopt;
    std::optional<EntreeMesuresMur> trouvee;
    int lignes_du_mur = 0;
    for (const auto &numerotee : *lignes) {
        const QString &ligne = numerotee.second;
        // A line naming the wall, well formed or not, is its entry.
        if (ligne.section(QLatin1Char('\t'), 0, 0) != identifiant)
            continue;
        // Counted before parsing: one good line and one malformed line for the same wall make two,
        // and the wall is refused as repeated.
        ++lignes_du_mur;
        trouvee = lire_ligne_mesures_mur(ligne);
    }
    if (lignes_du_mur == 0)
        return refus(QStringLiteral("mur absent du fichier des mesures"));
    // This test must come before the one on trouvee, which holds only the result of the last
    // matching line.
    if (lignes_du_mur > 1)
        return refus(QStringLiteral("mur nommé plusieurs fois dans le fichier des mesures"));
    if (!trouvee)
        return refus(QStringLiteral("ligne des mesures mal formée"));
    const auto taille = taille_image(chemin_image_mur(dossier, identifiant));
    if (!taille)
        return refus(QStringLiteral("image du mur illisible"));
    if (!(trouvee->echelle >= echelle_mur_minimum && trouvee->echelle <= echelle_mur_maximum))
        return refus(QStringLiteral("échelle hors des limites"));
    // The picture's height is needed here, hence the header read above: for 720 rows, 0 to 719 are
    // accepted.
    if (trouvee->rang_sol < 0 || trouvee->rang_sol >= taille->height())
        return refus(QStringLiteral("ligne du sol hors de l'image"));
    MesuresMur m;
    m.echelle = trouvee->echelle;
    m.rang_sol = trouvee->rang_sol;
    m.largeur = taille->width();
    m.hauteur = taille->height();
    return m;
}

MesuresMur mesures_mur_dans(const QString &dossier, const QString &identifiant)
{
    QString raison;
    if (const auto lues = lire_mesures_mur(dossier, identifiant, &raison))
        return *lues;
    // The refusal may concern only the table, so the picture's size is tried again and kept when
    // readable. A 1000 by 500 picture absent from the table gets 3 pixels per centimetre and floor
    // row 499.
    const QSize taille = taille_image(chemin_image_mur(dossier, identifiant))
                             .value_or(QSize(largeur_mur_par_defaut, hauteur_mur_par_defaut));
    const MesuresMur repli = mesures_par_defaut(taille.width(), taille.height());
    diagnostic(QStringLiteral("Mesures du mur %1 : %2 ; %3 px/cm et sol en bas de l'image")
                   .arg(identifiant, raison)
                   .arg(repli.echelle));
    return repli;
}

MesuresMur mesures_mur(const QString &identifiant)
{
    return mesures_mur_dans(chemin_ressources(QStringLiteral("ressources_tolvani")), identifiant);
}

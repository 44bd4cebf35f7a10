/*
 * Decides what the catalogue export shows, how its copies are named, and how its two text files
 * are written and read back. The functions keep no state beyond lists of reserved names, each
 * built on first use. Copy names carry most of the rules: the last part of a path loses its
 * underscores when it collides with a key or a family of working files, then is numbered until it
 * is free. Widths and comments have one function forming the lines and another reading them, so a
 * format change must touch both.
 */
#include "noms_catalogue.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "valeurs_donnees.h"

#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>

namespace {

QString sans_fin_de_ligne(QString ligne)
{
    // A loop, because a line can end in both characters: "a.jpg\r\n" loses the line feed, then the
    // carriage return.
    while (ligne.endsWith(QLatin1Char('\n')) || ligne.endsWith(QLatin1Char('\r')))
        ligne.chop(1);
    return ligne;
}

// Working files a copy must never replace.
const QStringList &noms_de_travail()
{
    static const QStringList noms = [] {
        using namespace fichier_travail;
        QStringList l;
        for (const char *nom :
             {image_mur, image_oeuvre, image_oeuvre_selectionnee, image_mur_redimensionnee_pour_reflet,
              image_ajout_perso, capture_scene, capture_scene_jpg, html_vers_image, pdf_png_final,
              feuille_impression_catalogue})
            l << QString::fromLatin1(nom).toLower();
        return l;
    }();
    return noms;
}

// Beginnings of the working files that are listed, used and deleted as
// families, without their last underscore: the PDF pages are deleted as
// "pdf_png_tolvani*".
const QStringList &debuts_de_travail()
{
    static const QStringList debuts = [] {
        using namespace fichier_travail;
        QStringList l;
        for (const char *debut :
             {prefixe_bande_reflet, prefixe_decoupe_gif, prefixe_page_pdf, pdf_png_final}) {
            // Cut at the first dot, so that a whole file name in the list also serves as a
            // beginning.
            QString d = QString::fromLatin1(debut).section(QLatin1Char('.'), 0, 0).toLower();
            if (d.endsWith(QLatin1Char('_')))
                d.chop(1);
            l << d;
        }
        return l;
    }();
    return debuts;
}

// Both forms of every key: the reader takes any file whose name holds one.
const QStringList &formes_des_cles()
{
    static const QStringList formes = [] {
        QStringList l;
        for (const QString &cle : toutes_les_cles())
            l << cle.toLower() << seconde_forme(cle).toLower();
        return l;
    }();
    return formes;
}

// Names that only a change of their characters can free: numbering them
// would keep the key or the beginning they hold. Every key, working name and
// beginning holds an underscore.
bool doit_perdre_ses_soulignes(const QString &nom_minuscule)
{
    const QString capture = QString::fromLatin1(fichier_travail::capture_scene).toLower();
    // The catalogue finds the wall capture by a name holding this one.
    if (nom_minuscule != capture && nom_minuscule.contains(capture))
        return true;
    for (const QString &forme : formes_des_cles())
        if (nom_minuscule.contains(forme))
            return true;
    for (const QString &debut : debuts_de_travail())
        if (nom_minuscule.startsWith(debut))
            return true;
    return false;
}

// Puts the number before the last dot: "a.b.jpg" with 2 gives "a.b-2.jpg". Without a dot, or with
// the only dot in front, it goes at the end: ".jpg" gives ".jpg-2".
QString numerote(const QString &nom, int numero)
{
    const int point = nom.lastIndexOf(QLatin1Char('.'));
    if (point <= 0)
        return nom + QLatin1Char('-') + QString::number(numero);
    return nom.left(point) + QLatin1Char('-') + QString::number(numero) + nom.mid(point);
}

} // namespace

QStringList oeuvres_exposees(const QStringList &lignes_chargees,
                             const std::optional<QStringList> &lignes_supprimees)
{
    QSet<QString> supprimees;
    for (const QString &ligne : lignes_supprimees.value_or(QStringList()))
        supprimees.insert(sans_fin_de_ligne(ligne));
    QStringList exposees;
    for (const QString &ligne : lignes_chargees) {
        const QString chemin = sans_fin_de_ligne(ligne);
        if (!chemin.isEmpty() && !supprimees.contains(chemin))
            exposees << chemin;
    }
    return exposees;
}

QString nom_fichier_oeuvre(const QString &chemin)
{
    // Section -1 is what follows the last slash; a path ending in a separator gives an empty name,
    // which noms_copies_distincts replaces.
    return QString(chemin).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
}

QStringList noms_copies_distincts(const QStringList &chemins)
{
    QStringList noms;
    QSet<QString> pris;
    for (const QString &chemin : chemins) {
        QString nom = nom_fichier_oeuvre(chemin);
        if (nom.isEmpty())
            nom = QStringLiteral("oeuvre");
        if (doit_perdre_ses_soulignes(nom.toLower()))
            nom.replace(QLatin1Char('_'), QLatin1Char('-'));
        QString candidat = nom;
        // Each try numbers the original name, not the last candidate. "a.jpg", "A.jpg", "a-2.jpg"
        // give "a.jpg", "A-2.jpg", "a-2-2.jpg", the third because "a-2.jpg" is already taken when
        // case is ignored.
        for (int numero = 2;
             pris.contains(candidat.toLower()) || noms_de_travail().contains(candidat.toLower()); ++numero)
            candidat = numerote(nom, numero);
        pris.insert(candidat.toLower());
        noms << candidat;
    }
    return noms;
}

int hauteur_vignette(const QSize &image, int largeur)
{
    if (image.width() <= 0 || image.height() <= 0)
        return 0;
    // The ratio first, as the catalogue always did: 2500 x 1100 at 200 gives 87.
    const double rapport = double(image.width()) / double(image.height());
    // Exact arithmetic would give 88 for that example; the quotient lands just below and is
    // truncated, so reordering the divisions can change a height by a pixel.
    const double hauteur = double(largeur) / rapport;
    // Converting a double beyond the range of int is undefined: a 1 x 20000000 picture at width
    // 200 would give 4000000000, hence the cap.
    return hauteur >= double(INT_MAX) ? INT_MAX : int(hauteur);
}

QSize taille_vignette(const QSize &image, int largeur)
{
    return {largeur, hauteur_vignette(image, largeur)};
}

QStringList lignes_largeurs_vignettes(const QVector<int> &valeurs_boites)
{
    QStringList lignes;
    const int nombre = std::max(int(valeurs_boites.size()), lignes_largeurs_minimum);
    for (int position = 0; position < nombre; ++position)
        lignes << QString::number(position < valeurs_boites.size() ? valeurs_boites[position]
                                                                   : largeur_vignette_sans_boite) +
                      QLatin1Char('\n');
    return lignes;
}

int largeur_vignette_lue(const std::optional<QStringList> &lignes, int position)
{
    if (!lignes)
        return largeur_vignette_sans_boite;
    if (position < 0 || position >= lignes->size())
        return largeur_vignette_minimum;
    // The full int range is passed so that widths the box does not offer reach the clamp: 900
    // becomes 500 and 10 becomes 50.
    const auto valeur = analyser_entier(lignes->at(position), INT_MIN, INT_MAX);
    if (!valeur)
        return largeur_vignette_minimum;
    return std::clamp(*valeur, largeur_vignette_minimum, largeur_vignette_maximum);
}

QString encoder_commentaire(const QString &commentaire)
{
    QString ligne = commentaire;
    // Pairs go first; otherwise one "\r\n" would turn into two separators and read back as two
    // line breaks.
    ligne.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    ligne.replace(QLatin1Char('\r'), QChar::LineSeparator);
    ligne.replace(QLatin1Char('\n'), QChar::LineSeparator);
    ligne.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    return ligne;
}

QString decoder_commentaire(const QString &ligne)
{
    return QString(ligne).replace(QChar::LineSeparator, QLatin1Char('\n'));
}

QString former_commentaires(const QString &commentaire_exposition, const QStringList &commentaires_oeuvres)
{
    QString texte = encoder_commentaire(commentaire_exposition) + QLatin1Char('\n');
    for (const QString &commentaire : commentaires_oeuvres)
        texte += encoder_commentaire(commentaire) + QLatin1Char('\n');
    return texte;
}

QStringList analyser_commentaires(const QStringList &lignes)
{
    QStringList pieces;
    // The lines are joined with nothing between them, so they must still carry their line ends.
    // The final line end leaves an empty piece last: "a\nb\n" gives "a", "b" and "".
    for (const QString &piece : lignes.join(QString()).split(QLatin1Char('\n')))
        pieces << decoder_commentaire(piece.endsWith(QLatin1Char('\r')) ? piece.chopped(1) : piece);
    return pieces;
}

QString nom_avec_suffixe_export(const QString &nom, const QString &suffixe)
{
    // QFileInfo looks at the file name alone, so a dot in a folder does not count: "v1.2/mur" gets
    // the suffix, while "mur.v2" stays as it is.
    return QFileInfo(nom).suffix().isEmpty() ? nom + suffixe : nom;
}

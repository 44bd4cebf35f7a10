#include "dessins.h"
#include "generateur.h"
#include "outils_image.h"

#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QRunnable>
#include <QSvgRenderer>
#include <QTextStream>
#include <QThreadPool>
#include <QVector>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

// Decorations follow the manifest: one line per image with its file name,
// category, source, recipe, description and the real height of what it
// shows. People come from public-domain openclipart drawings turned into one
// dark silhouette style; the rest is drawn here. Beside the pictures goes
// ressources_tolvani/hauteurs_decorations.tsv, which the program reads to
// show each decoration at its real size (src/document/hauteurs_decorations.h).

namespace {

const QColor couleur_silhouette(0x2b, 0x2d, 0x32);
constexpr int cote_decoration = 800;

struct Ligne
{
    QString fichier;
    QString categorie;
    QString source;
    QString recette;
    Parametres parametres;
    QString hauteur_cm;
    // Empty for an object standing on the floor; "yeux" or its centre's height in cm when hung.
    QString accrochage;
};

// A picture and the rows its drawn object takes, first and last: its
// contact shadow, when it has one, lies below.
struct Decoration
{
    QImage image;
    int rang_haut = 0;
    int rang_bas = 0;
};

// Digits with an optional fraction, as the program's reader accepts them.
bool hauteur_lisible(const QString &texte)
{
    static const QRegularExpression forme(QStringLiteral("^[0-9]+(\\.[0-9]+)?$"));
    return forme.match(texte).hasMatch() && texte.toDouble() >= 1 && texte.toDouble() <= 1000;
}

Parametres lire_parametres(const QString &texte)
{
    Parametres p;
    for (const QString &morceau : texte.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int egal = morceau.indexOf(QLatin1Char('='));
        if (egal > 0)
            p.insert(morceau.left(egal).trimmed(), morceau.mid(egal + 1).trimmed());
        else
            p.insert(morceau.trimmed(), QStringLiteral("1"));
    }
    return p;
}

QVector<Ligne> lire_manifeste(const QString &chemin, bool &ok)
{
    QVector<Ligne> lignes;
    QFile fichier(chemin);
    ok = fichier.open(QIODevice::ReadOnly | QIODevice::Text);
    if (!ok) {
        std::fprintf(stderr, "Manifeste illisible : %s\n", qPrintable(chemin));
        return lignes;
    }
    QTextStream flux(&fichier);
    flux.setCodec("UTF-8");
    while (!flux.atEnd()) {
        const QString texte = flux.readLine();
        if (texte.trimmed().isEmpty() || texte.startsWith(QLatin1Char('#')))
            continue;
        const QStringList champs = texte.split(QLatin1Char('\t'));
        if (champs.size() < 4) {
            std::fprintf(stderr, "Ligne de manifeste incomplète : %s\n", qPrintable(texte));
            ok = false;
            continue;
        }
        const QString hauteur = champs.size() > 6 ? champs[6] : QString();
        if (!hauteur_lisible(hauteur)) {
            std::fprintf(stderr, "Hauteur réelle absente ou illisible : %s\n", qPrintable(texte));
            ok = false;
            continue;
        }
        const QString accrochage = champs.size() > 7 ? champs[7] : QString();
        if (!accrochage.isEmpty() && accrochage != QLatin1String("yeux") && !hauteur_lisible(accrochage)) {
            std::fprintf(stderr, "Hauteur d'accrochage illisible : %s\n", qPrintable(texte));
            ok = false;
            continue;
        }
        lignes.append({champs[0], champs[1], champs[2], champs[3],
                       lire_parametres(champs.size() > 4 ? champs[4] : QString()), hauteur, accrochage});
    }
    return lignes;
}

// An openclipart drawing as a uniform dark figure; optionally mirrored,
// with its ground line cut off, or cut at the waist/hips (`coupe` = kept
// fraction of the height from the top).
QImage silhouette_svg(const QString &chemin, const Parametres &p)
{
    QSvgRenderer rendu(chemin);
    if (!rendu.isValid())
        return {};
    QSizeF taille = rendu.defaultSize();
    if (taille.isEmpty())
        taille = QSizeF(500, 1000);
    taille.scale(1400, 1400, Qt::KeepAspectRatio);
    QImage image = toile(qRound(taille.width()), qRound(taille.height()));
    {
        QPainter peintre(&image);
        peintre.setRenderHint(QPainter::Antialiasing);
        rendu.render(&peintre);
    }
    image = rogner_au_contenu(silhouette(image, couleur_silhouette), 0);
    const double rogner_bas = reel(p, QStringLiteral("rogner_bas"), 0);
    if (rogner_bas > 0)
        image =
            rogner_au_contenu(image.copy(0, 0, image.width(), qRound(image.height() * (1 - rogner_bas))), 0);
    if (p.contains(QStringLiteral("coupe"))) {
        const double garde = reel(p, QStringLiteral("coupe"), 0.55);
        image = rogner_au_contenu(image.copy(0, 0, image.width(), qRound(image.height() * garde)), 0);
    }
    if (p.value(QStringLiteral("miroir")) == QLatin1String("1"))
        image = image.mirrored(true, false);
    return image;
}

// Several openclipart figures standing side by side, feet on one line: the
// source lists them joined by '+', a trailing "|miroir" mirrors one;
// `hauteurs` gives each figure's height relative to the first (","-separated)
// and `chevauchement` how much of the narrower neighbour each overlaps.
QImage groupe_svg(const QString &source, const QString &racine_openclipart, const Parametres &p)
{
    const QStringList parties = source.split(QLatin1Char('+'));
    const QStringList hauteurs = p.value(QStringLiteral("hauteurs")).split(QLatin1Char(','));
    QVector<QImage> figures;
    int haut = 0;
    for (int i = 0; i < parties.size(); ++i) {
        QString partie = parties[i].mid(QStringLiteral("openclipart:").size());
        Parametres propres;
        if (partie.endsWith(QLatin1String("|miroir"))) {
            partie.chop(7);
            propres.insert(QStringLiteral("miroir"), QStringLiteral("1"));
        }
        QImage figure = silhouette_svg(racine_openclipart + QLatin1Char('/') + partie, propres);
        if (figure.isNull())
            return {};
        bool ok = false;
        const double relative = i < hauteurs.size() ? hauteurs[i].toDouble(&ok) : 1.0;
        const int h = qRound(1200 * (ok ? relative : 1.0));
        figure = figure.scaledToHeight(h, Qt::SmoothTransformation);
        haut = std::max(haut, h);
        figures.append(figure);
    }
    const double chevauchement = reel(p, QStringLiteral("chevauchement"), 0.1);
    int largeur = 0;
    QVector<int> abscisses;
    for (int i = 0; i < figures.size(); ++i) {
        if (i > 0)
            largeur -= qRound(chevauchement * std::min(figures[i - 1].width(), figures[i].width()));
        abscisses.append(largeur);
        largeur += figures[i].width();
    }
    QImage image = toile(largeur, haut);
    QPainter peintre(&image);
    for (int i = 0; i < figures.size(); ++i)
        peintre.drawImage(abscisses[i], haut - figures[i].height(), figures[i]);
    return image;
}

Decoration produire(const Ligne &ligne, const QString &racine_openclipart)
{
    QImage image;
    if (ligne.recette == QLatin1String("groupe")) {
        image = groupe_svg(ligne.source, racine_openclipart, ligne.parametres);
    } else if (ligne.source.startsWith(QLatin1String("openclipart:"))) {
        image =
            silhouette_svg(racine_openclipart + QLatin1Char('/') + ligne.source.mid(12), ligne.parametres);
    } else if (ligne.recette == QLatin1String("cadre")) {
        image = dessiner_cadre(ligne.parametres);
    } else if (ligne.categorie == QLatin1String("Mobilier")) {
        image = dessiner_mobilier(ligne.recette, ligne.parametres);
    } else if (ligne.categorie == QLatin1String("Accessoires divers")) {
        image = dessiner_accessoire(ligne.recette, ligne.parametres);
    } else if (ligne.categorie == QLatin1String("Nature")) {
        image = dessiner_nature(ligne.recette, ligne.parametres);
    }
    if (image.isNull())
        return {};
    // Followed through the shadow, the crop and the scaling, so that the
    // program can stand the object, not its shadow, on the floor.
    const QRect objet = cadre_du_contenu(image);
    QPoint position;
    if (ligne.parametres.value(QStringLiteral("ombre_sol")) == QLatin1String("1"))
        image =
            avec_ombre_au_sol(image, reel(ligne.parametres, QStringLiteral("opacite_ombre"), 0.3), &position);
    QPoint origine;
    image = rogner_au_contenu(image, 2, &origine);
    const double facteur =
        image.height() > 0 ? double(cote_decoration) / std::max(image.width(), image.height()) : 1;
    Decoration d;
    d.image = cote_long(image, cote_decoration);
    const int decalage = position.y() - origine.y();
    d.rang_haut = std::clamp(int(std::floor((objet.top() + decalage) * facteur)), 0, d.image.height() - 1);
    d.rang_bas = std::clamp(int(std::ceil((objet.bottom() + 1 + decalage) * facteur)) - 1, d.rang_haut,
                            d.image.height() - 1);
    return d;
}

} // namespace

double reel(const Parametres &p, const QString &cle, double defaut)
{
    bool ok = false;
    const double v = p.value(cle).toDouble(&ok);
    return ok ? v : defaut;
}

QColor couleur(const Parametres &p, const QString &cle, const QColor &defaut)
{
    const QColor c(p.value(cle));
    return c.isValid() ? c : defaut;
}

QLinearGradient cylindre(const QRectF &r, const QColor &c, double brillance)
{
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, eclaircir(c, 0.55));
    g.setColorAt(0.28, eclaircir(c, 1.0 + brillance));
    g.setColorAt(0.42, eclaircir(c, 1.05));
    g.setColorAt(0.8, eclaircir(c, 0.8));
    g.setColorAt(1, eclaircir(c, 0.5));
    return g;
}

QLinearGradient face(const QRectF &r, const QColor &c, double ecart)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, eclaircir(c, 1.0 + ecart));
    g.setColorAt(1, eclaircir(c, 1.0 - ecart));
    return g;
}

bool generer_decorations(Registre &registre, const QString &manifeste, const QString &racine_openclipart)
{
    bool ok = true;
    const QVector<Ligne> lignes = lire_manifeste(manifeste, ok);
    std::atomic<bool> tout_va_bien{ok};
    QVector<QByteArray> hauteurs(lignes.size());
    QThreadPool *ouvriers = QThreadPool::globalInstance();
    for (int i = 0; i < lignes.size(); ++i) {
        const Ligne &ligne = lignes[i];
        QByteArray *hauteur = &hauteurs[i];
        ouvriers->start(QRunnable::create([&registre, &racine_openclipart, &tout_va_bien, ligne, hauteur] {
            const Decoration d = produire(ligne, racine_openclipart);
            if (d.image.isNull()) {
                std::fprintf(stderr, "Décoration non produite : %s (%s)\n", qPrintable(ligne.fichier),
                             qPrintable(ligne.source));
                tout_va_bien = false;
                return;
            }
            registre.enregistrer(ligne.categorie, ligne.fichier, d.image);
            *hauteur = QStringLiteral("%1\t%2\t%3\t%4%5\n")
                           .arg(ligne.fichier, ligne.hauteur_cm)
                           .arg(d.rang_haut)
                           .arg(d.rang_bas)
                           .arg(ligne.accrochage.isEmpty() ? QString() : QLatin1Char('\t') + ligne.accrochage)
                           .toUtf8();
        }));
    }
    ouvriers->waitForDone();
    // The format the program reads (src/document/hauteurs_decorations.h), in the manifest's order.
    QByteArray fichier = "# image\thauteur reelle en cm\tpremiere et derniere rangees de l'objet"
                         "\t[accrochage au mur : yeux, ou hauteur du centre en cm]\n";
    for (const QByteArray &ligne : hauteurs)
        fichier += ligne;
    registre.enregistrer_texte(QStringLiteral("hauteurs_decorations.tsv"), fichier);
    return tout_va_bien;
}

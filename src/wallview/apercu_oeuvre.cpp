#include "apercu_oeuvre.h"

#include <QUrl>

std::optional<QSize> taille_apercu(const QSize &taille_image)
{
    if (taille_image.width() <= 0 || taille_image.height() <= 0)
        return std::nullopt;
    const double rapport = double(taille_image.width()) / double(taille_image.height());
    // The steps apply in turn to what the previous one left.
    int largeur = 180;
    int hauteur = int(180.0 / rapport);
    if (largeur > hauteur) {
        largeur = 150;
        hauteur = int(150.0 / rapport);
    }
    if (hauteur > largeur) {
        hauteur = 120;
        largeur = int(120.0 * rapport);
    }
    if (hauteur == largeur) {
        largeur = 120;
        hauteur = 120;
    }
    return QSize(largeur, hauteur);
}

QString html_apercu(const QString &chemin_image, const QSize &taille)
{
    // A file URL keeps paths with '#', '%' or quotes intact. One substitution
    // pass: chained arg() calls would read the URL's "%3C" as a placeholder.
    const QString source = QUrl::fromLocalFile(chemin_image).toString(QUrl::FullyEncoded).toHtmlEscaped();
    return QStringLiteral("<center><img src=\"%1\" width=\"%2\" height=\"%3\"></center>")
        .arg(source, QString::number(taille.width()), QString::number(taille.height()));
}

/*
 * Renders the wall part of a scene into an image at scale 1 and writes images to disk so that a
 * failed write leaves the existing file untouched. The file's suffix decides the format, so
 * nom_avec_suffixe has to complete a name before it is saved.
 */
#include "capture_exposition.h"

#include <QFileInfo>
#include <QGraphicsScene>
#include <QImageWriter>
#include <QPainter>
#include <QSaveFile>

QImage rendu_du_mur(QGraphicsScene *scene)
{
    QImage image(largeur_capture, hauteur_capture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const QRectF mur(0, 0, largeur_capture, hauteur_capture);
    scene->render(&peintre, mur, mur, Qt::IgnoreAspectRatio);
    // Ended by hand so that the painter no longer holds the image when it is returned.
    peintre.end();
    return image;
}

bool enregistrer_image_atomique(const QImage &image, const QString &chemin, int compression)
{
    QByteArray format = QFileInfo(chemin).suffix().toLower().toLatin1();
    if (format.isEmpty())
        format = "png";
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    // The + 8 below rounds up: level 1 gives 99 / 9 = 11, so quality 89, which Qt turns back into
    // 11 * 9 / 91 = 1; rounded down it would become level 0.
    QImageWriter ecrivain(&fichier, format);
    // Qt's PNG writer takes the zlib level through its quality: 100 - q maps to 0..9.
    if (format == "png" && compression >= 0)
        ecrivain.setQuality(100 - (qMin(compression, 9) * 91 + 8) / 9);
    if (format == "jpg" || format == "jpeg")
        ecrivain.setQuality(75);
    // JPEG has no alpha channel, so the picture is made opaque first.
    const QImage a_ecrire =
        (format == "jpg" || format == "jpeg") ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (!ecrivain.write(a_ecrire)) {
        fichier.cancelWriting();
        return false;
    }
    return fichier.commit();
}

QString nom_avec_suffixe(const QString &nom, const QString &suffixe)
{
    // Any suffix counts, even another one: with ".png", "mur" becomes "mur.png" but "mur.jpg" and
    // "mur.v2" stay as they are.
    return QFileInfo(nom).suffix().isEmpty() ? nom + suffixe : nom;
}

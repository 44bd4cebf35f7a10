/*
 * Gives an icon that holds only a path and a size until pixels are asked for. icone_differee()
 * takes the size from the image header and fits it to taille_max. paint() then goes through
 * pixmap(), which decodes the file at the size wanted and keeps the result for the next drawing.
 */
#include "icone_differee.h"

#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

namespace {

class MoteurIconeDifferee final : public QIconEngine
{
public:
    MoteurIconeDifferee(const QString &chemin, const QSize &taille) : m_chemin(chemin), m_taille(taille) {}

    QSize actualSize(const QSize &taille, QIcon::Mode, QIcon::State) override
    {
        // Fits the request without exceeding m_taille: for 200 x 100, a request of 100 x 100 gives
        // 100 x 50, and 400 x 400 gives 200 x 100.
        return m_taille.scaled(taille, Qt::KeepAspectRatio).boundedTo(m_taille);
    }

    QPixmap pixmap(const QSize &taille, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize voulue = actualSize(taille, mode, state);
        // Only one size is kept, so asking for another reads the file again.
        if (m_pixmap.isNull() || m_pixmap.size() != voulue) {
            QImageReader lecteur(m_chemin);
            lecteur.setScaledSize(voulue.expandedTo(QSize(1, 1)));
            m_pixmap = QPixmap::fromImage(lecteur.read());
        }
        return m_pixmap;
    }

    void paint(QPainter *peintre, const QRect &rectangle, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap image = pixmap(rectangle.size(), mode, state);
        QRect cible(QPoint(), image.size());
        cible.moveCenter(rectangle.center());
        peintre->drawPixmap(cible, image);
    }

    QIconEngine *clone() const override { return new MoteurIconeDifferee(*this); }

private:
    QString m_chemin;
    QSize m_taille;
    QPixmap m_pixmap;
};

} // namespace

QIcon icone_differee(const QString &chemin, const QSize &taille_max)
{
    const QSize taille = QImageReader(chemin).size();
    if (!taille.isValid() || taille.isEmpty())
        return QIcon();
    return QIcon(new MoteurIconeDifferee(
        chemin, taille.scaled(taille_max, Qt::KeepAspectRatio).expandedTo(QSize(1, 1))));
}

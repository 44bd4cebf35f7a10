// Loaded into the installed program (LD_PRELOAD) by the installation test:
// once the main window is up, checks what it shows from the installed
// resources and catalogues, then ends the program with 0 when all is there.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMainWindow>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

QString base()
{
    return qEnvironmentVariable("TOLVANI_SONDE_BASE") + QStringLiteral("/ressources_tolvani/");
}

// Mean difference per channel, 0 to 255; 255 for pictures of different sizes.
double ecart_moyen(const QImage &a, const QImage &b)
{
    if (a.isNull() || a.size() != b.size())
        return 255;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double somme = 0;
    for (int ligne = 0; ligne < x.height(); ++ligne) {
        const QRgb *p = reinterpret_cast<const QRgb *>(x.constScanLine(ligne));
        const QRgb *q = reinterpret_cast<const QRgb *>(y.constScanLine(ligne));
        for (int i = 0; i < x.width(); ++i)
            somme += std::abs(qRed(p[i]) - qRed(q[i])) + std::abs(qGreen(p[i]) - qGreen(q[i])) +
                     std::abs(qBlue(p[i]) - qBlue(q[i]));
    }
    return somme / (3.0 * x.width() * x.height());
}

// The pixmap items shown by any graphics view of the window.
QList<QGraphicsPixmapItem *> images_affichees(QWidget *fenetre)
{
    QList<QGraphicsPixmapItem *> images;
    for (QGraphicsView *vue : fenetre->findChildren<QGraphicsView *>())
        if (vue->scene())
            for (QGraphicsItem *item : vue->scene()->items())
                if (auto *image = dynamic_cast<QGraphicsPixmapItem *>(item))
                    images << image;
    return images;
}

bool affiche_image(QWidget *fenetre, const QString &fichier, double ecart_permis)
{
    const QImage attendue(base() + fichier);
    if (attendue.isNull())
        return false;
    for (QGraphicsPixmapItem *image : images_affichees(fenetre))
        if (ecart_moyen(image->pixmap().toImage(), attendue) <= ecart_permis)
            return true;
    return false;
}

void verifier()
{
    QMainWindow *fenetre = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *m = qobject_cast<QMainWindow *>(w))
            fenetre = m;
    QStringList echecs;
    if (!fenetre) {
        echecs << QStringLiteral("pas de fenêtre principale");
    } else {
        if (!affiche_image(fenetre, QStringLiteral("logo_tolvani_general_664x280.png"), 1))
            echecs << QStringLiteral("la vue du mur ne montre pas le logo de départ");

        auto *murs = fenetre->findChild<QComboBox *>(QStringLiteral("combo_choix_mur"));
        int images_murs = 0;
        for (int i = 0; murs && i < murs->count(); ++i)
            if (!murs->itemIcon(i).isNull() && !murs->itemIcon(i).pixmap(QSize(200, 60)).isNull())
                ++images_murs;
        if (!murs || murs->count() != 8 || images_murs != 8)
            echecs << QStringLiteral("la liste des murs n'a pas ses huit images (%1)").arg(images_murs);

        auto *affichage = fenetre->findChild<QAbstractButton *>(QStringLiteral("bout_visio"));
        if (!affichage) {
            echecs << QStringLiteral("pas de bouton d'affichage du mur");
        } else {
            QTest::mouseClick(affichage, Qt::LeftButton);
            // The wall goes through a JPEG working file: close, not equal.
            if (!affiche_image(fenetre, QStringLiteral("mur_001.png"), 6))
                echecs << QStringLiteral("l'affichage du mur ne montre pas le mur 1");
        }

        const QString onglet = qEnvironmentVariable("TOLVANI_SONDE_ONGLET");
        auto *onglets = fenetre->findChild<QTabWidget *>();
        if (!onglet.isEmpty() && (!onglets || onglets->tabText(0) != onglet))
            echecs << QStringLiteral("premier onglet « %1 » au lieu de « %2 »")
                          .arg(onglets ? onglets->tabText(0) : QString(), onglet);
    }
    for (const QString &echec : echecs)
        std::fprintf(stderr, "sonde : ECHEC : %s\n", qPrintable(echec));
    std::fprintf(stderr, "sonde : vérification faite, %d échec(s)\n", int(echecs.size()));
    QCoreApplication::exit(echecs.isEmpty() ? 0 : 1);
}

void demarrer()
{
    // Runs when the application object is made; the window is built and
    // shown before the event loop delivers this.
    QTimer::singleShot(0, &verifier);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(demarrer)

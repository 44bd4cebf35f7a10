// Times one undo and one redo on a wall of 180 shadowed items, the items of
// the wall view updated: a step moved by an arrow key, then taken back and
// done again, many times over.
//
//   tolvani-bench-historique [repetitions]      (run from the program folder)

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "etat_mur.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_vue_mur.h"
#include "pile_commandes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGraphicsItem>
#include <QKeyEvent>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Takes the vector by value, so sorting leaves the caller's list as it was. With an even count it
// returns the upper of the two middle values: 200 timings give index 100. The list must not be
// empty.
double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

EtatMur mur_garni(int n)
{
    EtatMur etat;
    etat.mur = QStringLiteral("mur_001");
    for (int i = 0; i < n; ++i) {
        ElementMur e;
        e.details.genre = GenreElement::oeuvre;
        e.identite = QStringLiteral("MonGraphiquePixmapItemOeuvre_%1").arg(i + 1);
        QImage image(300, 200, QImage::Format_RGB32);
        QPainter p(&image);
        p.fillRect(image.rect(), QColor::fromHsv((i * 37) % 360, 180, 220));
        // The painter is closed before the image is handed to the two fields, so both receive the
        // finished picture.
        p.end();
        e.image = image;
        e.details.image_intermediaire = image;
        // Items stand 14 apart, 170 to a row: item 169 lies at (2366, 60), item 170 starts the
        // next row at (0, 360).
        e.position = QPointF(14.0 * (i % 170), 60 + 300 * (i / 170));
        e.ombre = {true, 20, {3, 3}, QColor(0, 0, 0, 180)};
        etat.elements << e;
    }
    // The loop numbers the items from 1 to n, so the next free number is n + 1, 181 for 180 items.
    etat.prochaine_identite = quint64(n) + 1;
    return etat;
}

} // namespace

int main(int argc, char *argv[])
{
    // Must be set before QApplication is built, which picks its platform then; no display is
    // needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toLocal8Bit());
    if (!initialiser_vips(argv[0]))
        return 1;
    QApplication application(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, so both timing lists hold at least
    // one value for the median and the maximum.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    QDir().mkpath(repertoire_donnees());
    ecrire_donnee(cle::resolution_desktop, QStringLiteral("1920x1080"));
    ecrire_donnee(cle::espace_dispo_haut_desktop, QStringLiteral("1920x1040"));
    MonGraphiqueVueMur vue;
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
    vue.afficher_mur();
    vue.show();
    HistoriqueMur historique(&vue);
    restaurer_etat_mur(vue, mur_garni(180));
    historique.repartir();

    std::vector<double> annulations;
    std::vector<double> retablissements;
    QElapsedTimer chrono;
    for (int i = 0; i < repetitions; ++i) {
        const QList<QGraphicsItem *> items = vue.scene()->items(Qt::AscendingOrder);
        // Index 0, the lowest item in the stack, is never picked. With 181 items, i = 0 takes
        // index 1, i = 179 takes 180 and i = 180 returns to 1.
        QGraphicsItem *item = items[1 + i % (items.size() - 1)];
        vue.scene()->clearSelection();
        item->setSelected(true);
        QKeyEvent fleche(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(&vue, &fleche);
        // The clock starts after the selection and the key press, so only the undo is measured; it
        // is restarted for the redo.
        chrono.start();
        historique.action_annuler()->trigger();
        annulations.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.start();
        historique.action_retablir()->trigger();
        retablissements.push_back(chrono.nsecsElapsed() / 1e6);
        // A new step each time, never merged with the last.
        historique.repartir();
    }
    std::printf(
        "180 éléments, %d fois : annulation médiane %.3f ms (max %.3f), rétablissement médian %.3f ms "
        "(max %.3f)\n",
        repetitions, mediane(annulations), *std::max_element(annulations.begin(), annulations.end()),
        mediane(retablissements), *std::max_element(retablissements.begin(), retablissements.end()));
    return 0;
}

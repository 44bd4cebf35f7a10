// The road of one artwork through the real window: chosen in the loading
// tab, hung, framed with its reflection on wall 3, captured and viewed.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "fabrique_tolvani_gui.h"
#include "fichier_ouvrir.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "tolvani_gui.h"
#include "visionnage_tolvani_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QGraphicsPixmapItem>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <vips/vips8>

namespace {

QPushButton *bouton(QWidget *parent, const QString &texte)
{
    for (auto *b : parent->findChildren<QPushButton *>())
        if (b->text() == texte || b->toolTip() == texte)
            return b;
    return nullptr;
}

bool proche(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

class TestParcoursOeuvre final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(initialiser_vips("test_parcours_oeuvre")); }

    void du_choix_au_visionnage()
    {
        QTemporaryDir images;
        QImage oeuvre(1500, 1000, QImage::Format_RGB32);
        oeuvre.fill(QColor(220, 180, 30));
        QVERIFY(oeuvre.save(images.filePath("tournesols.png")));
        QDir().mkpath(repertoire_donnees());
        ecrire_donnee(cle::chem_charg_rep_images, images.path());

        TOLVANI_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTabWidget *onglets = fenetre.onglets();
        auto *fabrique = qobject_cast<Fabrique *>(onglets->widget(0));
        auto *chargement = qobject_cast<FichierOuvrir *>(onglets->widget(1));
        auto *visionnage = qobject_cast<Visionnage *>(onglets->widget(5));

        // 1. Pick the image in the loading tab, then "Open".
        onglets->setCurrentIndex(1);
        auto *arbre = chargement->findChild<QTreeView *>("treeView");
        auto *modele = qobject_cast<QFileSystemModel *>(arbre->model());
        QModelIndex index;
        QTRY_VERIFY((index = modele->index(images.filePath("tournesols.png"))).isValid() &&
                    arbre->visualRect(index).isValid());
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualRect(index).center());
        QCOMPARE(lire_texte(cle::chemin_image_oeuvre).value(),
                 QDir::toNativeSeparators(images.filePath("tournesols.png")));
        QTest::mouseClick(
            chargement->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Open),
            Qt::LeftButton);
        QCOMPARE(onglets->currentIndex(), 0);

        // 2. Wall 3.
        auto *murs = fabrique->findChild<QComboBox *>("combo_choix_mur");
        murs->setCurrentIndex(2);
        QTest::mouseClick(fabrique->findChild<QPushButton *>("bout_visio"), Qt::LeftButton);
        QCOMPARE(lire_premiere_ligne(cle::choix_du_mur).value(), QStringLiteral("mur_003"));

        // 3. Phase 2: hang it, select it with the mouse, frame it.
        fabrique->findChild<QComboBox *>("liste_menu")->setCurrentIndex(1);
        QTest::mouseClick(bouton(fabrique, "Ajoute l'image chargée au mur d'exposition"), Qt::LeftButton);
        MonGraphiqueVueMur *vue = fabrique->vue_mur();
        auto *accrochee = vue->dernier_item();
        QVERIFY(accrochee);
        const QPoint sur_l_oeuvre = vue->mapFromScene(accrochee->sceneBoundingRect().center());
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, sur_l_oeuvre);
        QVERIFY(accrochee->isSelected());
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("0"));

        fabrique->findChild<QComboBox *>("combo_medias")->setCurrentIndex(1);
        QTest::mouseClick(bouton(fabrique, "Appliquer"), Qt::LeftButton);
        auto *encadree = vue->dernier_item();
        QVERIFY(encadree != accrochee);
        QCOMPARE(encadree->pos(), QPointF(10, 10));
        // 950 x 633 picture with 24 + 8 pixels of frame on every side, fitted in 400 x 400.
        QCOMPARE(encadree->pixmap().width(), 400);

        // 4. "Visuel": the capture, then the viewer tab.
        QTest::mouseClick(bouton(fabrique, "Visuel"), Qt::LeftButton);
        QTRY_COMPARE(onglets->currentIndex(), 5);
        const QImage capture(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QCOMPARE(capture.size(), QSize(2520, 720));
        const double echelle = 400.0 / 1014.0;
        // The outer moulding band, grey (45, 45, 45), at the item's left edge.
        QVERIFY(proche(capture.pixelColor(10 + int(12 * echelle), 10 + 100), QColor(45, 45, 45), 12));
        // Then the black band.
        QVERIFY(proche(capture.pixelColor(10 + int(28 * echelle), 10 + 100), QColor(0, 0, 0), 20));
        // The picture, a little changed by the reflection.
        const QColor centre = capture.pixelColor(10 + 200, 10 + 137);
        QVERIFY2(proche(centre, QColor(220, 180, 30), 70), qPrintable(centre.name()));
        // Beyond the frame and its shadow: the wall of room 3.
        const QImage mur(QStringLiteral("ressources_tolvani/mur_003.png"));
        QVERIFY(proche(capture.pixelColor(1500, 300), mur.pixelColor(1500, 300), 12));

        // 5. The viewer shows that capture within about a second.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto items = visionnage->vue()->scene()->items();
                if (items.isEmpty())
                    return false;
                const QImage montree = static_cast<QGraphicsPixmapItem *>(items.last())->pixmap().toImage();
                return montree.size() == QSize(2520, 720) &&
                       proche(montree.pixelColor(10 + int(12 * echelle), 110), QColor(45, 45, 45), 12);
            }(),
            3000);
    }
};

QTEST_MAIN(TestParcoursOeuvre)
#include "test_parcours_oeuvre.moc"

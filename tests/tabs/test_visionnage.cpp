/*
 * Exercises the viewer tab, which shows the captured picture of the exhibition wall, through its
 * refresh, framing, zoom, panning and return button. Most tests write a plain coloured picture to
 * the capture file, build a Visionnage, then let it load the file through afficher(), by being
 * shown, or by its own periodic refresh. They read the result back from the view's scene and
 * transform, the command log or the file itself. The data folder is emptied before each test, so a
 * capture must be written again whenever one is needed. Tests that measure the visible area first
 * wait for the window to be exposed.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "visionnage_tolvani_gui.h"

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace {

// The path is worked out from the same key the tab uses, so the tests write exactly the file it
// watches and can read back what it rewrites.
QString capture()
{
    return chemin_donnees(fichier_travail::capture_scene);
}

// A single flat colour makes one pixel enough to recognise a capture. A failed QVERIFY in this
// helper marks the test as failed but returns only from the helper, so the caller carries on.
void ecrire_capture(const QSize &taille, const QColor &couleur)
{
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(couleur);
    QVERIFY(image.save(capture()));
}

QPushButton *bouton(Visionnage &v, const QString &texte)
{
    for (auto *b : v.findChildren<QPushButton *>())
        if (b->text() == texte)
            return b;
    return nullptr;
}

// Scene items are listed from the top of the stack down, so last() is the bottom one, taken to be
// the picture. The cast is unchecked and relies on that item being a pixmap. An empty scene gives
// an invalid size, which equals no expected one.
QSize taille_montree(Visionnage &v)
{
    const auto elements = v.vue()->scene()->items();
    if (elements.isEmpty())
        return {};
    return static_cast<QGraphicsPixmapItem *>(elements.last())->pixmap().size();
}

} // namespace

class TestVisionnage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        QVERIFY(QDir().mkpath(repertoire_donnees()));
    }

    void sans_capture_ni_chemin()
    {
        Visionnage v;
        // Loads and displays directly, without the widget ever being shown on screen.
        v.afficher();
        QCOMPARE(v.ligne_chemin()->text(), QStringLiteral("Pas de chemin spécifié pour l'instant"));
        QVERIFY(v.ligne_chemin()->isReadOnly());
        // The placeholder of the resource folder.
        const auto elements = v.vue()->scene()->items();
        // Exactly one item is expected: the placeholder stands in for the capture and isn't laid
        // under something else.
        QCOMPARE(elements.size(), 1);
        QCOMPARE(static_cast<QGraphicsPixmapItem *>(elements.first())->pixmap().toImage(),
                 QPixmap(ressource_tolvani("fond_gris.png")).toImage());
    }

    void nouvelle_capture_garde_le_zoom()
    {
        Visionnage v;
        v.resize(1000, 700);
        v.show();
        // The zoom is chosen while there is still no capture, so the test covers the change from
        // placeholder to real picture.
        QTest::mouseClick(bouton(v, "Zoom +"), Qt::LeftButton);
        QTest::mouseClick(bouton(v, "Zoom +"), Qt::LeftButton);
        const QTransform zoom = v.vue()->transform();
        ecrire_capture({2520, 720}, Qt::red);
        ecrire_donnee(cle::chemin_enregistrement_image_exposition, "/home/moi/expo.png");
        // Nothing calls afficher() after the file is written: the tab has to notice the capture by
        // itself, within three seconds. The path line is polled the same way.
        QTRY_COMPARE_WITH_TIMEOUT(taille_montree(v), QSize(2520, 720), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(v.ligne_chemin()->text(), QStringLiteral("/home/moi/expo.png"), 3000);
        // The new picture must change the scene's bounds but not the transform, otherwise each
        // capture would undo the user's zoom.
        QCOMPARE(v.vue()->transform(), zoom);
        QCOMPARE(v.vue()->sceneRect(), QRectF(0, 0, 2520, 720));
    }

    // Its tab chosen just after a new capture (as "Visuel" does), the viewer
    // shows that capture at once, not at its next refresh.
    void montre_la_capture_des_qu_il_parait()
    {
        ecrire_capture({2520, 720}, Qt::red);
        QTabWidget onglets;
        onglets.addTab(new QWidget, QStringLiteral("Conception et exportation"));
        auto *v = new Visionnage;
        // The tab widget takes ownership of both pages, so the viewer is freed along with it.
        onglets.addTab(v, QStringLiteral("Visionnage"));
        onglets.resize(1000, 700);
        onglets.show();
        QVERIFY(QTest::qWaitForWindowExposed(&onglets));
        // Takes a copy of what the scene shows now. Both sides of the comparisons are converted to
        // ARGB32, because two QImage objects in different formats are unequal even when they look
        // the same.
        const auto montree = [v] {
            const auto elements = v->vue()->scene()->items();
            return elements.isEmpty() ? QImage()
                                      : static_cast<QGraphicsPixmapItem *>(elements.last())
                                            ->pixmap()
                                            .toImage()
                                            .convertToFormat(QImage::Format_ARGB32);
        };
        onglets.setCurrentIndex(1);
        // There is no waiting between the tab change and this check, so the loading must take
        // place while the page is being shown.
        QCOMPARE(montree(), QImage(capture()).convertToFormat(QImage::Format_ARGB32));
        onglets.setCurrentIndex(0);
        // Same size, written within the same moment: only the colour tells them apart.
        ecrire_capture({2520, 720}, Qt::blue);
        onglets.setCurrentIndex(1);
        // If the viewer judged the file unchanged from its size or its time, the red picture would
        // still be here.
        QCOMPARE(montree().pixelColor(100, 100), QColor(Qt::blue));
        QCOMPARE(montree(), QImage(capture()).convertToFormat(QImage::Format_ARGB32));
    }

    void s_ouvre_en_montrant_tout_le_mur_data()
    {
        QTest::addColumn<QSize>("fenetre");
        QTest::newRow("1366 x 768") << QSize(1366, 690);
        QTest::newRow("1920 x 1080") << QSize(1920, 1000);
    }
    void s_ouvre_en_montrant_tout_le_mur()
    {
        QFETCH(QSize, fenetre);
        ecrire_capture({2520, 720}, Qt::green);
        Visionnage v;
        v.resize(fenetre);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        v.afficher();
        // Maps the viewport's corners back to the scene to get the part of the wall in sight. The
        // expected area is 2519 by 719, one unit short of the picture each way, which leaves room
        // for rounding.
        const QRectF visible = v.vue()->mapToScene(v.vue()->viewport()->rect()).boundingRect();
        QVERIFY2(visible.contains(QRectF(0, 0, 2519, 719)),
                 qPrintable(QStringLiteral("%1 x %2").arg(visible.width()).arg(visible.height())));
        // Resizing the window keeps the whole wall in sight until a zoom is chosen.
        v.resize(fenetre - QSize(300, 100));
        QTRY_VERIFY(v.vue()
                        ->mapToScene(v.vue()->viewport()->rect())
                        .boundingRect()
                        .contains(QRectF(0, 0, 2519, 719)));
        // One click on a zoom button ends the automatic fitting: from then on neither a resize nor
        // a refresh may touch the transform.
        QTest::mouseClick(bouton(v, "Zoom +"), Qt::LeftButton);
        const QTransform zoom = v.vue()->transform();
        v.resize(fenetre);
        v.afficher();
        QCOMPARE(v.vue()->transform(), zoom);
    }

    void capture_d_une_autre_taille_recadree()
    {
        // This picture is narrower than the wall, 1000 against 2520, and taller, 900 against 720,
        // so it needs both padding and cutting.
        ecrire_capture({1000, 900}, Qt::blue);
        Visionnage v;
        v.afficher();
        // Read again from the disk: the tab corrects the capture file itself and not just what it
        // displays.
        const QImage relue(capture());
        QCOMPARE(relue.size(), QSize(2520, 720));
        QCOMPARE(relue.pixelColor(10, 10), QColor(Qt::blue));
        // Column 2000 lies beyond the original 1000, so it must be transparent. Had the picture
        // been stretched to the new width, this pixel would be blue.
        QCOMPARE(qAlpha(relue.pixel(2000, 10)), 0);
        QCOMPARE(taille_montree(v), QSize(2520, 720));
    }

    void boutons_de_vue_data()
    {
        // The first column is the button's label, the second the end of the log line that its
        // click must write.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("zoom +") << "Zoom +"
                                << "clic sur le bouton du zoom avant";
        QTest::newRow("zoom -") << "Zoom -"
                                << "clic sur le bouton du zoom arrière";
        QTest::newRow("100%") << "Taille 100%"
                              << "clic sur le bouton de l'affichage à 100%";
        QTest::newRow("adaptee") << "Taille adaptée à la fenêtre"
                                 << "clic sur le bouton de l'affichage en vue entière";
    }
    void boutons_de_vue()
    {
        QFETCH(QString, texte);
        QFETCH(QString, ligne);
        ecrire_capture({2520, 720}, Qt::green);
        Visionnage v;
        v.resize(1000, 700);
        v.show();
        // Taken after show(), so that anything logged while opening is left out of the comparison.
        const QString avant = CapterCommandesTolVani::contenu();
        QPushButton *b = bouton(v, texte);
        QVERIFY(b);
        QVERIFY(!b->toolTip().isEmpty());
        QTest::mouseClick(b, Qt::LeftButton);
        const QString ajout = CapterCommandesTolVani::contenu().mid(avant.size());
        // One click adds two lines, a general one and then the one naming the button. The
        // comparison is exact, so a repeated or extra line fails too.
        QCOMPARE(ajout,
                 QStringLiteral(
                     "(* Action) Visionnage de l'exposition\n(* Action) Visionnage de l'exposition ... ") +
                     ligne + '\n');
        // The stored copy must hold the whole log, not just the lines of this click.
        QCOMPARE(lire_texte(cle::retour_commandes).value(), CapterCommandesTolVani::contenu());
    }

    void zoom_avant_puis_arriere_rend_l_echelle()
    {
        Visionnage v;
        v.show();
        // m11() is the horizontal scale of the view. The return to it is compared with
        // qFuzzyCompare, since scaling up and then down can differ in the last digits.
        const qreal echelle = v.vue()->transform().m11();
        QTest::mouseClick(bouton(v, "Zoom +"), Qt::LeftButton);
        QVERIFY(v.vue()->transform().m11() > echelle);
        QTest::mouseClick(bouton(v, "Zoom -"), Qt::LeftButton);
        QVERIFY(qFuzzyCompare(v.vue()->transform().m11(), echelle));
    }

    void trois_zoom_puis_taille_reelle()
    {
        Visionnage v;
        v.show();
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(bouton(v, "Zoom +"), Qt::LeftButton);
        QTest::mouseClick(bouton(v, "Taille 100%"), Qt::LeftButton);
        // An identity transform means one scene unit per view pixel, so the button sets the scale
        // outright instead of undoing the three zooms one by one.
        QVERIFY(v.vue()->transform().isIdentity());
    }

    void taille_adaptee_montre_tout()
    {
        ecrire_capture({2520, 720}, Qt::green);
        Visionnage v;
        v.resize(1000, 700);
        v.show();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        QTest::mouseClick(bouton(v, "Taille adaptée à la fenêtre"), Qt::LeftButton);
        const QRectF visible = v.vue()->mapToScene(v.vue()->viewport()->rect()).boundingRect();
        // The wall is 3.5 times as wide as it is high and the window only about 1.4 times, so the
        // width is the side that limits the fit.
        QVERIFY(visible.width() >= 2519);
    }

    void retour_vers_l_atelier()
    {
        Visionnage v;
        v.show();
        // Created before the click so that the signal is caught; its first argument must be 0.
        QSignalSpy retour(&v, &Visionnage::customSignal_onglet_retour_conception_exportation);
        QTest::mouseClick(bouton(v, "Revenir à la page des réglages"), Qt::LeftButton);
        QCOMPARE(retour.size(), 1);
        QCOMPARE(retour.first().first().toInt(), 0);
    }

    void glisser_et_molette()
    {
        ecrire_capture({2520, 720}, Qt::green);
        Visionnage v;
        v.resize(1000, 700);
        v.show();
        v.afficher();
        QVERIFY(QTest::qWaitForWindowExposed(&v));
        // At one picture pixel per screen pixel the wall is wider than the view: there is room to pan.
        QTest::mouseClick(bouton(v, "Taille 100%"), Qt::LeftButton);
        // A Shift + left press on the tab's margin toggles hand-drag; the release ends it.
        QTest::mousePress(&v, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
        QCOMPARE(v.vue()->dragMode(), QGraphicsView::ScrollHandDrag);
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::ShiftModifier, QPoint(2, 2));
        QCOMPARE(v.vue()->dragMode(), QGraphicsView::NoDrag);
        QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        // Without Shift, the same press at the same place must leave dragging off.
        QCOMPARE(v.vue()->dragMode(), QGraphicsView::NoDrag);
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));

        // One notch up then one down: same scale, same scene point under the pointer.
        const QPoint pointeur = v.vue()->mapTo(&v, QPoint(300, 200));
        // The same spot is held twice: in the view's coordinates here, to ask which scene point
        // lies under it, and in the tab's coordinates in pointeur, because the wheel event is sent
        // to the tab.
        const QPointF sous_le_pointeur = v.vue()->mapToScene(QPoint(300, 200));
        const qreal echelle = v.vue()->transform().m11();
        // 120 is the angle Qt reports for one ordinary wheel notch. From the 100% scale, the first
        // notch gives 1.1 and the second brings it back to 1.
        for (int delta : {120, -120}) {
            QWheelEvent molette(pointeur, v.mapToGlobal(pointeur), QPoint(), QPoint(0, delta), Qt::NoButton,
                                Qt::NoModifier, Qt::NoScrollPhase, false);
            // sendEvent() delivers the event before returning, so the new scale can be checked
            // straight away.
            QApplication::sendEvent(&v, &molette);
            if (delta > 0)
                QVERIFY(qFuzzyCompare(v.vue()->transform().m11(), echelle * 1.1));
        }
        QVERIFY(qFuzzyCompare(v.vue()->transform().m11(), echelle));
        const QPointF apres = v.vue()->mapToScene(QPoint(300, 200));
        // One scene unit of drift is allowed, because the view scrolls by whole pixels and can't
        // always put the point back exactly.
        QVERIFY2(qAbs(apres.x() - sous_le_pointeur.x()) <= 1 && qAbs(apres.y() - sous_le_pointeur.y()) <= 1,
                 qPrintable(QStringLiteral("%1,%2").arg(apres.x()).arg(apres.y())));
    }

    void accessibilite()
    {
        Visionnage v;
        // Stricter than the colour tab's check: a button needs an accessible name even when it
        // already has a visible text.
        for (auto *b : v.findChildren<QPushButton *>())
            QVERIFY2(!b->accessibleName().isEmpty() && b->focusPolicy() != Qt::NoFocus,
                     qPrintable(b->text()));
        QVERIFY(!v.ligne_chemin()->accessibleName().isEmpty());
    }
};

QTEST_MAIN(TestVisionnage)
#include "test_visionnage.moc"

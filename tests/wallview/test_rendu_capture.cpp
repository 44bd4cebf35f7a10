// The wall capture is painted by the wall's renderer, without the scene:
// the picture is the one the scene shows, within one level per channel.

#include "etat_mur.h"
#include "initialisation_vips.h"
#include "mur_compose.h"
#include "ombre_portee_bornee.h"
#include "rendu_mur.h"

#include <QGraphicsDropShadowEffect>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;

// Each test arranges a wall in a fresh view, then compares two pictures of it: the capture read
// back from disk and the scene drawn into an image.
class TestRenduCapture final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    std::unique_ptr<MonGraphiqueVueMur> vue;

    // Goes through the saved working file, so the comparison covers the writing of the picture
    // too. An unreadable file would give a null image.
    QImage capture()
    {
        vue->image_de_l_exposition();
        return QImage(chemin_donnees(QLatin1String(fichier_travail::capture_scene)));
    }

private Q_SLOTS:
    // When this check fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(initialiser_vips("test_rendu_capture")); }

    // The data directory is emptied and set up before the view is built, so no key or capture of
    // the previous test reaches it.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        vue = std::make_unique<MonGraphiqueVueMur>();
        vue->afficher_mur();
    }

    void cleanup() { vue.reset(); }

    // Every kind, moved, scaled, turned, restacked, most with shadows.
    void mur_compose_comme_la_scene()
    {
        composer(*vue, images.path());
        // The scene is drawn before the capture runs, so the reference owes nothing to what the
        // capture does to the view.
        const QImage scene = rendu_du_mur(vue->scene());
        const QImage image = capture();
        QCOMPARE(image.size(), scene.size());
        QVERIFY2(ecart_maximal(image, scene) <= 1, qPrintable(QString::number(ecart_maximal(image, scene))));
    }

    // The same wall from its model, painted by a caller that has no view.
    void modele_comme_la_scene()
    {
        composer(*vue, images.path());
        // Loads the model from the scene's own state, so both pictures describe the same wall.
        vue->exposition().charger(etat_du_mur(*vue));
        OptionsRendu options;
        // rendre_mur is called directly here, so the test picks the blur function itself.
        options.flou = flou_ombre_qt;
        const QImage image = rendre_mur(vue->exposition().mur_courant(), vue->image_du_fond(), options);
        QVERIFY(ecart_maximal(image, rendu_du_mur(vue->scene())) <= 1);
    }

    void reglages_d_ombre_data()
    {
        QTest::addColumn<qreal>("rayon");
        QTest::addColumn<QPointF>("decalage");
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<qreal>("rotation");
        QTest::newRow("sans flou") << 0.0 << QPointF(8, 8) << 1.0 << 0.0;
        QTest::newRow("petit flou") << 3.0 << QPointF(1, 1) << 1.0 << 0.0;
        QTest::newRow("grand flou") << 80.0 << QPointF(100, 100) << 0.7 << 0.0;
        QTest::newRow("tournee") << 20.0 << QPointF(3, 3) << 1.3 << 33.0;
        QTest::newRow("demi-pixel") << 7.5 << QPointF(-4, 2) << 0.55 << -2.0;
    }
    void reglages_d_ombre()
    {
        QFETCH(qreal, rayon);
        QFETCH(QPointF, decalage);
        QFETCH(qreal, echelle);
        QFETCH(qreal, rotation);
        auto *oeuvre = accrocher(
            *vue, ecrire_oeuvre(images.path(), QStringLiteral("o.png"), {900, 600}, QColor(200, 40, 40)));
        QVERIFY(oeuvre);
        // The cast gives null for an effect of another class, hence the check before the settings
        // are changed.
        auto *effet = qobject_cast<QGraphicsDropShadowEffect *>(oeuvre->graphicsEffect());
        QVERIFY(effet);
        effet->setBlurRadius(rayon);
        effet->setOffset(decalage);
        oeuvre->setPos(1000.5, 120.25);
        oeuvre->setScale(echelle);
        oeuvre->setRotation(rotation);
        // Qt's stock pixmap items paint an outline while selected, and the two arguments below are
        // evaluated in no fixed order, so the selection is emptied beforehand.
        vue->scene()->clearSelection();
        QVERIFY(ecart_maximal(capture(), rendu_du_mur(vue->scene())) <= 1);
    }

    // An artwork grown past the wall: the offscreen pictures of its shadow
    // are bounded, and the capture stays within two levels of the scene's.
    void oeuvre_demesuree()
    {
        auto *oeuvre = accrocher(
            *vue, ecrire_oeuvre(images.path(), QStringLiteral("o.png"), {2400, 1800}, QColor(40, 40, 200)));
        QVERIFY(oeuvre);
        oeuvre->setScale(3.5);
        // Negative coordinates put the item's origin above and left of the scene's zero point.
        oeuvre->setPos(-1500, -900);
        vue->scene()->clearSelection();
        QVERIFY(ecart_maximal(capture(), rendu_du_mur(vue->scene())) <= 2);
    }

    void logo_seul()
    {
        // The view made by init has already shown a wall. It goes before its data directory does,
        // and the new one gets only the screen keys and no call to afficher_mur. With no artwork
        // hung, the two pictures must match exactly.
        vue.reset();
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        vue = std::make_unique<MonGraphiqueVueMur>();
        QVERIFY(ecart_maximal(capture(), rendu_du_mur(vue->scene())) == 0);
    }
};

// Graphics items and pixmaps need an application object, which this macro creates.
QTEST_MAIN(TestRenduCapture)
#include "test_rendu_capture.moc"

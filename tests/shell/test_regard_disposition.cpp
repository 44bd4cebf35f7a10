// The main window with five works hung at their real sizes and spread on
// the eye line, one of them dragged: the rulers, the eye line, the guide
// that holds and the read-outs show on the real window at both screen
// sizes, and are gone at release. With TOLVANI_CAPTURES_ECRAN set to a
// folder, the window is saved there as seen during the drag.

#include "acces_donnees.h"
#include "aimantation.h"
#include "dialogues_exposition.h"
#include "exposition.h"
#include "fabrique_tolvani_gui.h"
#include "initialisation_vips.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "mur_compose.h"
#include "tolvani_gui.h"

#include <QDir>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtTest>

namespace {

void souris(QWidget *viewport, QEvent::Type type, const QPoint &position, Qt::MouseButtons boutons)
{
    QMouseEvent evenement(type, position, viewport->mapToGlobal(position),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, boutons, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &evenement);
}

// Pixels of the guides' colour in the picture.
int pixels_magenta(const QImage &image)
{
    const QImage i = image.convertToFormat(QImage::Format_RGB32);
    const QColor guide = MonGraphiqueVueMur::couleur_guide;
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x) {
            const QColor c(i.pixel(x, y));
            n += qAbs(c.red() - guide.red()) + qAbs(c.green() - guide.green()) +
                             qAbs(c.blue() - guide.blue()) <
                         30
                     ? 1
                     : 0;
        }
    return n;
}

} // namespace

class TestRegardDisposition final : public QObject
{
    Q_OBJECT

    DialoguesExposition dialogues;
    QTemporaryDir images;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_regard_disposition"));
        QVERIFY(images.isValid());
        Dialogues::installer(&dialogues);
    }
    void cleanupTestCase() { Dialogues::installer(nullptr); }

    void glissement_visible_data()
    {
        QTest::addColumn<QSize>("ecran");
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void glissement_visible()
    {
        QFETCH(QSize, ecran);
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        mur_compose::preparer(QStringLiteral("mur_002"));
        const QString taille = QStringLiteral("%1x%2").arg(ecran.width()).arg(ecran.height());
        ecrire_cles_ecran(taille, QStringLiteral("%1x%2").arg(ecran.width()).arg(ecran.height() - 40));

        TOLVANI_GUI fenetre;
        fenetre.resize(ecran);
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        MonGraphiqueVueMur *vue = fenetre.findChild<Fabrique *>()->vue_mur();
        vue->changer_de_mur();

        // Pictures written by Qt state 96 dpi, 37.8 px a centimetre: 80 x 60 cm, 50 x 70, 100 x 70,
        // 60 x 60 and 45 x 60.
        const struct
        {
            QSize pixels;
            QColor couleur;
        } oeuvres[] = {
            {{3024, 2268}, QColor(150, 40, 40)},  {{1890, 2646}, QColor(30, 70, 120)},
            {{3780, 2646}, QColor(200, 160, 60)}, {{2268, 2268}, QColor(40, 110, 70)},
            {{1701, 2268}, QColor(90, 60, 110)},
        };
        QList<QGraphicsItem *> accrochees;
        for (const auto &o : oeuvres) {
            const QString chemin = mur_compose::ecrire_oeuvre(
                images.path(), QStringLiteral("oeuvre_%1.png").arg(accrochees.size()), o.pixels, o.couleur);
            auto *item = mur_compose::accrocher(*vue, chemin);
            QVERIFY(item);
            accrochees << item;
        }
        for (QGraphicsItem *item : accrochees)
            item->setSelected(true);
        QVERIFY(vue->repartir_avec_ecart(40));
        vue->scene()->clearSelection();
        QTest::qWait(50);

        // Drag the middle work down past the eye line and back up near it.
        QGraphicsItem *milieu = accrochees[2];
        QWidget *viewport = vue->viewport();
        const QPoint depart = vue->mapFromScene(milieu->sceneBoundingRect().center());
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, depart);
        for (const QPoint &pas : {QPoint(6, 20), QPoint(12, 30), QPoint(18, 10), QPoint(24, 4)})
            souris(viewport, QEvent::MouseMove, depart + pas, Qt::LeftButton);
        QVERIFY(vue->glissement_en_cours());
        QVERIFY(vue->aimantation_du_glissement().sorte_y != SorteGuide::aucune);
        QApplication::processEvents();
        const QImage pendant = fenetre.grab().toImage();
        const QByteArray dossier = qgetenv("TOLVANI_CAPTURES_ECRAN");
        if (!dossier.isEmpty())
            QVERIFY(pendant.save(QDir(QString::fromLocal8Bit(dossier))
                                     .filePath(QStringLiteral("disposition-%1.png").arg(taille))));

        QVERIFY(pixels_magenta(pendant) > 50);

        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, depart + QPoint(24, 4));
        QApplication::processEvents();
        QVERIFY(!vue->glissement_en_cours());
        QCOMPARE(pixels_magenta(fenetre.grab().toImage()), 0);
    }
};

QTEST_MAIN(TestRegardDisposition)
#include "test_regard_disposition.moc"

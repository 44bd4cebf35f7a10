// The wall view from the keyboard: the arrows move the selection by whole
// centimetres of the wall shown, Tab and Shift+Tab walk the elements, Ctrl+A
// takes them all, and Tab never keeps the focus when there is nothing to choose.

#include "etat_mur.h"
#include "exposition.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mur_compose.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace mur_compose;

namespace {

// One element of each kind, bottom to top, the artwork scaled and turned.
EtatMur mur_garni(const QString &mur)
{
    EtatMur etat;
    etat.mur = mur;

    ElementMur oeuvre;
    oeuvre.details.genre = GenreElement::oeuvre;
    oeuvre.identite = QStringLiteral("MonGraphiquePixmapItemOeuvre_1");
    // A single colour is enough, since these tests look at positions and selection and not at what
    // is painted.
    oeuvre.image = image_unie({60, 40}, QColor(200, 40, 40));
    oeuvre.details.image_intermediaire = oeuvre.image;
    oeuvre.position = {300, 200};
    // A scale of 1.3 and a turn of 15 degrees would show up as a wrong step if a move were
    // computed in the item's own coordinates instead of the wall's.
    oeuvre.echelle = 1.3;
    oeuvre.rotation = 15;
    etat.elements << oeuvre;

    ElementMur panneau;
    panneau.details.genre = GenreElement::panneau;
    panneau.details.type_panneau = identifiant_type_panneau(1);
    panneau.details.taille_panneau = QSize(120, 80);
    panneau.details.couleur_panneau = QColor(250, 250, 240);
    panneau.identite = QStringLiteral("QGraphicsPathItem_2");
    panneau.position = {700, 250};
    etat.elements << panneau;

    ElementMur texte;
    texte.details.genre = GenreElement::texte;
    texte.identite = QStringLiteral("QGraphicsTextItem_3");
    texte.contenu = QStringLiteral("Salle 2");
    texte.police = QFont(QStringLiteral("Liberation Sans"), 20);
    texte.couleur_texte = Qt::black;
    texte.position = {1000, 300};
    etat.elements << texte;

    ElementMur decoration;
    decoration.details.genre = GenreElement::decoration;
    decoration.details.ressource = QStringLiteral("plante_001.png");
    decoration.identite = QStringLiteral("MonGraphiquePixmapItemOeuvre_4");
    decoration.image = image_unie({50, 120}, QColor(30, 90, 60));
    decoration.position = {1400, 150};
    etat.elements << decoration;

    // One past the highest number used in the identities above, so a later element would not clash
    // with them.
    etat.prochaine_identite = 5;
    return etat;
}

// Kept in the order in which mur_garni lists its elements. The Tab test relies on that order, and
// other tests pick elements by index, so the two must change together.
const QStringList identites_du_mur = {
    QStringLiteral("MonGraphiquePixmapItemOeuvre_1"), QStringLiteral("QGraphicsPathItem_2"),
    QStringLiteral("QGraphicsTextItem_3"), QStringLiteral("MonGraphiquePixmapItemOeuvre_4")};

QGraphicsItem *item_de(MonGraphiqueVueMur &vue, const QString &identite)
{
    // Items are found by the identity stored on them and not by a kept pointer, so a test can look
    // an element up again after an undo, when the item may have been rebuilt.
    for (QGraphicsItem *item : vue.scene()->items())
        if (item->data(role_identite_item).toString() == identite)
            return item;
    return nullptr;
}

QStringList identites_selectionnees(MonGraphiqueVueMur &vue)
{
    QStringList identites;
    for (QGraphicsItem *item : vue.scene()->selectedItems())
        identites << item->data(role_identite_item).toString();
    // The scene gives its selected items in no particular order. Sorting makes the lists
    // comparable, and a caller expecting several identities must sort its own list too.
    identites.sort();
    return identites;
}

} // namespace

// Each test opens its own window through ouvrir, sends key presses to the view and then compares
// three things that must agree: the items in the scene, the model held by the history, and the
// selection or focus. Positions in the scene are in pixels with y going down; centres in the model
// are in centimetres with y going up.
class TestClavierVueMur final : public QObject
{
    Q_OBJECT

    // The view sits before a line edit in a window, as in the workshop, so
    // that Tab has somewhere else to go.
    std::unique_ptr<QWidget> fenetre;
    // The view and the line edit are children of fenetre, which deletes them; these are plain
    // pointers, valid only between ouvrir and cleanup.
    MonGraphiqueVueMur *vue = nullptr;
    QLineEdit *champ = nullptr;
    std::unique_ptr<HistoriqueMur> historique;

    void ouvrir(const QString &mur, bool garni)
    {
        // The chosen wall has to be prepared before the view is built and asked to display it.
        preparer(mur);
        fenetre = std::make_unique<QWidget>();
        auto *disposition = new QHBoxLayout(fenetre.get());
        vue = new MonGraphiqueVueMur(fenetre.get());
        champ = new QLineEdit(fenetre.get());
        disposition->addWidget(vue);
        disposition->addWidget(champ);
        vue->afficher_mur();
        historique = std::make_unique<HistoriqueMur>(vue);
        if (garni) {
            // The elements are restored with the history already attached, and repartir then makes
            // this wall its starting point. The tests that expect one step on the stack count from
            // there.
            restaurer_etat_mur(*vue, mur_garni(mur));
            historique->repartir();
        }
        fenetre->show();
        // Qt reports a focus widget only in an active window, so the window must be active before
        // the focus checks mean anything.
        QApplication::setActiveWindow(fenetre.get());
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
        vue->setFocus();
        QVERIFY(vue->hasFocus());
    }

    QPointF centre(const QString &identite) const
    {
        const ElementExposition *element = historique->exposition().element(identite);
        // A missing element gives NaN, and every tolerance test of the form abs(x) < 1e-6 is false
        // for NaN. The caller therefore fails instead of comparing with a made-up point.
        return element ? element->pose.centre : QPointF(qQNaN(), qQNaN());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(initialiser_vips("test_clavier_vue_mur")); }

    void init()
    {
        // The data folder outlives a test, so it is emptied and set up again before each one;
        // otherwise the wall of one row could leak into the next.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
    }

    void cleanup()
    {
        // The history was built on the view, so it goes first; resetting the window then deletes
        // the view and the line edit, and the pointers to them are cleared.
        historique.reset();
        fenetre.reset();
        vue = nullptr;
        champ = nullptr;
    }

    void fleches_en_centimetres_data()
    {
        QTest::addColumn<QString>("mur");
        QTest::addColumn<double>("echelle");
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("maj");
        QTest::addColumn<QPointF>("attendu");
        // Wall 2 is drawn at 3 pixels per centimetre, wall 8 at 1.6.
        const QVector<QPair<QString, double>> murs = {{QStringLiteral("mur_002"), 3.0},
                                                      {QStringLiteral("mur_008"), 1.6}};
        // Directions are in the model's axes, where up is positive y. With two walls, four arrows
        // and Shift on or off this makes 16 rows.
        const QVector<QPair<int, QPointF>> fleches = {
            {Qt::Key_Right, {1, 0}}, {Qt::Key_Left, {-1, 0}}, {Qt::Key_Up, {0, 1}}, {Qt::Key_Down, {0, -1}}};
        for (const auto &mur : murs)
            for (const auto &fleche : fleches)
                for (const bool maj : {false, true}) {
                    const QString nom =
                        QStringLiteral("%1 %2%3").arg(mur.first, QKeySequence(fleche.first).toString(),
                                                      maj ? QStringLiteral(" Maj") : QString());
                    // Shift multiplies the step by ten: Up gives (0, 1) centimetres and Shift+Up
                    // gives (0, 10).
                    QTest::newRow(qPrintable(nom))
                        << mur.first << mur.second << fleche.first << maj << fleche.second * (maj ? 10 : 1);
                }
    }
    // The element's centre on the model moves by exactly that many
    // centimetres, up being up the wall, whatever the wall's scale.
    void fleches_en_centimetres()
    {
        QFETCH(QString, mur);
        QFETCH(double, echelle);
        QFETCH(int, touche);
        QFETCH(bool, maj);
        QFETCH(QPointF, attendu);
        ouvrir(mur, true);
        // The pixel distances below are worked out from this scale, so it is confirmed first.
        QCOMPARE(historique->exposition().mur_courant().mesures.echelle, echelle);
        for (const QString &identite : identites_du_mur) {
            QGraphicsItem *item = item_de(*vue, identite);
            QVERIFY(item);
            selectionner(*vue, item);
            const QPointF depart = centre(identite);
            // Copied before the key press, because both the model and the item change with it.
            const QPointF position = item->pos();
            QTest::keyClick(vue, Qt::Key(touche), maj ? Qt::ShiftModifier : Qt::NoModifier);
            const QPointF ecart = centre(identite) - depart;
            QVERIFY2(
                qAbs(ecart.x() - attendu.x()) < 1e-6 && qAbs(ecart.y() - attendu.y()) < 1e-6,
                qPrintable(QStringLiteral("%1 : %2, %3 cm").arg(identite).arg(ecart.x()).arg(ecart.y())));
            // The scene's y goes down the picture.
            QCOMPARE(item->pos(), position + QPointF(attendu.x(), -attendu.y()) * echelle);
            // The state read back from the view must equal the one in the history, so neither side
            // may move alone.
            QVERIFY(memes_etats(historique->exposition().etat(), etat_du_mur(*vue)));
        }
    }

    // A run of presses is one step, taken back whole.
    void une_suite_de_fleches_est_une_etape()
    {
        ouvrir(QStringLiteral("mur_008"), true);
        const QString identite = identites_du_mur[1];
        QGraphicsItem *item = item_de(*vue, identite);
        selectionner(*vue, item);
        const QPointF depart = centre(identite);
        const QPointF position = item->pos();
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(vue, Qt::Key_Right);
        QTest::keyClick(vue, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(vue, Qt::Key_Up, Qt::ShiftModifier);
        QTest::keyClick(vue, Qt::Key_Left);
        // Six presses, with different arrows and with and without Shift, still merge into one
        // step.
        QCOMPARE(historique->pile()->count(), 1);
        const QPointF ecart = centre(identite) - depart;
        // Three to the right and one to the left leave 2 cm; two presses of Shift+Up add 20 cm.
        QVERIFY(qAbs(ecart.x() - 2) < 1e-6 && qAbs(ecart.y() - 20) < 1e-6);
        historique->action_annuler()->trigger();
        QVERIFY(qAbs(centre(identite).x() - depart.x()) < 1e-6 &&
                qAbs(centre(identite).y() - depart.y()) < 1e-6);
        // The item is looked up afresh, since the undo may have replaced the one held above.
        QCOMPARE(item_de(*vue, identite)->pos(), position);
    }

    void tab_parcourt_les_elements_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<bool>("suivant");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
        QTest::newRow("Maj+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
        // Shift+Tab can reach a widget either as Key_Backtab or as Key_Tab with Shift held, and
        // both have to walk backwards.
        QTest::newRow("Maj+Tab sans Backtab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << false;
        QTest::newRow("Page suivante") << int(Qt::Key_PageDown) << int(Qt::NoModifier) << true;
        QTest::newRow("Page précédente") << int(Qt::Key_PageUp) << int(Qt::NoModifier) << false;
    }
    // From no selection, every element in stacking order (or the reverse),
    // then round again; the focus stays on the view and each chosen element
    // is scrolled into sight.
    void tab_parcourt_les_elements()
    {
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(bool, suivant);
        ouvrir(QStringLiteral("mur_002"), true);
        // Close in on the far right of the wall: the first elements are out of sight.
        vue->scale(4, 4);
        vue->centerOn(vue->sceneRect().right(), vue->sceneRect().center().y());
        const QRectF visible = vue->mapToScene(vue->viewport()->rect()).boundingRect();
        // Without this the scrolling check below would prove nothing: the first element has to
        // start outside the visible part.
        QVERIFY(!visible.contains(item_de(*vue, identites_du_mur[0])->sceneBoundingRect().center()));

        QStringList attendues = identites_du_mur;
        if (!suivant)
            std::reverse(attendues.begin(), attendues.end());
        // Added after the reversal, so the extra press wraps in the direction being walked:
        // elements 1, 2, 3, 4, 1 forwards and 4, 3, 2, 1, 4 backwards.
        attendues << attendues.first();
        for (const QString &identite : qAsConst(attendues)) {
            QTest::keyClick(vue, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
            QCOMPARE(identites_selectionnees(*vue), QStringList{identite});
            // Tab normally hands the focus on, so it is checked after each press and not just at
            // the end.
            QCOMPARE(QApplication::focusWidget(), vue);
            const QRectF vu = vue->mapToScene(vue->viewport()->rect()).boundingRect();
            // The visible part is measured again each time, because choosing an element may have
            // scrolled the view.
            QVERIFY(vu.contains(item_de(*vue, identite)->sceneBoundingRect().center()));
        }
    }

    void tab_et_focus_data()
    {
        QTest::addColumn<bool>("garni");
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<bool>("reste");
        QTest::newRow("mur vide, Tab") << false << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
        QTest::newRow("mur vide, Maj+Tab")
            << false << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
        QTest::newRow("mur garni, Tab") << true << int(Qt::Key_Tab) << int(Qt::NoModifier) << true;
        // Ctrl+Tab leaves the view even when there are elements to choose, which keeps a way out
        // from the keyboard on a wall that has some.
        QTest::newRow("mur garni, Ctrl+Tab") << true << int(Qt::Key_Tab) << int(Qt::ControlModifier) << false;
    }
    // With nothing to choose Tab goes on to the next widget, and Ctrl+Tab
    // always does: the keyboard is never caught in the view.
    void tab_et_focus()
    {
        QFETCH(bool, garni);
        QFETCH(int, touche);
        QFETCH(int, modificateurs);
        QFETCH(bool, reste);
        ouvrir(QStringLiteral("mur_002"), garni);
        QTest::keyClick(vue, Qt::Key(touche), Qt::KeyboardModifiers(modificateurs));
        // The line edit is the one other widget put in the window, so leaving the view in either
        // direction ends there. The cast gives both branches a common pointer type.
        QCOMPARE(QApplication::focusWidget(), reste ? static_cast<QWidget *>(vue) : champ);
        if (!garni)
            QVERIFY(vue->scene()->selectedItems().isEmpty());
    }

    // Ctrl+A takes every element in one selection change, never the wall;
    // the arrows then move them all, as one step.
    void ctrl_a_choisit_tout()
    {
        ouvrir(QStringLiteral("mur_008"), true);
        // Starting with one element already selected shows that Ctrl+A extends to the others
        // without clearing first, which would emit an extra change.
        selectionner(*vue, item_de(*vue, identites_du_mur[2]));
        // Created after the selection above, so the signal from that one is not counted.
        QSignalSpy changements(vue->scene(), &QGraphicsScene::selectionChanged);
        QTest::keyClick(vue, Qt::Key_A, Qt::ControlModifier);
        QStringList toutes = identites_du_mur;
        toutes.sort();
        QCOMPARE(identites_selectionnees(*vue), toutes);
        QCOMPARE(changements.count(), 1);
        // The wall picture is an item of the same scene, so it has to be left out explicitly.
        for (QGraphicsItem *item : vue->scene()->items())
            if (item->type() == MonGraphiquePixmapItemMur::Type)
                QVERIFY(!item->isSelected());

        QHash<QString, QPointF> departs;
        for (const QString &identite : identites_du_mur)
            departs.insert(identite, centre(identite));
        QTest::keyClick(vue, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(historique->pile()->count(), 1);
        for (const QString &identite : identites_du_mur) {
            const QPointF ecart = centre(identite) - departs.value(identite);
            // Shift+Down is -10 cm in the model, so adding 10 to the vertical change must give
            // zero.
            QVERIFY2(qAbs(ecart.x()) < 1e-6 && qAbs(ecart.y() + 10) < 1e-6, qPrintable(identite));
        }
    }

    // With nothing on the wall Ctrl+A selects nothing: the wall picture is no element.
    void ctrl_a_sur_un_mur_vide()
    {
        ouvrir(QStringLiteral("mur_002"), false);
        QTest::keyClick(vue, Qt::Key_A, Qt::ControlModifier);
        QVERIFY(vue->scene()->selectedItems().isEmpty());
        // An empty selection must leave no step to undo either.
        QCOMPARE(historique->pile()->count(), 0);
    }
};

QTEST_MAIN(TestClavierVueMur)
#include "test_clavier_vue_mur.moc"

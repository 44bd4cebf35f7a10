// The fields of the selected item under phases 2 to 4, driven as the user
// drives them: what they show, each typed value one step of the history,
// the values refused beside them, and the resize sliders keeping the centre.

#include "champs_accrochage.h"
#include "champs_position.h"
#include "commandes_exposition.h"
#include "exposition.h"
#include "fabrique_tolvani_gui.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mur_compose.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;

// Lets the enum be stored in a QVariant, which the test tables need for their Cote columns. The
// macro must stand outside any namespace.
Q_DECLARE_METATYPE(Cote)

namespace {

// The tolerance is absolute, in the unit of the values compared. QCOMPARE on doubles is relative
// and much tighter, too strict for lengths that went through a scale and back.
bool proche(double a, double b, double tolerance = 1e-6)
{
    return std::abs(a - b) <= tolerance;
}

// Where the item's centre is on the scene.
QPointF centre_item(QGraphicsItem *item)
{
    // The centre of the local rectangle is mapped, not the corner: turning or scaling the item
    // about its centre leaves this point where it was.
    return item->mapToScene(item->boundingRect().center());
}

} // namespace

// Runs the whole window, rebuilt for each test, with one artwork and one panel on the wall. A
// typed value goes from the field to the undo stack and the model, and the tests then check that
// the view and the fields agree with it. The two items differ in their lock: the panel's can be
// opened, the artwork's cannot.
class TestChampsPosition final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    // Written once in initTestCase and hung again by each init.
    QString chemin_oeuvre;
    // Owns the window. The view and the fields below are borrowed from it and die with it.
    std::unique_ptr<Fabrique> fabrique;
    MonGraphiqueVueMur *vue = nullptr;
    ChampsPosition *champs = nullptr;
    QGraphicsItem *oeuvre = nullptr;
    QGraphicsItem *panneau = nullptr;

    Exposition &expo() { return vue->exposition(); }
    // Returns a reference into the model, which changes with the next edit. Tests that compare
    // before and after take a copy.
    const ElementExposition &element(QGraphicsItem *item)
    {
        return *expo().element(vue->identite_item(item));
    }
    // Dereferences the result directly, so the item must be one the model has measures for.
    CotesElement cotes(QGraphicsItem *item) { return *cotes_element(expo(), vue->identite_item(item)); }
    // The centre of what is drawn, in centimetres, as the model places it.
    QPointF centre_dessine(QGraphicsItem *item)
    {
        // The pose's centre is not always the centre of what is drawn: an offset is added, which
        // depends on the wall's measures, the pose and whether the item is a panel.
        const ElementExposition &e = element(item);
        return e.pose.centre + decalage_centre_dessine(expo().mur_courant().mesures, e.pose,
                                                       e.details.genre == GenreElement::panneau);
    }

    // Types into the field as the user does, and confirms with Enter.
    void saisir(Cote cote, const QString &texte)
    {
        QLineEdit *champ = champs->champ(cote);
        champ->setFocus();
        QTest::keyClick(champ, Qt::Key_A, Qt::ControlModifier);
        // Ctrl+A then Backspace empties the field even when nothing is typed after, as in the
        // "vide" row of refus_data.
        QTest::keyClick(champ, Qt::Key_Backspace);
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
    }

    void montrer_phase(int index)
    {
        // The index starts at 0, so phase 2 is index 1. The tests pass the index, not the phase
        // number.
        fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(index);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any widget exists. The expected texts are built with QLocale(), so both sides
        // write 152,5 with a comma.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QVERIFY(initialiser_vips("test_champs_position"));
        // Twice as wide as high, so that a width taken for a height cannot pass unnoticed.
        chemin_oeuvre = ecrire_oeuvre(images.path(), QStringLiteral("oeuvre.png"), {600, 300}, Qt::darkRed);
    }

    void init()
    {
        // The data is reset before the window is built, so that it opens on a fresh directory and
        // not on the previous test's wall.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        fabrique = std::make_unique<Fabrique>();
        fabrique->resize(1920, 1000);
        fabrique->show();
        QVERIFY(QTest::qWaitForWindowExposed(fabrique.get()));
        fabrique->activateWindow();
        // Keyboard focus needs an active window. Without this wait the key presses and the
        // focusWidget checks could run too early.
        QVERIFY(QTest::qWaitForWindowActive(fabrique.get()));
        vue = fabrique->vue_mur();
        champs = fabrique->champs_selection();
        QVERIFY(champs);
        oeuvre = accrocher(*vue, chemin_oeuvre);
        QVERIFY(oeuvre);
        // The panel is made by the view's own function, and ajouter hands back the item that this
        // added.
        panneau = ajouter(*vue, [this] { vue->fonction_panneau(); });
        QVERIFY(panneau);
        // Leaves each test in phase 2, where the fields are visible, with nothing selected.
        montrer_phase(1);
        vue->scene()->clearSelection();
    }

    void cleanup()
    {
        // Destroying the window destroys the view and the fields, so the borrowed pointers are
        // cleared straight after.
        fabrique.reset();
        vue = nullptr;
        champs = nullptr;
    }

    void visibles_dans_les_phases_2_a_4_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("visibles");
        QTest::newRow("phase 1") << 0 << false;
        QTest::newRow("phase 2") << 1 << true;
        QTest::newRow("phase 3") << 2 << true;
        QTest::newRow("phase 4") << 3 << true;
        QTest::newRow("phase 5") << 4 << false;
    }
    void visibles_dans_les_phases_2_a_4()
    {
        QFETCH(int, phase);
        QFETCH(bool, visibles);
        montrer_phase(phase);
        QCOMPARE(champs->isVisible(), visibles);
        // One set of fields for the three pages.
        QCOMPARE(fabrique->findChildren<ChampsPosition *>().size(), 1);
        // How an artwork hangs goes with the artworks' phase only.
        const auto accrochage = fabrique->findChildren<ChampsAccrochage *>();
        QCOMPARE(accrochage.size(), 1);
        // Index 1 is phase 2: the hanging fields are hidden in phases 3 and 4, where the position
        // fields stay.
        QCOMPARE(accrochage.first()->isVisible(), phase == 1);
    }

    void vides_et_grises_sans_selection_unique()
    {
        // Nothing selected and two items selected are treated alike: there is no single item whose
        // measures could be shown.
        for (const int nombre : {0, 2}) {
            vue->scene()->clearSelection();
            if (nombre == 2) {
                oeuvre->setSelected(true);
                panneau->setSelected(true);
            }
            // Covers the four values of Cote by number: left edge, height of the centre, width,
            // height.
            for (int i = 0; i < 4; ++i) {
                QVERIFY(!champs->champ(Cote(i))->isEnabled());
                QVERIFY(champs->champ(Cote(i))->text().isEmpty());
            }
            QVERIFY(!champs->verrou()->isEnabled());
        }
    }

    void suivent_la_selection_et_le_modele()
    {
        selectionner(*vue, panneau);
        // Copied before the move below, so the expected left edge is this one plus 1.
        const CotesElement c = cotes(panneau);
        QCOMPARE(champs->champ(Cote::gauche)->text(), QLocale().toString(c.gauche, 'f', 1));
        QCOMPARE(champs->champ(Cote::hauteur_centre)->text(), QLocale().toString(c.hauteur_centre, 'f', 1));
        QCOMPARE(champs->champ(Cote::largeur)->text(), QLocale().toString(c.largeur, 'f', 1));
        QCOMPARE(champs->champ(Cote::hauteur)->text(), QLocale().toString(c.hauteur, 'f', 1));
        QVERIFY(champs->verrou()->isEnabled());

        // An arrow moves it 1 cm: the field follows.
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_Right);
        QCOMPARE(champs->champ(Cote::gauche)->text(), QLocale().toString(c.gauche + 1, 'f', 1));

        // Another item selected: its own measures; an artwork's lock stays closed.
        selectionner(*vue, oeuvre);
        QCOMPARE(champs->champ(Cote::largeur)->text(), QLocale().toString(cotes(oeuvre).largeur, 'f', 1));
        // The artwork's lock is closed and cannot be opened, and its tooltip gives the reason.
        QVERIFY(!champs->verrou()->isEnabled());
        QVERIFY(champs->verrou()->isChecked());
        QVERIFY(champs->verrou()->toolTip().contains(QStringLiteral("garde toujours ses proportions")));
    }

    // Each value typed is one step, undone by the history's button: the
    // fields follow both ways.
    void saisies_data()
    {
        // The lock column says whether proportions are kept; false makes the test open the lock
        // first, which suits panel rows only. The last column is the exact text expected on the
        // undo action.
        QTest::addColumn<bool>("sur_le_panneau");
        QTest::addColumn<Cote>("cote");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("verrou");
        QTest::addColumn<double>("attendue");
        QTest::addColumn<QString>("annuler");
        QTest::newRow("gauche") << false << Cote::gauche << "100" << true << 100.0
                                << "Annuler la saisie du bord gauche";
        // This row and the next give the same 152.5, once with a comma and once with a point: both
        // are accepted under the French locale.
        QTest::newRow("hauteur du centre, virgule") << false << Cote::hauteur_centre << "152,5" << true
                                                    << 152.5 << "Annuler la saisie de la hauteur du centre";
        QTest::newRow("hauteur du centre, point") << true << Cote::hauteur_centre << "152.5" << true << 152.5
                                                  << "Annuler la saisie de la hauteur du centre";
        QTest::newRow("largeur gardée")
            << false << Cote::largeur << "80" << true << 80.0 << "Annuler la saisie de la largeur";
        // The unit may be typed after the number and is ignored.
        QTest::newRow("hauteur gardée")
            << true << Cote::hauteur << "50 cm" << true << 50.0 << "Annuler la saisie de la hauteur";
        QTest::newRow("largeur libre")
            << true << Cote::largeur << "90" << false << 90.0 << "Annuler la saisie de la largeur";
    }
    void saisies()
    {
        QFETCH(bool, sur_le_panneau);
        QFETCH(Cote, cote);
        QFETCH(QString, texte);
        QFETCH(bool, verrou);
        QFETCH(double, attendue);
        QFETCH(QString, annuler);
        QGraphicsItem *item = sur_le_panneau ? panneau : oeuvre;
        selectionner(*vue, item);
        if (!verrou) {
            champs->verrou()->setFocus();
            // Opened with the space bar, as from the keyboard. It happens before the stack is
            // counted, so it cannot be mistaken for the edit's step.
            QTest::keyClick(champs->verrou(), Qt::Key_Space);
            QVERIFY(!champs->verrou()->isChecked());
        }
        const CotesElement avant = cotes(item);
        // The centre is kept twice, from the model in centimetres and from the view in scene
        // units, because one could drift without the other.
        const QPointF dessine_avant = centre_dessine(item);
        const QPointF centre_avant = centre_item(item);
        const int etapes = expo().pile().count();

        saisir(cote, texte);
        QVERIFY2(champs->raison()->text().isEmpty(), qPrintable(champs->raison()->text()));
        QCOMPARE(expo().pile().count(), etapes + 1);
        QCOMPARE(fabrique->historique()->action_annuler()->text(), annuler);
        const CotesElement apres = cotes(item);
        // Both arrays follow the order of Cote, so int(cote) finds the edited measure. Reordering
        // the enum would break this and the loops over Cote(i).
        const double valeurs_avant[] = {avant.gauche, avant.hauteur_centre, avant.largeur, avant.hauteur};
        const double lues[] = {apres.gauche, apres.hauteur_centre, apres.largeur, apres.hauteur};
        QVERIFY2(proche(lues[int(cote)], attendue), qPrintable(QString::number(lues[int(cote)])));
        QCOMPARE(champs->champ(cote)->text(), QLocale().toString(attendue, 'f', 1));
        if (cote == Cote::largeur || cote == Cote::hauteur) {
            // Resized about its centre, on the model and on the screen.
            QVERIFY(QLineF(centre_dessine(item), dessine_avant).length() < 1e-6);
            // The view gets a looser tolerance than the model, 0.01 scene unit against 0.000001
            // cm.
            QVERIFY(QLineF(centre_item(item), centre_avant).length() < 0.01);
            const int autre = cote == Cote::largeur ? int(Cote::hauteur) : int(Cote::largeur);
            // With the lock closed the other side follows in proportion: if 60 x 30 cm is given a
            // width of 80, the ratio is 80 / 60 and the height becomes 40. With it open the ratio
            // is 1 and the other side stays.
            const double rapport = verrou ? attendue / valeurs_avant[int(cote)] : 1.0;
            QVERIFY(proche(lues[autre], valeurs_avant[autre] * rapport));
        }
        // Leaving the field applies nothing more.
        vue->setFocus();
        // Enter has already applied the value. Losing the focus also ends an edit, and must not
        // push it a second time.
        QCOMPARE(expo().pile().count(), etapes + 1);

        // Undone on the model with the item still selected: the fields follow.
        expo().pile().undo();
        QCOMPARE(champs->champ(cote)->text(), QLocale().toString(valeurs_avant[int(cote)], 'f', 1));
        expo().pile().redo();
        QCOMPARE(champs->champ(cote)->text(), QLocale().toString(attendue, 'f', 1));

        // The history's button clears the selection, as every undo does: empty fields.
        fabrique->historique()->action_annuler()->trigger();
        QVERIFY(!champs->champ(cote)->isEnabled());
        // Selected again for the rest of the test; the measures themselves are read from the model
        // through the item.
        selectionner(*vue, item);
        const CotesElement defait = cotes(item);
        // All four measures are compared, since a locked resize also changes the other side and
        // moves the left edge.
        QVERIFY(proche(defait.gauche, avant.gauche) && proche(defait.largeur, avant.largeur) &&
                proche(defait.hauteur, avant.hauteur) && proche(defait.hauteur_centre, avant.hauteur_centre));
    }

    void refus_data()
    {
        QTest::addColumn<Cote>("cote");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("raison");
        // Zero itself is refused, and so is anything below it, with the same reason.
        QTest::newRow("largeur 0") << Cote::largeur << "0"
                                   << "La taille doit être plus grande que 0 cm";
        QTest::newRow("hauteur -5") << Cote::hauteur << "-5"
                                    << "La taille doit être plus grande que 0 cm";
        // Just over the limit of 1000 cm.
        QTest::newRow("largeur 1001") << Cote::largeur << "1001"
                                      << "La taille ne peut dépasser 1000 cm";
        QTest::newRow("abc") << Cote::largeur << "abc"
                             << "« abc » n'est pas un nombre";
        // An empty field has its own reason, distinct from a text that is no number.
        QTest::newRow("vide") << Cote::hauteur_centre << ""
                              << "Aucune valeur saisie";
        QTest::newRow("gauche énorme") << Cote::gauche << "99999"
                                       << "Le bord gauche doit rester à moins de 1000 cm du mur";
        // The left edge is limited on both sides: a large negative value is refused like a large
        // positive one.
        QTest::newRow("gauche très à gauche") << Cote::gauche << "-1200"
                                              << "Le bord gauche doit rester à moins de 1000 cm du mur";
        QTest::newRow("centre sous le sol")
            << Cote::hauteur_centre << "-150"
            << "La hauteur du centre doit être comprise entre -100 et 1000 cm";
        // "1e9" is read as a number in exponent form, so it is refused for its range and not as an
        // unreadable text.
        QTest::newRow("centre très haut") << Cote::hauteur_centre << "1e9"
                                          << "La hauteur du centre doit être comprise entre -100 et 1000 cm";
    }
    void refus()
    {
        QFETCH(Cote, cote);
        QFETCH(QString, texte);
        QFETCH(QString, raison);
        selectionner(*vue, oeuvre);
        // A copy, not a reference: it must keep the state from before the refused value.
        const ElementExposition avant = element(oeuvre);
        const QPointF position = oeuvre->pos();
        const int etapes = expo().pile().count();
        const QString montre = champs->champ(cote)->text();

        saisir(cote, texte);
        QCOMPARE(champs->raison()->text(), raison);
        QVERIFY(champs->raison()->isVisible());
        // Nothing may move: the stack, the element in the model and the item in the view are each
        // compared.
        QCOMPARE(expo().pile().count(), etapes);
        QVERIFY(memes_elements(element(oeuvre), avant));
        QCOMPARE(oeuvre->pos(), position);
        // The refusal must be the last line of the log, naming the field by its accessible name.
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            QStringLiteral("(* Info) Valeur refusée (%1) : %2\n")
                .arg(champs->champ(cote)->accessibleName(), raison)));

        // The next change of the model shows its value again, and the reason goes.
        vue->setFocus();
        // Up moves the artwork, which is a real change of the model and makes the fields reload.
        QTest::keyClick(vue, Qt::Key_Up);
        QVERIFY(champs->raison()->text().isEmpty());
        // The arrow has just changed the height of the centre, so the former text no longer
        // applies to that field. The left edge and the sizes are untouched by a vertical move.
        if (cote != Cote::hauteur_centre)
            QCOMPARE(champs->champ(cote)->text(), montre);
    }

    void clavier_et_noms()
    {
        montrer_phase(2);
        // A panel, because an artwork's lock is disabled and Tab would skip it.
        selectionner(*vue, panneau);
        const QStringList noms{"Gauche", "Hauteur du centre", "Largeur", "Hauteur"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(champs->champ(Cote(i))->accessibleName(), noms[i]);
        QCOMPARE(champs->verrou()->accessibleName(), QStringLiteral("Garder les proportions"));
        QVERIFY(champs->verrou()->isChecked());
        // Tab goes through them in reading order, the lock last.
        champs->champ(Cote::gauche)->setFocus();
        QWidget *attendus[] = {champs->champ(Cote::hauteur_centre), champs->champ(Cote::largeur),
                               champs->champ(Cote::hauteur), champs->verrou()};
        for (QWidget *suivant : attendus) {
            // Sent to whichever widget has the focus, so each press starts from where the previous
            // one arrived.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), suivant);
        }
    }

    // The sliders of phases 2 to 4 scale about the centre, turned or not; a
    // drag is one step, undone and redone.
    void curseur_garde_le_centre_data()
    {
        // Each phase has its own slider, found by object name. "tours" is the number of presses on
        // the turn button before the drag.
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("curseur");
        QTest::addColumn<bool>("sur_le_panneau");
        QTest::addColumn<int>("tours");
        QTest::newRow("phase 2, oeuvre droite") << 1 << "slider_redimensionner_2" << false << 0;
        QTest::newRow("phase 2, oeuvre tournée") << 1 << "slider_redimensionner_2" << false << 25;
        QTest::newRow("phase 3, panneau tourné") << 2 << "slider_redimensionnement_selection" << true << 40;
        QTest::newRow("phase 4, panneau") << 3 << "slider_redimensionnement_phase_4" << true << 0;
    }
    void curseur_garde_le_centre()
    {
        QFETCH(int, phase);
        QFETCH(QString, curseur);
        QFETCH(bool, sur_le_panneau);
        QFETCH(int, tours);
        montrer_phase(phase);
        QGraphicsItem *item = sur_le_panneau ? panneau : oeuvre;
        selectionner(*vue, item);
        // Each turn is a step of its own, so they are made before the stack is counted.
        for (int i = 0; i < tours; ++i)
            vue->tourner_vers_la_droite();
        const PoseElement avant = element(item).pose;
        const QPointF dessine_avant = centre_dessine(item);
        const QPointF centre_avant = centre_item(item);
        const int etapes = expo().pile().count();

        auto *glissiere = fabrique->findChild<QSlider *>(curseur);
        QVERIFY(glissiere);
        // The press and release signals are emitted by hand to frame the drag. The values set
        // between them must end up as a single step.
        Q_EMIT glissiere->sliderPressed();
        for (const int valeur : {1200, 1500, 1800})
            glissiere->setValue(valeur);
        Q_EMIT glissiere->sliderReleased();

        QCOMPARE(expo().pile().count(), etapes + 1);
        const PoseElement apres = element(item).pose;
        // The slider counts in thousandths: the last value, 1800, gives a scale of 1.8. The two
        // earlier values leave no trace.
        QVERIFY(proche(apres.echelle, 1.8));
        QVERIFY(QLineF(centre_dessine(item), dessine_avant).length() < 1e-3);
        QVERIFY(QLineF(centre_item(item), centre_avant).length() < 1e-3);
        QCOMPARE(apres.rotation, avant.rotation);
        // The height shown is that of the drawn centre, so it must be the same as before the drag.
        QCOMPARE(champs->champ(Cote::hauteur_centre)->text(), QLocale().toString(dessine_avant.y(), 'f', 1));

        fabrique->historique()->action_annuler()->trigger();
        // Undoing clears the selection, so the pose is read through the item. It must return to
        // the turned pose, not to the upright one.
        QVERIFY(memes_poses(element(item).pose, avant));
        QVERIFY(QLineF(centre_item(item), centre_avant).length() < 1e-3);
        fabrique->historique()->action_retablir()->trigger();
        QVERIFY(memes_poses(element(item).pose, apres));
        QVERIFY(QLineF(centre_item(item), centre_avant).length() < 1e-3);
    }

    // The turn buttons keep the centre too, in the view and in the model;
    // each press is one step.
    void rotation_garde_le_centre_data()
    {
        QTest::addColumn<bool>("sur_le_panneau");
        QTest::newRow("oeuvre") << false;
        QTest::newRow("panneau") << true;
    }
    void rotation_garde_le_centre()
    {
        QFETCH(bool, sur_le_panneau);
        montrer_phase(1);
        QGraphicsItem *item = sur_le_panneau ? panneau : oeuvre;
        selectionner(*vue, item);
        const QPointF dessine_avant = centre_dessine(item);
        const QPointF centre_avant = centre_item(item);
        const PoseElement avant = element(item).pose;
        const int etapes = expo().pile().count();
        // Twenty turns in a row let a small error at each turn add up, so that a drift too slight
        // to see in one press would show.
        for (int i = 0; i < 20; ++i)
            vue->tourner_vers_la_droite();
        // Unlike the slider's drag, presses are not merged: twenty presses, twenty steps.
        QCOMPARE(expo().pile().count(), etapes + 20);
        // Each press adds exactly 1 to the rotation.
        QCOMPARE(element(item).pose.rotation, avant.rotation + 20);
        QVERIFY(QLineF(centre_item(item), centre_avant).length() < 1e-3);
        QVERIFY(QLineF(centre_dessine(item), dessine_avant).length() < 1e-3);
        // Undone on the stack itself, one step per press, until the first pose is back.
        for (int i = 0; i < 20; ++i)
            expo().pile().undo();
        QVERIFY(memes_poses(element(item).pose, avant));
        QVERIFY(QLineF(centre_item(item), centre_avant).length() < 1e-3);
    }
};

// Creates the QApplication that the window, the focus and the key events depend on.
QTEST_MAIN(TestChampsPosition)
#include "test_champs_position.moc"

// The colour tab: target, sliders, preview, "Appliquer" and what the previous run left.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "selection_couleur.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTextEdit>
#include <QtTest>

namespace {

// These two texts serve both as the check box labels the tests look up and as the values kept
// under cle::choix_couleur_cartel_ou_police. Rewording a label in the tab breaks the lookups here
// and also changes what counts as a valid stored choice.
const QString cible_cartel = QStringLiteral("Modifier la couleur du panneau/cartel");
const QString cible_police = QStringLiteral("Modifier la couleur de la police de caractère");

// The label must match exactly, accents included. The first match wins, and nullptr means that no
// button has that text.
QPushButton *bouton(QWidget &w, const QString &texte)
{
    for (auto *b : w.findChildren<QPushButton *>())
        if (b->text() == texte)
            return b;
    return nullptr;
}

QCheckBox *case_a_cocher(QWidget &w, const QString &texte)
{
    for (auto *c : w.findChildren<QCheckBox *>())
        if (c->text() == texte)
            return c;
    return nullptr;
}

// Reads the sliders in the order red, green, blue, transparency, which is also the order of the
// stored "r/g/b/t" text. A slider that can't be found by its object name gives -1, a value no test
// expects, so the comparison fails instead of crashing.
QVector<int> valeurs(QWidget &w)
{
    QVector<int> v;
    for (const char *nom :
         {"slider_couleur_rouge", "slider_couleur_vert", "slider_couleur_bleu", "slider_transparence"}) {
        auto *s = w.findChild<QSlider *>(nom);
        v << (s ? s->value() : -1);
    }
    return v;
}

// The colour is read from the style sheet text and not from rendered pixels, so the tests depend
// on its exact spelling, spaces and final semicolon included.
QString apercu(QWidget &w)
{
    auto *t = w.findChild<QTextEdit *>("texte_edit_vue_couleur");
    return t ? t->styleSheet() : QString();
}

} // namespace

class TestSelectionCouleur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row. Emptying the folder keeps
    // one test's stored target or colours from being loaded by the next tab built.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        QVERIFY(QDir().mkpath(repertoire_donnees()));
    }

    void premier_lancement()
    {
        SelectionCouleur onglet;
        QCOMPARE(valeurs(onglet), (QVector<int>{0, 0, 0, 255}));
        QVERIFY(case_a_cocher(onglet, cible_cartel)->isChecked());
        QVERIFY(!case_a_cocher(onglet, cible_police)->isChecked());
        QCOMPARE(apercu(onglet), QStringLiteral("background-color: rgba(0, 0, 0, 255);"));
        QPushButton *appliquer = bouton(onglet, "Appliquer");
        QVERIFY(appliquer);
        QTest::mouseClick(appliquer, Qt::LeftButton);
        QCOMPARE(lire_premiere_ligne(cle::couleur_panneau_cartel).value_or(""), QStringLiteral("0/0/0/255"));
        // Only the ticked target is saved: applying with the cartel box ticked must leave the font
        // colour key absent.
        QVERIFY(!donnee_presente(cle::couleur_police_de_caractere));
    }

    void cible_et_couleur_du_lancement_precedent()
    {
        // Both keys have to be written before the tab is built, because its constructor is what
        // reads them.
        ecrire_donnee(cle::choix_couleur_cartel_ou_police, cible_police);
        ecrire_donnee(cle::couleur_police_de_caractere, "111/139/238/74");
        // The command log is shared by the whole process and already holds earlier tests' lines.
        // Remembering its length lets mid(avant) isolate what building the tab adds, here exactly
        // one line.
        const int avant = CapterCommandesTolVani::contenu().size();
        SelectionCouleur onglet;
        QVERIFY(case_a_cocher(onglet, cible_police)->isChecked());
        QVERIFY(!case_a_cocher(onglet, cible_cartel)->isChecked());
        QCOMPARE(valeurs(onglet), (QVector<int>{111, 139, 238, 74}));
        QCOMPARE(apercu(onglet), QStringLiteral("background-color: rgba(111, 139, 238, 74);"));
        QCOMPARE(
            CapterCommandesTolVani::contenu().mid(avant),
            QStringLiteral("(* Action) Réglage des couleurs pour la police de caractère : valeur de rouge "
                           "111, valeur de vert 139, valeur de bleu 238, valeur de transparence 74\n"));

        // Red moved to 120 with the keyboard, then applied.
        auto *rouge = onglet.findChild<QSlider *>("slider_couleur_rouge");
        rouge->setFocus();
        // Each Right key moves the slider by one step of 1, so nine presses take red from 111 to
        // 120.
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(rouge, Qt::Key_Right);
        QCOMPARE(rouge->value(), 120);
        QCOMPARE(apercu(onglet), QStringLiteral("background-color: rgba(120, 139, 238, 74);"));
        // Moving a slider changes the preview at once, but the stored colour must keep its old 111
        // until "Appliquer" is clicked.
        QCOMPARE(lire_premiere_ligne(cle::couleur_police_de_caractere).value(),
                 QStringLiteral("111/139/238/74"));
        QTest::mouseClick(bouton(onglet, "Appliquer"), Qt::LeftButton);
        QCOMPARE(lire_premiere_ligne(cle::couleur_police_de_caractere).value(),
                 QStringLiteral("120/139/238/74"));
        QVERIFY(!donnee_presente(cle::couleur_panneau_cartel));
        QVERIFY(
            CapterCommandesTolVani::contenu().endsWith("valeur de rouge 120, valeur de vert 139, valeur de "
                                                       "bleu 238, valeur de transparence 74\n"));
    }

    void changer_de_cible()
    {
        // Only a font colour is stored, with no target choice. The tab therefore starts on the
        // cartel with its default 0, 0, 0, 255, and 1/2/3/4 is loaded only when the font box is
        // ticked.
        ecrire_donnee(cle::couleur_police_de_caractere, "1/2/3/4");
        SelectionCouleur onglet;
        QCOMPARE(valeurs(onglet), (QVector<int>{0, 0, 0, 255}));
        QTest::mouseClick(case_a_cocher(onglet, cible_police), Qt::LeftButton);
        QVERIFY(!case_a_cocher(onglet, cible_cartel)->isChecked());
        // The choice of target is stored on the click itself, without "Appliquer", unlike the
        // colours.
        QCOMPARE(lire_premiere_ligne(cle::choix_couleur_cartel_ou_police).value(), cible_police);
        QCOMPARE(valeurs(onglet), (QVector<int>{1, 2, 3, 4}));
        QTest::mouseClick(case_a_cocher(onglet, cible_cartel), Qt::LeftButton);
        QVERIFY(!case_a_cocher(onglet, cible_police)->isChecked());
        QCOMPARE(lire_premiere_ligne(cle::choix_couleur_cartel_ou_police).value(), cible_cartel);
    }

    void aucune_cible_n_enregistre_rien()
    {
        SelectionCouleur onglet;
        // The cartel box starts ticked, so this click unticks it and leaves no target at all: the
        // boxes exclude each other but don't force one to stay chosen.
        QTest::mouseClick(case_a_cocher(onglet, cible_cartel), Qt::LeftButton);
        QVERIFY(!case_a_cocher(onglet, cible_cartel)->isChecked());
        onglet.findChild<QSlider *>("slider_couleur_bleu")->setValue(200);
        QTest::mouseClick(bouton(onglet, "Appliquer"), Qt::LeftButton);
        // The preview still follows the sliders without a target; only the saving is held back.
        QCOMPARE(apercu(onglet), QStringLiteral("background-color: rgba(0, 0, 200, 255);"));
        QVERIFY(!donnee_presente(cle::couleur_panneau_cartel));
        QVERIFY(!donnee_presente(cle::couleur_police_de_caractere));
    }

    void couleur_abimee_data()
    {
        QTest::addColumn<QString>("stockee");
        QTest::newRow("trois nombres") << "1/2/3";
        QTest::newRow("lettres") << "a/b/c/d";
        // This row has the right shape, four numbers between slashes, so it is the range and not
        // the parsing that must reject it. The whole colour is refused: a 300 clamped to 255 would
        // show red.
        QTest::newRow("hors bornes") << "300/0/0/0";
        QTest::newRow("négatif") << "-1/0/0/0";
        QTest::newRow("vide") << "";
        QTest::newRow("virgules") << "1, 2, 3, 4";
    }
    void couleur_abimee()
    {
        QFETCH(QString, stockee);
        ecrire_donnee(cle::couleur_panneau_cartel, stockee);
        SelectionCouleur onglet;
        // The sliders and the preview stay as they are; the file is not rewritten.
        QCOMPARE(valeurs(onglet), (QVector<int>{0, 0, 0, 255}));
        QCOMPARE(apercu(onglet), QStringLiteral("background-color: rgba(0, 0, 0, 255);"));
        // The "absent" fallback matches none of the rows, so a deleted file can't pass for an
        // untouched one.
        QCOMPARE(lire_texte(cle::couleur_panneau_cartel).value_or("absent"), stockee);
    }

    void cible_illisible_reecrite()
    {
        ecrire_donnee(cle::choix_couleur_cartel_ou_police, "");
        SelectionCouleur onglet;
        QVERIFY(case_a_cocher(onglet, cible_cartel)->isChecked());
        // Unlike a damaged colour, which is left in its file, an unusable target is replaced by
        // the cartel label as soon as the tab is built, with no click.
        QCOMPARE(lire_premiere_ligne(cle::choix_couleur_cartel_ou_police).value(), cible_cartel);
    }

    void retour_aux_reglages()
    {
        SelectionCouleur onglet;
        // The spy must be connected before the click, since it records only the signals emitted
        // after its creation.
        QSignalSpy retour(&onglet, &SelectionCouleur::customSignal_onglet_retour_reglages_choix_couleur);
        QTest::mouseClick(bouton(onglet, "Retour aux réglages"), Qt::LeftButton);
        QCOMPARE(retour.size(), 1);
        QCOMPARE(retour.first().first().toInt(), 0);
    }

    void controles_accessibles()
    {
        SelectionCouleur onglet;
        for (QWidget *w : onglet.findChildren<QWidget *>()) {
            auto *b = qobject_cast<QAbstractButton *>(w);
            if (!b && !qobject_cast<QSlider *>(w))
                continue;
            // A button may rely on its visible text, but for a slider b is null, so only an
            // accessible name will do. Check boxes count as buttons here.
            QVERIFY2(!w->accessibleName().isEmpty() || (b && !b->text().isEmpty()),
                     qPrintable(w->objectName()));
            // The bit test accepts any policy that includes Tab, such as Qt::StrongFocus, and
            // rejects Qt::ClickFocus.
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
        }
    }
};

QTEST_MAIN(TestSelectionCouleur)
#include "test_selection_couleur.moc"

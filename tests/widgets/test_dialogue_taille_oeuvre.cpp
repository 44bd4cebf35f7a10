// The real size question: each side follows the other in the picture's
// ratio, and a side out of range is refused beside its field.

#include "dialogue_taille_oeuvre.h"
#include "dialogues.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {

// Looks the field up by object name. The result is null when the dialog holds no spin box of that
// name, and the tests use it without checking, so the names in the dialog and here must change
// together.
QDoubleSpinBox *champ(QDialog &d, const char *nom)
{
    return d.findChild<QDoubleSpinBox *>(QLatin1String(nom));
}

// Found by its standard role, so the label or language of the button does not matter.
QPushButton *ok(QDialog &d)
{
    return d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
}

// Types the text into the field as the user would, replacing what it held.
void taper(QDoubleSpinBox *c, const QString &texte)
{
    c->setFocus();
    // On a spin box selectAll leaves the suffix out of the selection, so Delete clears the number
    // alone.
    c->selectAll();
    QTest::keyClick(c, Qt::Key_Delete);
    // Typed without the suffix: the field keeps " cm" after the number.
    QTest::keyClicks(c, texte);
}

} // namespace

class TestDialogueTailleOeuvre final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void proposee_et_proportions()
    {
        DialogueTailleOeuvre d(nullptr, "Taille", "Texte", QSizeF(100, 70), 1000.0 / 700);
        d.show();
        QCOMPARE(d.taille(), QSizeF(100, 70));
        QVERIFY(ok(d)->isEnabled());
        QVERIFY(!champ(d, "champ_largeur")->accessibleName().isEmpty());
        QVERIFY(!champ(d, "champ_hauteur")->accessibleName().isEmpty());

        // The ratio is width over height, 1000 / 700: a width of 50 gives 50 * 700 / 1000 = 35,
        // and a height of 140 gives 140 * 1000 / 700 = 200.
        champ(d, "champ_largeur")->setValue(50);
        QCOMPARE(champ(d, "champ_hauteur")->value(), 35.0);
        champ(d, "champ_hauteur")->setValue(140);
        QCOMPARE(champ(d, "champ_largeur")->value(), 200.0);
    }

    void refus_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("raison");
        QTest::newRow("zéro") << "0"
                              << "supérieure à 0";
        QTest::newRow("négative") << "-12"
                                  << "supérieure à 0";
        QTest::newRow("1001 cm") << "1001"
                                 << "dépasser 1000";
        // The decimal comma is read as one half only under the French locale that refus() sets.
        QTest::newRow("moins d'un centimètre") << "0,5"
                                               << "au moins 1 cm";
    }
    void refus()
    {
        QFETCH(QString, texte);
        QFETCH(QString, raison);
        // Set before the dialog is built, because widgets take up the default locale when they are
        // created.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        DialogueTailleOeuvre d(nullptr, "Taille", "Texte", QSizeF(100, 70), 1000.0 / 700);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        taper(champ(d, "champ_largeur"), texte);
        QVERIFY2(d.findChild<QLabel *>("raison_largeur")->text().contains(raison),
                 qPrintable(d.findChild<QLabel *>("raison_largeur")->text()));
        QVERIFY(!ok(d)->isEnabled());
        QVERIFY(!d.acceptable());
        // Enter does not accept a refused size.
        QTest::keyClick(champ(d, "champ_largeur"), Qt::Key_Return);
        // A dialog that has not finished also reports Rejected, so it is the visibility that shows
        // Enter left it open.
        QVERIFY(d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));

        // A good size again: the reason goes and OK comes back.
        taper(champ(d, "champ_largeur"), "80");
        QVERIFY(d.findChild<QLabel *>("raison_largeur")->text().isEmpty());
        QVERIFY(d.findChild<QLabel *>("raison_hauteur")->text().isEmpty());
        QVERIFY(ok(d)->isEnabled());
        // The height followed the typed width: 80 * 700 / 1000 = 56.
        QCOMPARE(d.taille(), QSizeF(80, 56));
    }

    // Through the seam's own dialog: Enter accepts, Escape cancels.
    void entree_et_echap_data()
    {
        QTest::addColumn<int>("touche");
        QTest::addColumn<bool>("acceptee");
        QTest::newRow("Entrée") << int(Qt::Key_Return) << true;
        QTest::newRow("Échap") << int(Qt::Key_Escape) << false;
    }
    void entree_et_echap()
    {
        QFETCH(int, touche);
        QFETCH(bool, acceptee);
        bool vu = false;
        // taille_oeuvre() blocks until the dialog closes, so the keys are sent from a timer that
        // fires inside the dialog's own event loop.
        QTimer::singleShot(0, this, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(d);
            vu = true;
            auto *c = d->findChild<QDoubleSpinBox *>("champ_largeur");
            // Focus may be reported on the line edit inside the spin box, or on nothing when the
            // platform gives the window no focus.
            QVERIFY(c->hasFocus() || QApplication::focusWidget() == c->findChild<QLineEdit *>() ||
                    !QApplication::focusWidget());
            c->setValue(120);
            QTest::keyClick(c, Qt::Key(touche));
        });
        const auto taille =
            Dialogues::courant().taille_oeuvre(nullptr, "Taille", "Texte", QSizeF(60, 40), 1.5);
        // Proves that the timer met the dialog; without it an empty answer could pass for a
        // cancelled one.
        QVERIFY(vu);
        QCOMPARE(taille.has_value(), acceptee);
        // The ratio here is 1.5, so the width of 120 set in the timer comes with a height of 120 /
        // 1.5 = 80.
        if (acceptee)
            QCOMPARE(*taille, QSizeF(120, 80));
    }
};

QTEST_MAIN(TestDialogueTailleOeuvre)
#include "test_dialogue_taille_oeuvre.moc"

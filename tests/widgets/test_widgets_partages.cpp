/*
 * Checks small widgets and helpers shared by the program: icon buttons, separator lines, font
 * setting, an export progress bar, the search for a web browser and the restart of the
 * application. Each slot builds its own objects, and the data slots feed the slot of the same name
 * one row at a time. The browser search runs on a temporary tree instead of the real system, and
 * the restart goes through a launcher that only records what it is given. The progress bar and
 * restart tests need a running event loop, since timers drive them.
 */
#include "barre_de_progression_export_image.h"
#include "fonte.h"
#include "ligne_horizontale_ligne_verticale.h"
#include "push_button_icone_droite.h"
#include "push_button_icone_gauche.h"
#include "recherche_navigateur_web_linux.h"
#include "redemarrage_suite_modifs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

class TestWidgetsPartages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boutons_icone()
    {
        QPixmap rouge(64, 64);
        rouge.fill(Qt::red);
        PushButtonIconeGauche gauche("Ajouter", QIcon(rouge), QSize(16, 16));
        PushButtonIconeDroite droite("Page suivante", QIcon(rouge), QSize(16, 16));
        // The icon is shown by a label laid over the button, not by QPushButton itself, so the
        // button's own icon stays null.
        QVERIFY(gauche.icon().isNull());
        QVERIFY(droite.icon().isNull());
        QCOMPARE(gauche.text(), QStringLiteral("Ajouter"));
        // The 64 x 64 source must come out at the requested icon size.
        QCOMPARE(gauche.etiquette_icone()->pixmap(Qt::ReturnByValue).size(), QSize(16, 16));
        QCOMPARE(gauche.layout()->contentsMargins(), QMargins(5, 0, 5, 0));
        QCOMPARE(gauche.layout()->itemAt(0)->alignment(), Qt::AlignLeft);
        QCOMPARE(droite.layout()->itemAt(0)->alignment(), Qt::AlignRight);
        QVERIFY(gauche.etiquette_icone()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(gauche.etiquette_icone()->testAttribute(Qt::WA_TranslucentBackground));
        // The two classes differ here: only the left button's label lets mouse events through.
        QVERIFY(!droite.etiquette_icone()->testAttribute(Qt::WA_TransparentForMouseEvents));
        QVERIFY(gauche.styleSheet().contains("QPushButton:pressed"));
        QVERIFY(gauche.styleSheet().contains("stop: 0 #6190F2, stop: 1 #fdfbf7"));

        // A click on the icon reaches the button.
        QSignalSpy clics(&gauche, &QPushButton::clicked);
        gauche.resize(200, 32);
        gauche.show();
        QTest::mouseClick(gauche.etiquette_icone(), Qt::LeftButton);
        QCOMPARE(clics.size(), 1);

        // The icons sit at their edge, the text stays centred between them.
        droite.resize(200, 32);
        droite.show();
        // Label geometry is relative to the button, which is 200 wide, so 100 is its middle.
        QVERIFY(gauche.etiquette_icone()->geometry().right() < 100);
        QVERIFY(droite.etiquette_icone()->geometry().left() > 100);
    }

    void bouton_icone_seule_nomme_par_sa_bulle()
    {
        PushButtonIconeGauche gauche(QString(), QIcon(), QSize(16, 16));
        PushButtonIconeDroite droite(QString(), QIcon(), QSize(16, 16));
        // The tooltip is set after construction, so the accessible name has to follow that later
        // change and cannot be fixed when the button is built.
        gauche.setToolTip("Ajoute l'image chargée au mur d'exposition");
        droite.setToolTip("Page suivante");
        QCOMPARE(gauche.accessibleName(), QStringLiteral("Ajoute l'image chargée au mur d'exposition"));
        QCOMPARE(droite.accessibleName(), QStringLiteral("Page suivante"));
        // A button with a text keeps its text as name.
        PushButtonIconeGauche texte("Zoom +", QIcon(), QSize(16, 16));
        texte.setToolTip("Zoom avant (agrandir la vue)");
        QCOMPARE(texte.accessibleName(), QStringLiteral("Zoom +"));
    }

    void lignes()
    {
        Ligne_Horizontale h;
        Ligne_Verticale v;
        QCOMPARE(h.frameShape(), QFrame::HLine);
        QCOMPARE(v.frameShape(), QFrame::VLine);
        QCOMPARE(h.frameShadow(), QFrame::Sunken);
        QCOMPARE(v.frameShadow(), QFrame::Sunken);
    }

    void fonte_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("italique");
        QTest::newRow("Bold") << "Bold" << true << false;
        QTest::newRow("Italic") << "Italic" << false << true;
        // The style is matched as a whole and with its case: "Bold Italic" gives neither bold nor
        // italic, and "bold" is not "Bold".
        QTest::newRow("Bold Italic") << "Bold Italic" << false << false;
        QTest::newRow("Regular") << "Regular" << false << false;
        QTest::newRow("bold minuscule") << "bold" << false << false;
    }
    void fonte()
    {
        QFETCH(QString, style);
        QFETCH(bool, gras);
        QFETCH(bool, italique);
        // The call below needs its leading ::, because inside this class the plain name fonte
        // means the slot.
        QLineEdit ligne;
        ::fonte(&ligne, "DejaVu Sans", style, 17);
        QCOMPARE(ligne.font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(ligne.font().bold(), gras);
        QCOMPARE(ligne.font().italic(), italique);
        // Fixed pitch and the point size are expected whatever the style, even for one that is not
        // recognised.
        QVERIFY(ligne.font().fixedPitch());
        QCOMPARE(ligne.font().pointSize(), 17);
    }

    void barre_bornes_egales_reste_visible()
    {
        QWidget parent;
        parent.show();
        // With equal bounds there is nothing to advance through, so no timer starts and the bar
        // must never hide itself. It is visible without a call to show() here, although its parent
        // was shown before it existed.
        auto *barre = new BarreDeProgressionExportImage(0, 0, &parent);
        QVERIFY(!barre->minuterie_active());
        QVERIFY(barre->isVisible());
        // Side by side, a running bar goes all the way and hides: this one
        // has had every chance to do the same.
        auto *temoin = new BarreDeProgressionExportImage(0, 100, &parent);
        QTRY_VERIFY_WITH_TIMEOUT(temoin->isHidden(), 10000);
        QVERIFY(barre->isVisible());
    }

    void barre_cent_pas_puis_cachee()
    {
        QWidget parent;
        parent.show();
        auto *barre = new BarreDeProgressionExportImage(0, 100, &parent);
        QVERIFY(barre->minuterie_active());
        QCOMPARE(barre->value(), 0);
        // No event loop runs during these calls, so the bar's own timer cannot add steps and the
        // count is exact.
        for (int i = 0; i < 100; ++i)
            barre->avancer();
        QCOMPARE(barre->value(), 100);
        QVERIFY(barre->isVisible());
        // Reaching the maximum does not hide the bar; the step after it does, and stops the timer
        // as well.
        barre->avancer();
        QVERIFY(barre->isHidden());
        QVERIFY(!barre->minuterie_active());
    }

    void barre_avance_seule()
    {
        QWidget parent;
        parent.show();
        auto *barre = new BarreDeProgressionExportImage(0, 100, &parent);
        // Waits up to ten seconds for the bar's timer to do alone what the previous test did by
        // hand; the value stays at 100 once hidden.
        QTRY_VERIFY_WITH_TIMEOUT(barre->isHidden(), 10000);
        QCOMPARE(barre->value(), 100);
    }

    void navigateur_data()
    {
        // Paths are relative to the searched root, and an empty expected path means that no
        // browser is found.
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("aucun") << QStringList{"share/doc/readme", "bin/ls"} << QString();
        QTest::newRow("profondeur 1") << QStringList{"bin/chromium"} << "bin/chromium";
        // The browser's rank wins over depth: firefox is chosen although chromium lies nearer the
        // root.
        QTest::newRow("firefox avant chromium")
            << QStringList{"bin/chromium", "local/bin/firefox"} << "local/bin/firefox";
        // A file with a browser's name counts only under a bin directory, so lib/firefox/firefox
        // is passed over.
        QTest::newRow("sans bin ignore") << QStringList{"lib/firefox/firefox", "bin/opera"} << "bin/opera";
        // Here bin is the third directory below the root; in local/bin it is the second and still
        // found.
        QTest::newRow("profondeur 3 trop loin") << QStringList{"a/b/bin/firefox"} << QString();
        QTest::newRow("racine contient bin") << QStringList{"firefox"} << QString();
    }
    void navigateur()
    {
        QFETCH(QStringList, fichiers);
        QFETCH(QString, attendu);
        QTemporaryDir racine;
        const QString usr = racine.path() + "/usr";
        for (const QString &f : fichiers) {
            // QFile creates the file but not its directories, so these come first. The files stay
            // empty and get no execute permission, so the search has only names and places to go
            // by.
            QDir().mkpath(QFileInfo(usr + '/' + f).path());
            QFile fichier(usr + '/' + f);
            QVERIFY(fichier.open(QIODevice::WriteOnly));
        }
        const QString trouve = recherche_installation_navigateur_web_linux(usr);
        QCOMPARE(trouve, attendu.isEmpty() ? QString() : usr + '/' + attendu);
    }

    void redemarrage()
    {
        QString programme;
        QStringList arguments;
        // Stands in for the real launch: it keeps the command and reports success, so no second
        // process starts.
        installer_lanceur_redemarrage([&](const QString &p, const QStringList &a) {
            programme = p;
            arguments = a;
            return true;
        });
        bool boucle_finie = false;
        // Fires once exec() is running, because a request to quit made before the loop starts
        // would have no effect.
        QTimer::singleShot(0, [] { redemarrer(true); });
        // If the restart does not end the loop, this ends it after five seconds with code 1, and
        // the test fails instead of hanging.
        QTimer::singleShot(5000, [&] { QCoreApplication::exit(1); });
        boucle_finie = QCoreApplication::exec() == 0;
        QVERIFY(boucle_finie);
        QCOMPARE(programme, QCoreApplication::applicationFilePath());
        // The first argument is the program's own name, which the launcher receives separately.
        QCOMPARE(arguments, QCoreApplication::arguments().mid(1));
    }
};

QTEST_MAIN(TestWidgetsPartages)
#include "test_widgets_partages.moc"

/*
 * Sends values to disk and back, checking both the text read and the files left in the folder.
 * Most tests use ecrire() and lire(), which build a fresh writer or reader on the same two
 * temporary directories, one for the data and one as fallback, so the disk alone links a write to
 * a later read. init() empties both directories before a test function or data row starts, which
 * lets the tests compare exact file lists. acces_par_cle() goes through the key helpers instead,
 * and so through the platform's real data directory, which init() does not touch.
 */
#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "tempo_chemin_plateforme.h"
#include "tempo_ecriture.h"
#include "tempo_lecture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

// Lets Plateforme travel in a QVariant, which addColumn and QFETCH need. It specialises a Qt
// template, so it stays at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Plateforme)

namespace {

// The form ending in an underscore names the file in the data directory, the one without it the
// file in the fallback directory: "..._tolvani_.txt" against "..._tolvani.txt".
const QString cle1 = QStringLiteral("data_choix_du_mur_tolvani_");
const QString cle2 = QStringLiteral("data_choix_du_mur_tolvani");

// Hidden files are listed too, so a leftover whose name starts with a dot would break the exact
// comparisons below. Sorting by name keeps those comparisons independent of the order on disk.
QStringList fichiers(const QString &rep)
{
    return QDir(rep).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Opened without QIODevice::Text, so the bytes come back untranslated and a "\r\n" on disk stays
// visible to the comparison.
QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestFichiersDonnees : public QObject
{
    Q_OBJECT

private:
    // Both directories are made once with the test object and deleted with it, so they are shared
    // by the tests of this class and must be emptied between them.
    QTemporaryDir donnees;
    QTemporaryDir secours;

    // The constructor does the whole write; the temporary object is then asked for its outcome and
    // destroyed at the end of the statement.
    bool ecrire(const QString &texte, Plateforme p)
    {
        return Tempo_ecriture(donnees.path(), secours.path(), cle1, cle2, ".txt", texte, p).reussi();
    }
    // The value is fetched with affichage() before reussi() is asked, the order the other tests
    // keep too. Pass ok to tell an empty value from a missing one, since both give an empty list.
    QStringList lire(Plateforme p, bool *ok = nullptr)
    {
        Tempo_lecture lecture(donnees.path(), secours.path(), cle1, cle2, p);
        const QStringList lignes = lecture.affichage();
        if (ok)
            *ok = lecture.reussi();
        return lignes;
    }

private Q_SLOTS:
    // QtTest calls this before each test function and again before each data row. A row therefore
    // never sees the files of the row before it.
    void init()
    {
        for (const QString &nom : fichiers(donnees.path()))
            QFile::remove(donnees.filePath(nom));
        for (const QString &nom : fichiers(secours.path()))
            QFile::remove(secours.filePath(nom));
    }

    // Expects a home folder that has no .tolvani yet: one already there makes the last check fail,
    // whoever created it.
    void repertoire_par_plateforme()
    {
        QCOMPARE(Chemin_Rep_Tempo(Plateforme::Linux).chemin_tempo(), QDir::homePath() + "/.tolvani");
        QCOMPARE(Chemin_Rep_Tempo(Plateforme::MacOS).chemin_tempo(), QDir::homePath() + "/.tolvani");
        QCOMPARE(Chemin_Rep_Tempo(Plateforme::Windows).chemin_tempo(), QDir::tempPath());
        // The resolver never creates the directory.
        QVERIFY(!QDir(QDir::homePath() + "/.tolvani").exists());
    }

    void ecrire_deux_fois_data()
    {
        QTest::addColumn<Plateforme>("plateforme");
        QTest::newRow("linux") << Plateforme::Linux;
        QTest::newRow("macos") << Plateforme::MacOS;
        QTest::newRow("windows") << Plateforme::Windows;
    }
    // A rewrite must leave one file, whatever the naming. On Linux and macOS the second write
    // takes the same name again; on Windows it draws a new name, so the file of the first write
    // has to disappear for the count to stay at 1.
    void ecrire_deux_fois()
    {
        QFETCH(Plateforme, plateforme);
        QVERIFY(ecrire("mur_001", plateforme));
        const QStringList premier = fichiers(donnees.path());
        QVERIFY(ecrire("mur_003", plateforme));
        const QStringList second = fichiers(donnees.path());
        QCOMPARE(second.size(), 1);
        QCOMPARE(contenu(donnees.filePath(second.first())), QByteArray("mur_003"));
        QCOMPARE(lire(plateforme), QStringList{"mur_003"});
        // The eight characters come from 37 symbols (26 letters, 10 digits, the underscore), about
        // 3.5 million million names, so two writes giving the same one is not a practical concern.
        if (plateforme == Plateforme::Windows) {
            const QRegularExpression forme("^data_choix_du_mur_tolvani_[a-z0-9_]{8}\\.txt$");
            QVERIFY2(forme.match(second.first()).hasMatch(), qPrintable(second.first()));
            QVERIFY(premier.first() != second.first());
        } else {
            QCOMPARE(second.first(), QStringLiteral("data_choix_du_mur_tolvani_.txt"));
        }
        // The fallback must stay empty as long as the data directory accepts the write.
        QVERIFY(fichiers(secours.path()).isEmpty());
    }

    void lignes_relues_data()
    {
        QTest::addColumn<Plateforme>("plateforme");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<QByteArray>("octets");
        const QString vingt = QStringLiteral("200\n").repeated(20);
        for (auto [nom, p] :
             {std::pair{"linux", Plateforme::Linux}, std::pair{"windows", Plateforme::Windows}}) {
            // Only the Windows form stores "\r\n"; the expected lines are the same for both
            // platforms, because reading turns the line ends back into "\n".
            const bool w = p == Plateforme::Windows;
            // An empty text still makes a file: the read succeeds with no lines, unlike a key that
            // was never written.
            QTest::addRow("%s vide", nom) << p << QString() << QStringList() << QByteArray();
            // Each line keeps its own line end when read, so "a\nb" gives "a\n" and "b", stored as
            // 4 bytes in the Windows form and 3 in the Linux one.
            QTest::addRow("%s a-lf-b", nom)
                << p << "a\nb" << QStringList{"a\n", "b"} << QByteArray(w ? "a\r\nb" : "a\nb");
            // Twenty line ends give twenty lines, with no empty one after the last: 80 bytes on
            // Linux, 100 on Windows.
            QTest::addRow("%s vingt 200", nom)
                << p << vingt << QStringList(QVector<QString>(20, "200\n").toList())
                << (w ? QByteArray("200\r\n").repeated(20) : vingt.toUtf8());
            // The accented text is expected in the local 8-bit encoding, so this row depends on a
            // locale able to represent the letters.
            QTest::addRow("%s accents", nom)
                << p << QStringLiteral("Texte et icônes") << QStringList{QStringLiteral("Texte et icônes")}
                << QStringLiteral("Texte et icônes").toLocal8Bit();
        }
    }
    void lignes_relues()
    {
        QFETCH(Plateforme, plateforme);
        QFETCH(QString, texte);
        QFETCH(QStringList, lignes);
        QFETCH(QByteArray, octets);
        QVERIFY(ecrire(texte, plateforme));
        // Nothing is added to the value: no line end after the last line.
        QCOMPARE(contenu(donnees.filePath(fichiers(donnees.path()).first())), octets);
        // Starts at the opposite of the expected answer, so a lire() that left it alone would be
        // caught. cle_jamais_ecrite_echoue() starts from true for the same reason.
        bool ok = false;
        QCOMPARE(lire(plateforme, &ok), lignes);
        QVERIFY(ok);
    }

    void cle_jamais_ecrite_echoue()
    {
        bool ok = true;
        QVERIFY(lire(Plateforme::Linux, &ok).isEmpty());
        QVERIFY(!ok);
    }

    // The reader accepts a file whose name merely contains the key. The writer follows the same
    // rule when it clears old values: after mur_002 is written, the .bak copy holding mur_007 is
    // gone and cannot be read in its place.
    void fichier_contenant_la_cle_compte()
    {
        // A copy with a prefix and another suffix both belong to the key.
        QFile copie(donnees.filePath("copie_data_choix_du_mur_tolvani_.bak"));
        QVERIFY(copie.open(QIODevice::WriteOnly));
        copie.write("mur_007");
        copie.close();
        QCOMPARE(lire(Plateforme::Linux), QStringList{"mur_007"});
        QVERIFY(ecrire("mur_002", Plateforme::Linux));
        QCOMPARE(fichiers(donnees.path()), QStringList{"data_choix_du_mur_tolvani_.txt"});
    }

    // The writer does not create a missing data directory; it writes to the fallback under the
    // second key. A reader given the same missing path must look there too, otherwise the value
    // would be lost. The Windows write then lands on the same name, so the fallback still holds
    // one file.
    void repertoire_absent_va_au_secours()
    {
        const QString absent = donnees.path() + "/absent/encore";
        Tempo_ecriture ecriture(absent, secours.path(), cle1, cle2, ".txt", "mur_004", Plateforme::Linux);
        QVERIFY(ecriture.reussi());
        QCOMPARE(fichiers(secours.path()), QStringList{"data_choix_du_mur_tolvani.txt"});
        Tempo_lecture lecture(absent, secours.path(), cle1, cle2, Plateforme::Linux);
        QCOMPARE(lecture.affichage(), QStringList{"mur_004"});
        // The Windows form has no random part in the fallback directory either.
        QVERIFY(
            Tempo_ecriture(absent, secours.path(), cle1, cle2, ".txt", "x", Plateforme::Windows).reussi());
        QCOMPARE(fichiers(secours.path()), QStringList{"data_choix_du_mur_tolvani.txt"});
    }

    // With neither directory present, the failure shows in two ways: reussi() is false and no
    // written path is given.
    void echec_des_deux_cotes_est_signale()
    {
        Tempo_ecriture ecriture(donnees.path() + "/absent", secours.path() + "/absent", cle1, cle2, ".txt",
                                "x", Plateforme::Linux);
        QVERIFY(!ecriture.reussi());
        QVERIFY(ecriture.chemin_ecrit().isEmpty());
    }

    void suffixe_html()
    {
        QVERIFY(Tempo_ecriture(donnees.path(), secours.path(), "index_exposition_html_",
                               "index_exposition_html", ".html", "<html></html>", Plateforme::Linux)
                    .reussi());
        QCOMPARE(fichiers(donnees.path()), QStringList{"index_exposition_html_.html"});
    }

    void lecteur_ne_voit_jamais_la_cle_sans_fichier()
    {
        // A reader running while the key is rewritten must always find a
        // whole value: never no file, never half of one.
        const QString grand = QString("x").repeated(100000);
        // Written before the thread starts, so the reader has a value to find from its first pass
        // and any miss counts as a real failure.
        QVERIFY(ecrire(grand, Plateforme::Linux));
        std::atomic<bool> fin{false};
        std::atomic<int> echecs{0};
        // Captures by reference, so the flag, the counter and the text must outlive the thread.
        // The two variables written while both threads run are atomic.
        std::thread lecteur([&] {
            while (!fin) {
                Tempo_lecture l(donnees.path(), secours.path(), cle1, cle2, Plateforme::Linux);
                const QStringList lignes = l.affichage();
                // The text has no line end, so a whole value is exactly one line of 100000
                // characters; a file caught half written would give a shorter line or none.
                if (!l.reussi() || lignes.size() != 1 || lignes.first().size() != grand.size())
                    ++echecs;
            }
        });
        for (int i = 0; i < 200; ++i)
            QVERIFY(ecrire(grand, Plateforme::Linux));
        // The flag ends the loop, and the join makes sure the last pass has been counted before
        // the total is compared.
        fin = true;
        lecteur.join();
        QCOMPARE(echecs.load(), 0);
        QCOMPARE(fichiers(donnees.path()), QStringList{"data_choix_du_mur_tolvani_.txt"});
    }

    // Follows the optional results of the key helpers. "44" gives 44 and "abc" gives no number. An
    // empty value has no first line, yet lire_texte() still returns an empty string, because the
    // file exists. The data_chemin_sauv_pdf_ key must not have been written in the real directory,
    // or the check that it is missing fails.
    void acces_par_cle()
    {
        // The helpers every page uses: the real data directory of the platform.
        QDir().mkpath(repertoire_donnees());
        QVERIFY(ecrire_donnee("data_choix_media_oeuvre_tolvani_", "Photo brute"));
        QCOMPARE(lire_premiere_ligne("data_choix_media_oeuvre_tolvani_").value(),
                 QStringLiteral("Photo brute"));
        QVERIFY(ecrire_donnee("data_intensite_reflet_oeuvre_tolvani_", "44"));
        QCOMPARE(lire_entier("data_intensite_reflet_oeuvre_tolvani_").value(), 44);
        QVERIFY(ecrire_donnee("data_intensite_reflet_oeuvre_tolvani_", "abc"));
        QVERIFY(!lire_entier("data_intensite_reflet_oeuvre_tolvani_"));
        QVERIFY(ecrire_donnee("data_contenu_texte_utilisateur_panneau_cartel_tolvani_", ""));
        QVERIFY(!lire_premiere_ligne("data_contenu_texte_utilisateur_panneau_cartel_tolvani_"));
        QCOMPARE(lire_texte("data_contenu_texte_utilisateur_panneau_cartel_tolvani_").value(), QString());
        QVERIFY(!lire_donnee("data_chemin_sauv_pdf_"));
        QCOMPARE(seconde_forme("data_chemin_sauv_pdf_"), QStringLiteral("data_chemin_sauv_pdf"));
    }

    // The path is built from the working directory at the time of the call, with the platform's
    // own separators; ressource_tolvani() just adds the ressources_tolvani folder in front of the
    // name.
    void ressources_relatives_au_repertoire_courant()
    {
        QCOMPARE(chemin_ressources("ressources_tolvani/fond_gris.png"),
                 QDir::toNativeSeparators(QDir::currentPath() + "/ressources_tolvani/fond_gris.png"));
        QCOMPARE(ressource_tolvani("fond_gris.png"), chemin_ressources("ressources_tolvani/fond_gris.png"));
    }
};

QTEST_GUILESS_MAIN(TestFichiersDonnees)
#include "test_fichiers_donnees.moc"

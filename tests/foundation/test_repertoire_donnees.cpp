// The folder a run keeps its values in, and the files a key read must refuse.

#include "acces_donnees.h"
#include "listing_repertoire.h"
#include "tempo_ecriture.h"
#include "tempo_lecture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace {

// The same pair as the key helpers use for this value, passed by hand where a test builds
// Tempo_lecture on a folder of its own.
const QString cle1 = QStringLiteral("data_choix_du_mur_tolvani_");
const QString cle2 = QStringLiteral("data_choix_du_mur_tolvani");

// A partial write counts as a failure. The file is closed when f goes out of scope, so the bytes
// are on disk by the time the caller reads them.
bool ecrire_fichier(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

} // namespace

// These tests change HOME and the working directory, which belong to the whole process.
// initTestCase() saves both once, init() moves to an emptied scratch folder, and cleanup() puts
// the saved values back after each test or row, even a failed one.
class TestRepertoireDonnees : public QObject
{
    Q_OBJECT

private:
    QByteArray maison_origine;
    QString courant_origine;
    QTemporaryDir secours;

private Q_SLOTS:
    void initTestCase()
    {
        maison_origine = qgetenv("HOME");
        courant_origine = QDir::currentPath();
    }

    void init()
    {
        // The fallback directory is the working directory: a scratch one here.
        QVERIFY(QDir::setCurrent(secours.path()));
        for (const QString &nom : QDir(secours.path()).entryList(QDir::Files))
            QFile::remove(secours.filePath(nom));
    }

    // HOME and the working directory are restored first, because preparer_repertoire_donnees()
    // works out the folder from them; called earlier, it would keep the one of the finished test.
    void cleanup()
    {
        qputenv("HOME", maison_origine);
        QDir::setCurrent(courant_origine);
        preparer_repertoire_donnees();
    }

    // au_secours tells whether the whole run must move to the working directory. It stays false
    // when the keys are folders: the data folder itself is usable, and just the names of two
    // values are taken.
    void lecteur_et_ecrivain_d_accord_data()
    {
        QTest::addColumn<QString>("cas");
        QTest::addColumn<bool>("au_secours");
        QTest::newRow("dossier normal") << "normal" << false;
        QTest::newRow("dossier absent, créé") << "absent" << false;
        QTest::newRow("~/.tolvani est un fichier") << "fichier" << true;
        QTest::newRow("HOME absent") << "sans_home" << true;
        QTest::newRow("chaque clé est un dossier") << "cles_dossiers" << false;
    }

    void lecteur_et_ecrivain_d_accord()
    {
        QFETCH(QString, cas);
        QFETCH(bool, au_secours);
        QTemporaryDir maison;
        // Points HOME at a folder made for this row, so the real one is neither read nor changed.
        qputenv("HOME", maison.path().toUtf8());
        const QString prevu = maison.path() + "/.tolvani";
        if (cas == "normal" || cas == "cles_dossiers")
            QVERIFY(QDir().mkdir(prevu));
        if (cas == "fichier")
            QVERIFY(ecrire_fichier(prevu, "pas un dossier"));
        // Two of the three keys written below find a folder where their file should go; the third
        // has its name free. Both situations must give back the value written.
        if (cas == "cles_dossiers") {
            QVERIFY(QDir().mkdir(prevu + "/data_choix_du_mur_tolvani_.txt"));
            QVERIFY(QDir().mkdir(prevu + "/data_choix_media_oeuvre_tolvani_.txt"));
        }
        if (cas == "sans_home")
            qunsetenv("HOME");

        // Called once HOME and the folder are in their final state for the row, since its answer
        // depends on them. repertoire_donnees() must then keep giving that same answer.
        const QString effectif = preparer_repertoire_donnees();
        QCOMPARE(effectif, au_secours ? QDir::currentPath() : prevu);
        QCOMPARE(repertoire_donnees(), effectif);

        // Every value written is the value read, wherever it had to go.
        for (const char *cle : {"data_choix_du_mur_tolvani_", "data_choix_media_oeuvre_tolvani_",
                                "data_intensite_reflet_oeuvre_tolvani_"}) {
            // Written twice, so that an older value left in another place would show up as
            // "premier" on the second read. value_or() turns a missing value into a failed
            // comparison.
            QVERIFY(ecrire_donnee(cle, "premier"));
            QCOMPARE(lire_premiere_ligne(cle).value_or("rien"), QStringLiteral("premier"));
            QVERIFY(ecrire_donnee(cle, "second"));
            QCOMPARE(lire_premiere_ligne(cle).value_or("rien"), QStringLiteral("second"));
        }
        // Without HOME, the name added to an empty path would point at the root of the disk.
        QVERIFY(!QFileInfo::exists("/.tolvani"));
    }

    void cle_fifo_jamais_ouverte()
    {
        QTemporaryDir donnees;
        // A FIFO named like the key, after a regular one in listing order.
        QVERIFY(ecrire_fichier(donnees.filePath("a_data_choix_du_mur_tolvani_.bak"), "mur_003"));
        // Opening a FIFO for reading waits until someone opens it for writing, and nobody does
        // here, so a reader that tried would hang the test.
        QCOMPARE(mkfifo(QFile::encodeName(donnees.filePath("z_data_choix_du_mur_tolvani_.txt")), 0600), 0);
        Tempo_lecture lecture(donnees.path(), secours.path(), cle1, cle2);
        QCOMPARE(lecture.affichage(), QStringList{"mur_003"});
        // Alone, it gives no value; the read returns at once.
        QVERIFY(QFile::remove(donnees.filePath("a_data_choix_du_mur_tolvani_.bak")));
        Tempo_lecture seule(donnees.path(), secours.path(), cle1, cle2);
        QVERIFY(seule.affichage().isEmpty());
        QVERIFY(!seule.reussi());
        // The lower level refuses it too: the empty optional comes from the kind of file, not from
        // its name.
        QVERIFY(!lire_fichier_regulier(donnees.filePath("z_data_choix_du_mur_tolvani_.txt")));
    }

    // The two devices never reach an end, so a read without a limit would not return. The empty
    // target stands for an ordinary file that is too large.
    void lecture_bornee_data()
    {
        QTest::addColumn<QString>("cible");
        QTest::newRow("lien vers /dev/zero") << "/dev/zero";
        QTest::newRow("lien vers /dev/urandom") << "/dev/urandom";
        QTest::newRow("trop grand") << "";
    }

    void lecture_bornee()
    {
        QFETCH(QString, cible);
        QTemporaryDir donnees;
        const QString chemin = donnees.filePath("data_choix_du_mur_tolvani_.txt");
        if (cible.isEmpty()) {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Growing the file by resize() sets its size without writing the content. One byte
            // above the limit is enough to be refused, while limite_elle_meme_lue() shows that the
            // limit itself is accepted.
            QVERIFY(f.resize(taille_maximum_donnee + 1));
        } else {
            QVERIFY(QFile::link(cible, chemin));
        }
        Tempo_lecture lecture(donnees.path(), secours.path(), cle1, cle2);
        QVERIFY(lecture.affichage().isEmpty());
        QVERIFY(!lecture.reussi());
    }

    void limite_elle_meme_lue()
    {
        QTemporaryDir donnees;
        QFile f(donnees.filePath("data_choix_du_mur_tolvani_.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(taille_maximum_donnee));
        f.close();
        QCOMPARE(lire_fichier_regulier(f.fileName()).value_or(QByteArray()).size(), taille_maximum_donnee);
    }

    // The name changes on each pass, for instance "0007_data_choix_du_mur_tolvani_.txt" holding
    // "7". A listing kept from an earlier pass would miss the new file or still name the removed
    // one.
    void listing_reutilise_voit_chaque_changement()
    {
        // Files appear and vanish faster than the folder's time stamp ticks,
        // from outside the writer: every read sees the folder as it is.
        QTemporaryDir donnees;
        for (int i = 0; i < 300; ++i) {
            const QString nom = donnees.filePath(
                QStringLiteral("%1_data_choix_du_mur_tolvani_.txt").arg(i, 4, 10, QLatin1Char('0')));
            QVERIFY(ecrire_fichier(nom, QByteArray::number(i)));
            Tempo_lecture lecture(donnees.path(), secours.path(), cle1, cle2);
            QCOMPARE(lecture.affichage(), QStringList{QString::number(i)});
            QVERIFY(QFile::remove(nom));
            Tempo_lecture apres(donnees.path(), secours.path(), cle1, cle2);
            // Called for its effect, the read itself, on which the next line's answer depends.
            apres.affichage();
            QVERIFY(!apres.reussi());
        }
    }

    void listing_ancien_reutilise_puis_invalide()
    {
        // A folder left alone long enough is listed once, then reused; a
        // change after that is still seen at once.
        QTemporaryDir donnees;
        QVERIFY(ecrire_fichier(donnees.filePath("data_choix_du_mur_tolvani_.txt"), "mur_005"));
        // Left alone for an hour, as far as its time stamp tells.
        const timespec il_y_a_une_heure[2] = {{time(nullptr) - 3600, 0}, {time(nullptr) - 3600, 0}};
        // Creating the file has just refreshed the folder's time stamp, so it is set back
        // afterwards. The two entries are the access time and the modification time.
        QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(donnees.path()).constData(), il_y_a_une_heure, 0),
                 0);
        // The count is taken as a starting point and compared by difference, because earlier tests
        // in the same process have already added to it.
        const quint64 lectures_avant = nombre_lectures_repertoire();
        for (int i = 0; i < 3; ++i) {
            Tempo_lecture lecture(donnees.path(), secours.path(), cle1, cle2);
            QCOMPARE(lecture.affichage(), QStringList{"mur_005"});
        }
        // Three separate readers cost one listing, so the listing outlives the object that asked
        // for it.
        QCOMPARE(nombre_lectures_repertoire(), lectures_avant + 1);
        // Renaming a file changes the folder's modification time, which makes the kept listing out
        // of date. The new name no longer contains the key, so the read must fail, at the cost of
        // exactly one more listing.
        QVERIFY(
            QFile::rename(donnees.filePath("data_choix_du_mur_tolvani_.txt"), donnees.filePath("autre.txt")));
        Tempo_lecture apres(donnees.path(), secours.path(), cle1, cle2);
        apres.affichage();
        QVERIFY(!apres.reussi());
        QCOMPARE(nombre_lectures_repertoire(), lectures_avant + 2);
    }
};

QTEST_GUILESS_MAIN(TestRepertoireDonnees)
#include "test_repertoire_donnees.moc"

// The random names of the program's files: the characters drawn, and the new
// empty file made beside a file before it is written and renamed.

#include "noms_provisoires.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

// The drawing is judged by pattern and repetition, the file creation by what it leaves in a
// temporary folder that each test makes for itself. An empty optional is how a refused creation
// shows.
class TestNomsProvisoires final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty alphabet means that caracteres() leaves the argument out, so the pattern then
    // describes the default set of letters and digits. Asking for zero characters must give an
    // empty string.
    void caracteres_data()
    {
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QString>("alphabet");
        QTest::addColumn<QString>("motif");
        QTest::newRow("six lettres et chiffres") << 6 << QString() << "[A-Za-z0-9]{6}";
        QTest::newRow("huit pour Windows") << 8 << "abcdefghijklmnopqrstuvwxyz0123456789_"
                                           << "[a-z0-9_]{8}";
        QTest::newRow("aucun") << 0 << QString() << "";
        QTest::newRow("un seul caractère possible") << 5 << "z"
                                                    << "zzzzz";
    }
    void caracteres()
    {
        QFETCH(int, nombre);
        QFETCH(QString, alphabet);
        QFETCH(QString, motif);
        // QLatin1String is a view, not a copy: this array has to live as long as the draws that
        // use it.
        const QByteArray latin = alphabet.toLatin1();
        // Anchored at both ends, so a string of nine characters does not pass for eight, and the
        // empty pattern matches nothing but an empty string.
        const QRegularExpression attendu(QRegularExpression::anchoredPattern(motif));
        // Equal draws merge in the set, so its size counts the distinct ones. The rows for zero
        // characters and for the single letter z can give one string only, which is why the count
        // is checked from six characters up.
        QSet<QString> tires;
        for (int i = 0; i < 50; ++i) {
            const QString tire = alphabet.isEmpty() ? caracteres_aleatoires(nombre)
                                                    : caracteres_aleatoires(nombre, QLatin1String(latin));
            QVERIFY2(attendu.match(tire).hasMatch(), qPrintable(tire));
            tires.insert(tire);
        }
        // Drawn, not fixed: fifty draws of six or eight characters all differ.
        if (nombre >= 6)
            QCOMPARE(tires.size(), 50);
    }

    void fichier_nouveau_a_cote()
    {
        QTemporaryDir dossier;
        const QString modele = dossier.filePath(".expo.pdf.tolvani-XXXXXX");
        // Fixes the mask so that the expected mode does not depend on who runs the test: 0666
        // without 022 gives 0644. The mask belongs to the whole process, so it is put back before
        // the first check, which would leave the function on failure.
        const mode_t ancien = umask(022);
        const auto premier = creer_fichier_provisoire(modele);
        const auto second = creer_fichier_provisoire(modele);
        umask(ancien);
        QVERIFY(premier && second);
        QVERIFY(*premier != *second);
        // The folder's path is escaped because it is matched as plain text, and a character such
        // as a dot would otherwise act as a pattern.
        const QRegularExpression forme(QRegularExpression::anchoredPattern(
            QRegularExpression::escape(dossier.path()) + "/\\.expo\\.pdf\\.tolvani-[A-Za-z0-9]{6}"));
        for (const QString &nom : {*premier, *second}) {
            QVERIFY2(forme.match(nom).hasMatch(), qPrintable(nom));
            const QFileInfo info(nom);
            QVERIFY(info.isFile());
            QCOMPARE(info.size(), 0);
            // As any new file of the folder, not private to its owner as a QTemporaryFile.
            struct stat etat;
            QCOMPARE(stat(QFile::encodeName(nom).constData(), &etat), 0);
            // The mask 0777 drops the file type bits that st_mode also carries.
            QCOMPARE(etat.st_mode & 0777, mode_t(0644));
        }
    }

    void jamais_un_fichier_existant()
    {
        // A file made and written is never handed out again, nor emptied.
        QTemporaryDir dossier;
        const auto cree = creer_fichier_provisoire(dossier.filePath("aXXXXXX"));
        QVERIFY(cree);
        QFile existant(*cree);
        QVERIFY(existant.open(QIODevice::WriteOnly));
        existant.write("contenu du premier");
        existant.close();
        // Each pass leaves its new file in the folder, so the names already taken grow while the
        // first one must stay untouched.
        for (int i = 0; i < 20; ++i) {
            const auto autre = creer_fichier_provisoire(dossier.filePath("aXXXXXX"));
            QVERIFY(autre && *autre != *cree);
        }
        // "contenu du premier" is 18 bytes; 0 here would mean that a later call had reopened and
        // truncated the file.
        QCOMPARE(QFileInfo(*cree).size(), qint64(18));
    }

    // Neither a missing parent folder nor /proc, which takes no new files even from root, may
    // yield a name. The final listing shows that the missing folder was not created on the way.
    void dossier_refuse()
    {
        QTemporaryDir dossier;
        QVERIFY(!creer_fichier_provisoire(dossier.filePath("absent/.x.tolvani-XXXXXX")));
        QVERIFY(!creer_fichier_provisoire(QStringLiteral("/proc/.x.tolvani-XXXXXX")));
        QCOMPARE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
};

QTEST_GUILESS_MAIN(TestNomsProvisoires)
#include "test_noms_provisoires.moc"

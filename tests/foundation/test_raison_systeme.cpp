// System failures said in French: by error number, from the system's or
// Qt's English words, and for a file that failed to open or write.

#include "raison_systeme.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>

// The same French wording must come out whichever way a failure is known: as an error number, as a
// message, or as a file object that has just failed. Each test takes one of these ways.
class TestRaisonSysteme final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void par_numero_data()
    {
        QTest::addColumn<int>("numero");
        QTest::addColumn<QString>("raison");
        QTest::newRow("ENOSPC") << ENOSPC << "disque plein";
        QTest::newRow("EROFS") << EROFS << "système de fichiers en lecture seule";
        QTest::newRow("EACCES") << EACCES << "permission refusée";
        QTest::newRow("EISDIR") << EISDIR << "le chemin désigne un dossier";
        QTest::newRow("ENOENT") << ENOENT << "fichier ou dossier introuvable";
        QTest::newRow("EFBIG") << EFBIG << "fichier trop grand";
    }
    // Checks two routes to one sentence. ENOSPC, for example, must give "disque plein" from its
    // number and also from the text that strerror() returns for it.
    void par_numero()
    {
        QFETCH(int, numero);
        QFETCH(QString, raison);
        QCOMPARE(raison_systeme(numero), raison);
        // As the system words it now, whatever its language.
        QCOMPARE(raison_en_francais(QString::fromLocal8Bit(std::strerror(numero))), raison);
    }

    void mots_de_qt_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("raison");
        QTest::newRow("QSaveFile") << "Filename refers to a directory"
                                   << "le chemin désigne un dossier";
        QTest::newRow("QFile") << "file to open is a directory"
                               << "le chemin désigne un dossier";
        QTest::newRow("Qt, permission") << "Permission denied"
                                        << "permission refusée";
        QTest::newRow("Read-only file system") << "Read-only file system"
                                               << "système de fichiers en lecture seule";
        // A message that is not recognised comes back unchanged, so its detail is not lost; an
        // empty one stays empty.
        QTest::newRow("inconnu, gardé") << "Quelque chose d'autre"
                                        << "Quelque chose d'autre";
        QTest::newRow("vide") << ""
                              << "";
    }
    void mots_de_qt()
    {
        QFETCH(QString, message);
        QFETCH(QString, raison);
        QCOMPARE(raison_en_francais(message), raison);
    }

    void fichiers()
    {
        QTemporaryDir dossier;
        // The temporary folder exists, so opening its own path for writing fails because it is a
        // folder, not because anything is missing.
        QSaveFile sur_dossier(dossier.path());
        QVERIFY(!sur_dossier.open(QIODevice::WriteOnly));
        QCOMPARE(raison_fichier(sur_dossier), QStringLiteral("le chemin désigne un dossier"));

        // The parent folder "absent" does not exist, so the open fails before any file could be
        // made.
        QFile absent(dossier.filePath(QStringLiteral("absent/x")));
        QVERIFY(!absent.open(QIODevice::ReadOnly));
        QCOMPARE(raison_fichier(absent), QStringLiteral("fichier ou dossier introuvable"));

        // A short write with no error from the device: the room ran out.
        QFile sans_erreur(dossier.filePath(QStringLiteral("x")));
        // This file was never opened, so it carries no error. That is the state the fallback
        // wording stands for, and it differs from the "disque plein" given for ENOSPC.
        QCOMPARE(raison_fichier(sans_erreur), QStringLiteral("Disque plein ou fichier trop grand"));
    }
};

QTEST_GUILESS_MAIN(TestRaisonSysteme)
#include "test_raison_systeme.moc"

/*
 * Checks which base the resource and catalogue paths are built on. Some tests call the detection
 * functions directly with an executable folder, while others set or leave empty the installed base
 * and read the resulting paths. That base is shared by the whole process, so cleanup() empties it
 * after each test.
 */
#include "chemin_data_ressources.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Where the program takes its resources and catalogues: from the working
// directory when run from its build folder, from its data folder installed
// beside "bin" otherwise.
class TestBaseRessources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { definir_base_installee(QString(), QString()); }

    void base_installee_data()
    {
        QTest::addColumn<QStringList>("dossiers");
        QTest::addColumn<bool>("installee");
        // The resource folder must lie inside "share/tolvani". The next rows lack it or have it
        // directly beside "bin", and count as not installed.
        QTest::newRow("installation complete")
            << QStringList{"bin", "share/tolvani/ressources_tolvani"} << true;
        QTest::newRow("dossier de donnees sans ressources") << QStringList{"bin", "share/tolvani"} << false;
        QTest::newRow("dossier de construction") << QStringList{"bin", "ressources_tolvani"} << false;
        QTest::newRow("rien a cote") << QStringList{"bin"} << false;
    }
    void base_installee()
    {
        QFETCH(QStringList, dossiers);
        QFETCH(bool, installee);
        QTemporaryDir prefixe;
        for (const QString &dossier : dossiers)
            QVERIFY(QDir(prefixe.path()).mkpath(dossier));
        const QString attendue = installee ? QDir::cleanPath(prefixe.path() + "/share/tolvani") : QString();
        // The argument is the executable's folder, so "x/bin" must lead to its sibling
        // "x/share/tolvani".
        QCOMPARE(base_ressources_installee(prefixe.path() + "/bin"), attendue);
    }

    void sans_dossier_d_executable() { QCOMPARE(base_ressources_installee(QString()), QString()); }

    void catalogues_a_cote_des_donnees()
    {
        QCOMPARE(catalogues_installes("/opt/tolvani/bin"), QStringLiteral("/opt/tolvani/share/locale"));
    }

    void chemins_depuis_le_dossier_de_travail()
    {
        QTemporaryDir travail;
        const QString avant = QDir::currentPath();
        QDir::setCurrent(travail.path());
        // Read back from Qt, since the system may report a temporary path in another form, such as
        // with links resolved.
        const QString courant = QDir::currentPath();
        const QString ressource = ressource_tolvani("mur_001.png");
        const QString catalogues = dossier_catalogues();
        // Restored before the comparisons: a failing QCOMPARE returns at once and would leave the
        // process in a folder about to be deleted.
        QDir::setCurrent(avant);
        QCOMPARE(ressource, QDir::toNativeSeparators(courant + "/ressources_tolvani/mur_001.png"));
        QCOMPARE(catalogues, courant + "/locale");
    }

    void chemins_depuis_la_base_installee()
    {
        definir_base_installee("/usr/share/tolvani", "/usr/share/locale");
        QCOMPARE(ressource_tolvani("mur_001.png"),
                 QStringLiteral("/usr/share/tolvani/ressources_tolvani/mur_001.png"));
        QCOMPARE(chemin_ressources("ressources_velk/icone.png"),
                 QStringLiteral("/usr/share/tolvani/ressources_velk/icone.png"));
        QCOMPARE(dossier_catalogues(), QStringLiteral("/usr/share/locale"));
        // No installed base: the working directory again, catalogues included.
        definir_base_installee(QString(), "/usr/share/locale");
        QCOMPARE(dossier_catalogues(), QDir::current().absoluteFilePath("locale"));
    }

    void dossier_de_l_executable()
    {
        // Neither a null name nor a relative one pointing elsewhere changes the answer.
        QCOMPARE(dossier_executable(nullptr), QCoreApplication::applicationDirPath());
        QCOMPARE(dossier_executable("ailleurs/nom"), QCoreApplication::applicationDirPath());
    }
};

QTEST_GUILESS_MAIN(TestBaseRessources)
#include "test_base_ressources.moc"

// Copying an artwork into the data folder: content, date and permission
// bits kept; a failure leaves the earlier copy and nothing else.

#include "copie_oeuvre.h"
#include "fixtures_image.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace {

void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenu), qint64(contenu.size()));
}

QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t droits(const QString &chemin)
{
    struct stat etat;
    return stat(QFile::encodeName(chemin).constData(), &etat) == 0 ? etat.st_mode & 07777 : 0;
}

QStringList contenu_dossier(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestCopieOeuvre final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(fixtures::initialiser_vips()); }

    void copie_redressee_data()
    {
        QTest::addColumn<int>("orientation");
        for (int o = 1; o <= 8; ++o)
            QTest::newRow(qPrintable(QStringLiteral("orientation %1").arg(o))) << o;
    }
    void copie_redressee()
    {
        // The catalogue's renderer shows pictures as stored: a photo stored
        // turned is copied upright; an upright one byte for byte.
        QFETCH(int, orientation);
        QTemporaryDir images, donnees;
        const QString source = images.filePath("photo.jpg");
        fixtures::jpeg_oriente(source, 120, 80, orientation);
        const QDateTime date(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);
        {
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(date, QFileDevice::FileModificationTime));
        }
        QCOMPARE(chmod(QFile::encodeName(source).constData(), 0640), 0);
        const QString destination = donnees.filePath("photo.jpg");

        const Resultat r = copier_oeuvre(source, destination);
        QVERIFY2(r.reussi(), qPrintable(r.raison()));
        QCOMPARE(QFileInfo(destination).lastModified().toUTC(), date);
        QCOMPARE(droits(destination), mode_t(0640));
        QCOMPARE(contenu_dossier(donnees.path()), QStringList{"photo.jpg"});
        if (orientation == 1) {
            QCOMPARE(lire(destination), lire(source));
            return;
        }
        // Read as stored, without turning it: it is upright and says so.
        const vips::VImage copie = fixtures::lire(destination);
        QCOMPARE(QSize(copie.width(), copie.height()), QSize(120, 80));
        QVERIFY(!copie.get_typeof(VIPS_META_ORIENTATION) || copie.get_int(VIPS_META_ORIENTATION) == 1);
        QString detail;
        QVERIFY2(fixtures::reperes_en_place(copie, &detail), qPrintable(detail));
    }

    void copie_gardant_date_et_droits_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("copie_ancienne");
        QTest::newRow("0640") << 0640 << false;
        QTest::newRow("lecture seule") << 0444 << false;
        QTest::newRow("remplace une copie") << 0604 << true;
    }
    void copie_gardant_date_et_droits()
    {
        QFETCH(int, mode);
        QFETCH(bool, copie_ancienne);
        QTemporaryDir images, donnees;
        const QString source = images.filePath("portrait é.jpg");
        fixtures::jpeg_oriente(source, 60, 40, 1);
        const QDateTime date(QDate(2001, 2, 3), QTime(4, 5, 6, 789), Qt::UTC);
        {
            QFile f(source);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(date, QFileDevice::FileModificationTime));
        }
        QCOMPARE(chmod(QFile::encodeName(source).constData(), mode_t(mode)), 0);
        const QString destination = donnees.filePath("portrait-2.jpg");
        if (copie_ancienne) {
            ecrire(destination, "ancienne");
            QCOMPARE(chmod(QFile::encodeName(destination).constData(), 0400), 0);
        }

        const Resultat r = copier_oeuvre(source, destination);
        QVERIFY2(r.reussi(), qPrintable(r.raison()));
        QCOMPARE(lire(destination), lire(source));
        QCOMPARE(QFileInfo(destination).lastModified().toUTC(), date);
        QCOMPARE(droits(destination), mode_t(mode));
        QCOMPARE(contenu_dossier(donnees.path()), QStringList{"portrait-2.jpg"});
    }

    void echecs_data()
    {
        QTest::addColumn<QString>("source");      // relative to the images folder
        QTest::addColumn<QString>("destination"); // relative to the data folder
        QTest::newRow("source absente") << "absente.jpg"
                                        << "copie.jpg";
        QTest::newRow("source dossier") << "dossier.jpg"
                                        << "copie.jpg";
        QTest::newRow("dossier de destination absent") << "a.jpg"
                                                       << "absent/copie.jpg";
        QTest::newRow("destination dossier") << "a.jpg"
                                             << "dossier";
        // A list can name anything: only pictures reach the catalogue.
        QTest::newRow("pas une image") << "cle_privee"
                                       << "cle_privee";
        QTest::newRow("texte nommé .jpg") << "a.jpg"
                                          << "a.jpg";
#if defined(Q_OS_UNIX)
        QTest::newRow("FIFO") << "attente.jpg"
                              << "copie.jpg";
#endif
    }
    void echecs()
    {
        QFETCH(QString, source);
        QFETCH(QString, destination);
        QTemporaryDir images, donnees;
        ecrire(images.filePath("a.jpg"), "a");
        ecrire(images.filePath("cle_privee"), "-----BEGIN PRIVATE KEY-----\n");
        QVERIFY(QDir(images.path()).mkdir("dossier.jpg"));
        QVERIFY(QDir(donnees.path()).mkdir("dossier"));
#if defined(Q_OS_UNIX)
        QCOMPARE(mkfifo(QFile::encodeName(images.filePath("attente.jpg")).constData(), 0600), 0);
#endif
        ecrire(donnees.filePath("copie.jpg"), "ancienne");
        const QStringList avant = contenu_dossier(donnees.path());

        const Resultat r = copier_oeuvre(images.filePath(source), donnees.filePath(destination));
        QVERIFY(!r.reussi());
        QVERIFY2(r.raison().contains(images.filePath(source)), qPrintable(r.raison()));
        QCOMPARE(contenu_dossier(donnees.path()), avant);
        QCOMPARE(lire(donnees.filePath("copie.jpg")), QByteArray("ancienne"));
    }

    void copie_sur_elle_meme()
    {
        QTemporaryDir donnees;
        const QString chemin = donnees.filePath("a.jpg");
        ecrire(chemin, "a");
        QVERIFY(QFile::link(chemin, donnees.filePath("lien.jpg")));
        QVERIFY(copier_oeuvre(chemin, chemin).reussi());
        QVERIFY(copier_oeuvre(donnees.filePath("lien.jpg"), chemin).reussi());
        QCOMPARE(lire(chemin), QByteArray("a"));
        QCOMPARE(contenu_dossier(donnees.path()), (QStringList{"a.jpg", "lien.jpg"}));
    }
};

QTEST_GUILESS_MAIN(TestCopieOeuvre)
#include "test_copie_oeuvre.moc"

// The catalogue's zip writer: what it holds, how it is stored, and that a
// failure leaves nothing behind and an earlier archive as it was.

#include "archive_zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <sys/stat.h>
#include <zip.h>

namespace {

// Draws each byte anew on every run, so no expected content can be written out in a test: what was
// drawn is kept in members and compared with what the archive gives back.
QByteArray octets_aleatoires(int taille)
{
    QByteArray b(taille, '\0');
    for (char &c : b)
        c = char(QRandomGenerator::global()->bounded(256));
    return b;
}

// Truncation matters when the file exists already: without it a shorter content would leave the
// tail of the earlier one. The count is compared as qint64 because write() returns that type, with
// -1 for an error.
void ecrire(const QString &chemin, const QByteArray &contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(contenu), qint64(contenu.size()));
}

// A file that cannot be opened and an empty one both give an empty array. The caller compares with
// a non-empty text, so either case fails the comparison.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One entry copied out of libzip, so that it stays valid once the archive is closed.
struct EntreeLue
{
    QString nom;
    quint16 methode = 0;
    quint64 taille = 0;
    quint64 taille_stockee = 0;
    QByteArray contenu;
};

// The archive read back with libzip; nothing when it cannot be opened.
std::optional<QVector<EntreeLue>> relire(const QString &chemin)
{
    int code = 0;
    // ZIP_CHECKCONS makes the opening fail when the archive's directory and its entry headers
    // disagree, so a damaged archive gives nothing, just as an absent one does.
    zip_t *archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive)
        return std::nullopt;
    QVector<EntreeLue> entrees;
    // Entries come in the order of the archive's directory, and the callers compare by position,
    // so the order given to the writer is checked as well.
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        EntreeLue e;
        // The name belongs to the open archive; fromUtf8 makes a copy that outlives zip_close.
        e.nom = QString::fromUtf8(stat.name);
        e.methode = stat.comp_method;
        e.taille = stat.size;
        e.taille_stockee = stat.comp_size;
        zip_file_t *f = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // zip_fread writes straight into the array, which must therefore have the entry's
        // uncompressed size beforehand.
        e.contenu.resize(int(stat.size));
        if (f) {
            zip_fread(f, e.contenu.data(), stat.size);
            zip_fclose(f);
        }
        entrees << e;
    }
    zip_close(archive);
    return entrees;
}

// Hidden names and folders are listed too, so a leftover temporary shows even under a dot name.
// Sorting by name lets two listings be compared as they are.
QStringList contenu_dossier(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// The three source files are written once and shared by the tests, which leave them as they are.
// Each test writes into a temporary folder of its own, removed at its end, so no archive passes
// from one test to another.
class TestArchiveZip final : public QObject
{
    Q_OBJECT

    QTemporaryDir sources;
    QString oeuvre, document, capture;
    QByteArray octets_oeuvre, octets_document, octets_capture;

private Q_SLOTS:
    void initTestCase()
    {
        // Random bytes do not compress: a deflated entry would still be told
        // apart by its method, and compressible text by its stored size.
        octets_oeuvre = octets_aleatoires(200000);
        // 6 x 3000 = 18000 very repetitive bytes: compressed, their stored size would fall far
        // below 18000 and the comparison of the two sizes would fail.
        octets_document = QByteArray("<html>").repeated(3000);
        octets_capture = octets_aleatoires(5000);
        // QFile creates no folders, so this one must exist before the portrait is written. Its
        // space and the accent of the file name put the encoding of paths to the test.
        QVERIFY(QDir(sources.path()).mkdir("sous dossier"));
        oeuvre = sources.filePath("sous dossier/portrait é.jpg");
        document = sources.filePath("index_exposition_html_.html");
        capture = sources.filePath("sauvegarde_image_scene_finale.png");
        ecrire(oeuvre, octets_oeuvre);
        ecrire(document, octets_document);
        ecrire(capture, octets_capture);
    }

    // Entry names are given apart from the source paths: the portrait is read from a subfolder,
    // yet its entry must carry the bare name.
    void entrees_stockees_au_premier_niveau()
    {
        QTemporaryDir sortie;
        const QString chemin = sortie.filePath("expo.zip");
        const Resultat r = ecrire_archive_zip(chemin, {{oeuvre, "portrait é.jpg"},
                                                       {document, "index_exposition_html_.html"},
                                                       {capture, "sauvegarde_image_scene_finale.png"}});
        QVERIFY2(r.reussi(), qPrintable(r.raison()));
        const auto entrees = relire(chemin);
        QVERIFY(entrees);
        QCOMPARE(entrees->size(), 3);
        const QStringList noms{"portrait é.jpg", "index_exposition_html_.html",
                               "sauvegarde_image_scene_finale.png"};
        const QVector<QByteArray> contenus{octets_oeuvre, octets_document, octets_capture};
        for (int i = 0; i < 3; ++i) {
            const EntreeLue &e = entrees->at(i);
            QCOMPARE(e.nom, noms[i]);
            // The cast gives both sides the type of the field, which QCOMPARE needs.
            QCOMPARE(e.methode, quint16(ZIP_CM_STORE));
            QCOMPARE(e.taille_stockee, e.taille);
            QCOMPARE(e.contenu, contenus[i]);
        }
        // Only the archive: the temporary it was written under is gone.
        QCOMPARE(contenu_dossier(sortie.path()), QStringList{"expo.zip"});
    }

    void archive_lisible_par_tous_comme_un_fichier_ordinaire()
    {
        QTemporaryDir sortie;
        // The mask belongs to the whole process. With 022 a new file asked for with 0666 gets
        // 0644, whatever the mask of the user running the tests.
        const mode_t ancien = umask(022);
        const Resultat r = ecrire_archive_zip(sortie.filePath("expo.zip"), {{document, "index.html"}});
        // Put back before the first check, because a failed check leaves the function at once.
        umask(ancien);
        QVERIFY(r.reussi());
        struct stat etat;
        QCOMPARE(stat(QFile::encodeName(sortie.filePath("expo.zip")).constData(), &etat), 0);
        QCOMPARE(etat.st_mode & 0777, mode_t(0644));
    }

    // The earlier file is not a zip at all, so the single entry read back shows a new archive in
    // its place, not an addition to the old one.
    void remplace_une_archive_existante()
    {
        QTemporaryDir sortie;
        const QString chemin = sortie.filePath("expo.zip");
        ecrire(chemin, "ancienne archive");
        QVERIFY(ecrire_archive_zip(chemin, {{document, "index.html"}}).reussi());
        const auto entrees = relire(chemin);
        QVERIFY(entrees);
        QCOMPARE(entrees->size(), 1);
        QCOMPARE(entrees->first().nom, QStringLiteral("index.html"));
        QCOMPARE(contenu_dossier(sortie.path()), QStringList{"expo.zip"});
    }

    // An empty list is a success and must leave a file that libzip can open, with no entries in
    // it.
    void archive_sans_entree()
    {
        QTemporaryDir sortie;
        const QString chemin = sortie.filePath("vide.zip");
        QVERIFY(ecrire_archive_zip(chemin, {}).reussi());
        const auto entrees = relire(chemin);
        QVERIFY(entrees);
        QVERIFY(entrees->isEmpty());
        QCOMPARE(contenu_dossier(sortie.path()), QStringList{"vide.zip"});
    }

    // Each row spoils one thing. An earlier archive is laid down where the destination itself is
    // usable, to see that the failure spares it.
    void echecs_data()
    {
        QTest::addColumn<QString>("archive"); // relative to the output folder
        QTest::addColumn<QString>("source");  // relative to the output folder; "" = the document
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("archive_ancienne");

        QTest::newRow("dossier absent") << "absent/expo.zip"
                                        << ""
                                        << "index.html" << false;
        QTest::newRow("dossier qui est un fichier") << "fichier/expo.zip"
                                                    << ""
                                                    << "index.html" << false;
        QTest::newRow("archive qui est un dossier") << "dossier"
                                                    << ""
                                                    << "index.html" << false;
        QTest::newRow("source absente") << "expo.zip"
                                        << "manque.jpg"
                                        << "manque.jpg" << true;
        QTest::newRow("source qui est un dossier") << "expo.zip"
                                                   << "dossier"
                                                   << "dossier.jpg" << true;
        // The content is fine here: the slash alone, which would put the entry in a folder of the
        // archive, must be refused.
        QTest::newRow("nom avec dossier") << "expo.zip"
                                          << ""
                                          << "images/index.html" << true;
        QTest::newRow("nom vide") << "expo.zip"
                                  << ""
                                  << "" << true;
    }
    // The first entry is good in every row, so a fault of the second can come to light after some
    // of the archive has been written.
    void echecs()
    {
        QFETCH(QString, archive);
        QFETCH(QString, source);
        QFETCH(QString, nom);
        QFETCH(bool, archive_ancienne);

        QTemporaryDir sortie;
        ecrire(sortie.filePath("fichier"), "un fichier");
        QVERIFY(QDir(sortie.path()).mkdir("dossier"));
        const QString chemin = sortie.filePath(archive);
        if (archive_ancienne)
            ecrire(chemin, "ancienne archive");
        // Taken after all the preparation, so the earlier archive counts as present and any later
        // difference comes from the writer.
        const QStringList avant = contenu_dossier(sortie.path());

        const Resultat r = ecrire_archive_zip(
            chemin, {{capture, "capture.png"}, {source.isEmpty() ? document : sortie.filePath(source), nom}});
        QVERIFY(!r.reussi());
        // The reason must name the destination even when a source or an entry name is at fault.
        QVERIFY2(r.raison().contains(chemin), qPrintable(r.raison()));
        // Nothing new in the folder; an earlier archive stays as it was.
        QCOMPARE(contenu_dossier(sortie.path()), avant);
        if (archive_ancienne)
            QCOMPARE(lire(chemin), QByteArray("ancienne archive"));
        else
            QVERIFY(!QFileInfo(chemin).isFile());
    }

    // The two sources differ and both can be read, so the repeated entry name is the sole ground
    // for refusal. The reason must quote it.
    void deux_entrees_du_meme_nom_refusees()
    {
        QTemporaryDir sortie;
        const QString chemin = sortie.filePath("expo.zip");
        const Resultat r = ecrire_archive_zip(chemin, {{oeuvre, "a.jpg"}, {capture, "a.jpg"}});
        QVERIFY(!r.reussi());
        QVERIFY(r.raison().contains("a.jpg"));
        QVERIFY(contenu_dossier(sortie.path()).isEmpty());
    }

#if defined(Q_OS_UNIX)
    // Opening a FIFO for reading normally blocks until someone writes to it, and nobody does here:
    // a writer that simply opened its sources would hang the test. Mode 0600 lets the owner open
    // it, so the refusal does not come from permissions.
    void source_fifo_refusee_sans_blocage()
    {
        QTemporaryDir sortie;
        const QString fifo = sortie.filePath("attente.png");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const Resultat r = ecrire_archive_zip(sortie.filePath("expo.zip"), {{fifo, "attente.png"}});
        QVERIFY(!r.reussi());
        QVERIFY(!QFileInfo::exists(sortie.filePath("expo.zip")));
    }
#endif
};

QTEST_GUILESS_MAIN(TestArchiveZip)
#include "test_archive_zip.moc"

// The real sizes remembered per artwork file: read back, bounded, and a
// damaged file only forgets them.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "tailles_oeuvres.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Checks the store of artwork sizes at two levels. The row-driven tests hand lines of text
// straight to lire_tailles_retenues, while the others go through retenir_taille and
// taille_retenue, which work on a file in the data folder. That folder is state shared by the
// whole class, so init() rebuilds it before each test function or row, and the tests count on
// starting with nothing stored.
class TestTaillesOeuvres final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
    }

    void lignes_data()
    {
        QTest::addColumn<QStringList>("lignes");
        QTest::addColumn<int>("lues");
        // The second line has a space in its path and no final newline, and both lines count.
        QTest::newRow("bonnes") << QStringList{"100.0\t70.0\t/a.jpg\n", "20.5\t30.0\t/b c.png"} << 2;
        QTest::newRow("champ manquant") << QStringList{"100.0\t70.0\n", "100.0\t/a.jpg\n"} << 0;
        // 1e400 is written as a number but is beyond the range of a double.
        QTest::newRow("pas un nombre") << QStringList{"cent\t70\t/a.jpg\n", "1e400\t70\t/a.jpg\n"} << 0;
        QTest::newRow("hors limites")
            << QStringList{"0\t70\t/a.jpg\n", "-5\t7\t/b.jpg\n", "1001\t7\t/c.jpg\n"} << 0;
        // Two lines for one path give one entry.
        QTest::newRow("répétée") << QStringList{"10\t7\t/a.jpg\n", "20\t14\t/a.jpg\n"} << 1;
        QTest::newRow("octets quelconques") << QStringList{QString::fromLatin1("\x01\xff\t\t\t\x80")} << 0;
    }
    void lignes()
    {
        QFETCH(QStringList, lignes);
        QFETCH(int, lues);
        QCOMPARE(lire_tailles_retenues(lignes).size(), lues);
    }

    void retenue_puis_relue()
    {
        QVERIFY(!taille_retenue("/a.jpg"));
        QVERIFY(retenir_taille("/a.jpg", QSizeF(100, 70)));
        QVERIFY(retenir_taille("/b.jpg", QSizeF(33.3, 25)));
        // Storing a known path again replaces its size and moves it to the front: the file still
        // holds two lines, and the first is now /a.jpg.
        QVERIFY(retenir_taille("/a.jpg", QSizeF(120, 84)));
        QCOMPARE(taille_retenue("/a.jpg"), std::optional<QSizeF>(QSizeF(120, 84)));
        QCOMPARE(taille_retenue("/b.jpg"), std::optional<QSizeF>(QSizeF(33.3, 25)));
        const auto lignes = lire_donnee(QLatin1String(cle::tailles_reelles_oeuvres));
        QVERIFY(lignes);
        QCOMPARE(lignes->size(), 2);
        QVERIFY(lignes->first().endsWith("/a.jpg\n"));
        // A path that would split its line is never stored.
        QVERIFY(!retenir_taille("/c\n.jpg", QSizeF(10, 10)));
    }

    void bornee_aux_plus_recentes()
    {
        QVector<TailleRetenue> tailles;
        for (int i = 0; i < nombre_tailles_retenues + 20; ++i)
            tailles = retenir(tailles, {QStringLiteral("/%1.jpg").arg(i), QSizeF(10, 10)});
        QCOMPARE(tailles.size(), nombre_tailles_retenues);
        // The last index of the loop is the limit plus 19, so the newest entry comes first and the
        // 20 oldest are gone.
        QCOMPARE(tailles.first().chemin, QStringLiteral("/%1.jpg").arg(nombre_tailles_retenues + 19));
        const QString texte = ecrire_tailles_retenues(tailles);
        QCOMPARE(texte.count(QLatin1Char('\n')), nombre_tailles_retenues);
        // Splitting removes the newlines and leaves an empty piece after the last one; that piece
        // must not count as an entry.
        QCOMPARE(lire_tailles_retenues(texte.split(QLatin1Char('\n'))).size(), nombre_tailles_retenues);
    }

    void fichier_abime()
    {
        // The explicit length of 20 carries the text past its two NUL characters; without it the
        // conversion would stop after eight.
        QVERIFY(ecrire_donnee(QLatin1String(cle::tailles_reelles_oeuvres),
                              QString::fromLatin1("\x89PNG\r\n\x1a\n\x00\x00garbage\t\t\n", 20)));
        QVERIFY(!taille_retenue("/a.jpg"));
        QVERIFY(retenir_taille("/a.jpg", QSizeF(50, 40)));
        QCOMPARE(taille_retenue("/a.jpg"), std::optional<QSizeF>(QSizeF(50, 40)));
    }
};

QTEST_MAIN(TestTaillesOeuvres)
#include "test_tailles_oeuvres.moc"

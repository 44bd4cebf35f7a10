/*
 * Checks the naming rules that let data files be told apart by key: keys are unique, end with an
 * underscore, and never occur inside one another's file names. Both tests walk toutes_les_cles(),
 * so a key is covered as soon as it is in that list.
 */
#include "acces_donnees.h"
#include "cles_donnees.h"

#include <QSet>
#include <QtTest>

class TestClesDonnees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formes()
    {
        const QStringList cles = toutes_les_cles();
        QCOMPARE(QSet<QString>(cles.begin(), cles.end()).size(), cles.size());
        for (const QString &cle : cles) {
            QVERIFY2(cle.endsWith('_'), qPrintable(cle));
            // The second form may end with an underscore only if the key itself ends with two.
            QVERIFY2(!seconde_forme(cle).endsWith('_') || cle.endsWith("__"), qPrintable(cle));
        }
    }

    void aucune_cle_dans_le_nom_d_une_autre()
    {
        // Files are found by substring: no key's form may occur in another key's file name.
        const QStringList cles = toutes_les_cles();
        for (const QString &a : cles) {
            for (const QString &b : cles) {
                if (a == b)
                    continue;
                const QString suffixe = b == cle::index_exposition_html ? ".html" : ".txt";
                // The bare key, the key followed by more text, and its second form.
                const QStringList noms_de_b{b + suffixe, b + "abcd_123" + suffixe,
                                            seconde_forme(b) + suffixe};
                for (const QString &nom : noms_de_b) {
                    QVERIFY2(!nom.contains(a), qPrintable(a + " dans " + nom));
                    QVERIFY2(!nom.contains(seconde_forme(a)), qPrintable(seconde_forme(a) + " dans " + nom));
                }
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestClesDonnees)
#include "test_cles_donnees.moc"

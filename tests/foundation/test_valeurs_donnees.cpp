// The shared value forms: every malformed text gives no value, never a wrong one.

#include "valeurs_donnees.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::optional<int>)

class TestValeursDonnees : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void entier_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("attendu"); // -1: no value (range 0..1600)
        QTest::newRow("simple") << "950" << 950;
        QTest::newRow("espaces") << "  24 \n" << 24;
        QTest::newRow("zéro") << "0" << 0;
        QTest::newRow("borne haute") << "1600" << 1600;
        // The upper bound belongs to the range: 1600 is accepted just above, 1601 is not.
        QTest::newRow("au-delà") << "1601" << -1;
        QTest::newRow("négatif") << "-3" << -1;
        QTest::newRow("plus") << "+5" << -1;
        QTest::newRow("hexadécimal") << "0x1f" << -1;
        QTest::newRow("décimal") << "2.5" << -1;
        QTest::newRow("vide") << "" << -1;
        QTest::newRow("signe seul") << "-" << -1;
        // Too long even for 64 bits, so it must be refused rather than wrapped or cut to a number
        // within the range.
        QTest::newRow("énorme") << "99999999999999999999999" << -1;
        // These are the Arabic-Indic digits one and two: Unicode counts them as digits, but the
        // parser takes ASCII ones.
        QTest::newRow("chiffres arabes") << "\u0661\u0662" << -1;
    }
    void entier()
    {
        QFETCH(QString, texte);
        QFETCH(int, attendu);
        // -1 can stand for "no value" because it lies outside the range 0..1600 and so can't be a
        // parsed result.
        QCOMPARE(analyser_entier(texte, 0, 1600).value_or(-1), attendu);
    }

    void tailles_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QSize>("choisie");
        QTest::addColumn<QSize>("ecran");
        QTest::newRow("résolution") << "1366 x 768" << QSize(1366, 768) << QSize(1366, 768);
        // Without spaces around the x the text is a screen size but not a chosen resolution; the
        // row above, with spaces, is read by both parsers.
        QTest::newRow("écran") << "1366x728" << QSize() << QSize(1366, 728);
        QTest::newRow("nulle") << "0 x 720" << QSize() << QSize();
        // 2147483647 still fits in an int, yet both parsers refuse it, so their limit lies below
        // the largest int.
        QTest::newRow("débordement") << "2147483647 x 768" << QSize() << QSize();
        QTest::newRow("trois parties") << "1 x 2 x 3" << QSize() << QSize();
        QTest::newRow("vide") << "" << QSize() << QSize();
    }
    void tailles()
    {
        QFETCH(QString, texte);
        QFETCH(QSize, choisie);
        QFETCH(QSize, ecran);
        // A default QSize is -1 x -1 and differs from 0 x 720, so a parser that let the zero width
        // through would fail here.
        QCOMPARE(analyser_resolution_choisie(texte).value_or(QSize()), choisie);
        QCOMPARE(analyser_taille_ecran(texte).value_or(QSize()), ecran);
        // A chosen resolution must be written back as the very same text.
        if (choisie.isValid())
            QCOMPARE(former_resolution_choisie(choisie), texte);
        // A screen size is read with or without spaces, so the text may change on writing; the
        // value is compared instead.
        if (ecran.isValid())
            QCOMPARE(analyser_taille_ecran(former_taille_ecran(ecran)).value_or(QSize()), ecran);
    }

    void couleur_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("valide");
        QTest::newRow("exemple") << "111/139/238/74" << true;
        QTest::newRow("noir opaque") << "0/0/0/255" << true;
        QTest::newRow("256") << "0/0/256/255" << false;
        QTest::newRow("trois") << "0/0/0" << false;
        QTest::newRow("cinq") << "0/0/0/0/0" << false;
        QTest::newRow("virgules") << "0, 0, 0" << false;
        QTest::newRow("lettres") << "a/b/c/d" << false;
        QTest::newRow("vide") << "" << false;
    }
    void couleur()
    {
        QFETCH(QString, texte);
        QFETCH(bool, valide);
        const auto c = analyser_couleur(texte);
        QCOMPARE(c.has_value(), valide);
        // A valid colour keeps its four numbers in order and comes back as the same text, such as
        // 111/139/238/74.
        if (valide)
            QCOMPARE(former_couleur(*c), texte);
    }

    void police_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("famille");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("taille"); // 0: no value
        QTest::newRow("gras") << "Liberation Serif,Bold,24"
                              << "Liberation Serif"
                              << "Bold" << 24;
        QTest::newRow("style vide") << "DejaVu Sans,,12"
                                    << "DejaVu Sans"
                                    << "" << 12;
        // The style and size are what follows the last two commas, and the rest is the family:
        // "Noto, Sans", "Condensed Bold" and 9.
        QTest::newRow("virgule dans la famille") << "Noto, Sans,Condensed Bold,9"
                                                 << "Noto, Sans"
                                                 << "Condensed Bold" << 9;
        QTest::newRow("taille texte") << "Liberation Sans,Regular,grand"
                                      << ""
                                      << "" << 0;
        QTest::newRow("taille nulle") << "Liberation Sans,Regular,0"
                                      << ""
                                      << "" << 0;
        QTest::newRow("sans famille") << ",Bold,12"
                                      << ""
                                      << "" << 0;
        QTest::newRow("deux champs") << "Liberation Sans,12"
                                     << ""
                                     << "" << 0;
    }
    void police()
    {
        QFETCH(QString, texte);
        QFETCH(QString, famille);
        QFETCH(QString, style);
        QFETCH(int, taille);
        const auto p = analyser_police(texte);
        // A size of 0 marks the rows where nothing may be returned.
        QCOMPARE(p.has_value(), taille > 0);
        if (!p)
            return;
        QCOMPARE(p->famille, famille);
        QCOMPARE(p->style, style);
        QCOMPARE(p->taille, taille);
        // Writing and reading again must keep a comma inside the family name.
        QCOMPARE(analyser_police(former_police(*p))->famille, famille);
    }

    void liste_largeurs()
    {
        // An empty list still gives twenty positions, each at the default of 200.
        QCOMPARE(analyser_liste_largeurs({}), QVector<int>(20, 200));
        QCOMPARE(former_liste_largeurs(analyser_liste_largeurs({})), QStringLiteral("200\n").repeated(20));
        QVector<int> attendu(20, 200);
        attendu[0] = 150;
        attendu[2] = 500;
        // Each line sets the width at its own position. 500 is kept, while "abc", 501 and 49 leave
        // 200 at positions 1, 3 and 4 without shifting the lines after them.
        QCOMPARE(analyser_liste_largeurs({"150\n", "abc\n", "500\n", "501\n", "49\n"}), attendu);
        // Past twenty positions, every line is kept.
        QStringList longue;
        for (int i = 0; i < 25; ++i)
            longue << "300\n";
        QCOMPARE(analyser_liste_largeurs(longue), QVector<int>(25, 300));
    }
};

QTEST_APPLESS_MAIN(TestValeursDonnees)
#include "test_valeurs_donnees.moc"

// Where new elements land, on the model alone: the first free place from
// the left, the gap kept, the middle of the wall when no place is left.

#include "place_libre.h"

#include <QtTest>

namespace {

// Edges in centimetres, in the order left, right, bottom, top; bas and haut are heights, so haut
// is the larger.
EmpriseElement boite(double gauche, double droite, double bas, double haut)
{
    EmpriseElement b;
    b.gauche = gauche;
    b.droite = droite;
    b.bas = bas;
    b.haut = haut;
    return b;
}

// A panel of this size in centimetres on the default wall (3 px per cm, 840 cm wide).
ElementExposition panneau(const QPointF &centre, const QSizeF &taille_cm)
{
    ElementExposition e;
    e.details.genre = GenreElement::panneau;
    e.details.type_panneau = identifiant_type_panneau(1);
    // The panel's size is stored in whole pixels while its centre stays in centimetres: 100 x 70
    // cm becomes 300 x 210. toSize rounds, so a size that is not a multiple of a third of a
    // centimetre would shift the edges the tests expect.
    e.details.taille_panneau = (taille_cm * echelle_mur_par_defaut).toSize();
    e.details.couleur_panneau = Qt::white;
    e.pose.centre = centre;
    return e;
}

} // namespace

// Lets the test columns hold these types. The macro has to stand at global scope, outside the
// unnamed namespace; QVector of a declared type needs no declaration of its own.
Q_DECLARE_METATYPE(EmpriseElement)
Q_DECLARE_METATYPE(std::optional<double>)

class TestPlaceLibre final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void premiere_place_data()
    {
        QTest::addColumn<QVector<EmpriseElement>>("occupees");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<double>("ecart");
        QTest::addColumn<std::optional<double>>("gauche");

        // The new box spans 110 to 180 cm in height.
        QTest::newRow("mur vide") << QVector<EmpriseElement>{} << 100.0 << 40.0 << std::optional<double>(40);
        // The gap applies to the wall's edge and to neighbours alike: 40 on an empty wall, 140 +
        // 40 = 180 here.
        QTest::newRow("après une oeuvre") << QVector<EmpriseElement>{boite(40, 140, 110, 180)} << 100.0
                                          << 40.0 << std::optional<double>(180);
        // At 40 the box would end at 140, only 20 cm from the neighbour at 160, so it moves on to
        // 200 + 40 = 240.
        QTest::newRow("trop près sans chevaucher") << QVector<EmpriseElement>{boite(160, 200, 110, 180)}
                                                   << 100.0 << 40.0 << std::optional<double>(240);
        QTest::newRow("un trou assez large")
            << QVector<EmpriseElement>{boite(40, 140, 110, 180), boite(400, 500, 110, 180)} << 100.0 << 40.0
            << std::optional<double>(180);
        // From 180 the box would end at 280, past the neighbour's left edge at 250; the next try
        // is 300 + 40 = 340. The row above fits, since 280 + 40 is still short of 400.
        QTest::newRow("un trou trop étroit")
            << QVector<EmpriseElement>{boite(40, 140, 110, 180), boite(250, 300, 110, 180)} << 100.0 << 40.0
            << std::optional<double>(340);
        QTest::newRow("dans le désordre")
            << QVector<EmpriseElement>{boite(250, 300, 110, 180), boite(40, 140, 110, 180)} << 100.0 << 40.0
            << std::optional<double>(340);
        // The obstacle's top and the new box's bottom are both at 110: edges that touch in height
        // do not block.
        QTest::newRow("au-dessous, sans gêner")
            << QVector<EmpriseElement>{boite(0, 840, 0, 110)} << 100.0 << 40.0 << std::optional<double>(40);
        QTest::newRow("écart nul, bord à bord")
            << QVector<EmpriseElement>{boite(0, 140, 110, 180)} << 100.0 << 0.0 << std::optional<double>(140);
        // The box runs from 700 to 800, exactly 840 less the gap. One centimetre more in the next
        // row, 661 + 40 + 100 = 801, leaves no place.
        QTest::newRow("jusqu'au bout, moins l'écart") << QVector<EmpriseElement>{boite(40, 660, 110, 180)}
                                                      << 100.0 << 40.0 << std::optional<double>(700);
        QTest::newRow("plus de place")
            << QVector<EmpriseElement>{boite(40, 661, 110, 180)} << 100.0 << 40.0 << std::optional<double>();
        QTest::newRow("plus large que le mur")
            << QVector<EmpriseElement>{} << 900.0 << 40.0 << std::optional<double>();
        // A zero width or a negative gap yields no place, even on an empty wall.
        QTest::newRow("largeur nulle") << QVector<EmpriseElement>{} << 0.0 << 40.0 << std::optional<double>();
        QTest::newRow("écart négatif")
            << QVector<EmpriseElement>{} << 100.0 << -1.0 << std::optional<double>();
    }
    void premiere_place()
    {
        QFETCH(QVector<EmpriseElement>, occupees);
        QFETCH(double, largeur);
        QFETCH(double, ecart);
        QFETCH(std::optional<double>, gauche);
        const auto trouvee = premiere_place_libre(occupees, 840, largeur, 110, 180, ecart);
        // Comparing presence first makes both dereferences below valid.
        QCOMPARE(trouvee.has_value(), gauche.has_value());
        if (gauche)
            QVERIFY2(qAbs(*trouvee - *gauche) < 1e-9, qPrintable(QString::number(*trouvee)));
    }

    void oeuvre_sur_la_ligne_des_yeux()
    {
        MurExposition mur;
        mur.identifiant = QStringLiteral("mur_001");
        PlaceNouvelle p = place_nouvelle_oeuvre(mur, QSizeF(100, 70), 145, 40);
        QVERIFY(p.libre);
        QCOMPARE(p.centre, QPointF(90, 145));

        // Spans 40 to 140 across and 110 to 180 in height. The next work, 35 cm high around 150,
        // overlaps it in height, so it starts at 140 + 40 = 180 and its centre is 180 + 25 = 205.
        mur.elements.append(panneau({90, 145}, {100, 70}));
        p = place_nouvelle_oeuvre(mur, QSizeF(50, 35), 150, 40);
        QVERIFY(p.libre);
        QCOMPARE(p.centre, QPointF(205, 150));

        // 700 cm from 180 would end at 880 on a wall of 840. The result is then marked not free
        // and centred at 840 / 2 = 420, where it may cover other elements.
        p = place_nouvelle_oeuvre(mur, QSizeF(700, 100), 145, 40);
        QVERIFY(!p.libre);
        QCOMPARE(p.centre, QPointF(420, 145));
    }

    void cartel_a_cote_de_l_oeuvre()
    {
        MurExposition mur;
        const ElementExposition oeuvre = panneau({90, 145}, {100, 70});
        mur.elements.append(oeuvre);
        PlaceNouvelle p = place_nouveau_cartel(mur, &oeuvre, QSizeF(20, 10), 120);
        QVERIFY(p.libre);
        // The work ends at 140 and the label starts 10 cm further, at 150; half its width of 20
        // gives the centre.
        QCOMPARE(p.centre, QPointF(150 + 10, 120));

        // Past the wall's end: the first free place at label height.
        const ElementExposition au_bout = panneau({780, 145}, {100, 70});
        mur.elements = {au_bout};
        p = place_nouveau_cartel(mur, &au_bout, QSizeF(40, 10), 120);
        QVERIFY(p.libre);
        QCOMPARE(p.centre, QPointF(30, 120));

        // No artwork: the same.
        mur.elements.clear();
        p = place_nouveau_cartel(mur, nullptr, QSizeF(40, 10), 120);
        QCOMPARE(p.centre, QPointF(30, 120));
    }
};

QTEST_MAIN(TestPlaceLibre)
#include "test_place_libre.moc"

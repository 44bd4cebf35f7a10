// The wall painted from the exhibition alone: no view, no Qt Widgets.

#include "flou_alpha.h"
#include "initialisation_vips.h"
#include "rendu_mur.h"

#include <QPainter>
#include <QtConcurrent>
#include <QtTest>

namespace {

QImage image_unie(const QSize &taille, const QColor &couleur)
{
    // An alpha channel is needed because the blur test fills its picture with a transparent
    // colour.
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(couleur);
    return image;
}

ElementExposition oeuvre(const QString &identite, const QPointF &position, const QSize &taille,
                         const QColor &couleur, qreal z = 0)
{
    // Described in wall pixels, with position as the top left corner, then converted with default
    // measures to the form the renderer takes.
    ElementMur e;
    e.details.genre = GenreElement::oeuvre;
    e.identite = identite;
    e.position = position;
    e.image = image_unie(taille, couleur);
    e.z = z;
    return element_depuis_description(MesuresMur{}, e);
}

// A grey wall 2520 x 720 at 3 px/cm.
MurExposition mur_gris()
{
    MurExposition mur;
    mur.identifiant = QStringLiteral("mur_001");
    return mur;
}

QImage fond_gris()
{
    return image_unie({2520, 720}, QColor(200, 200, 200));
}

QColor pixel(const QImage &image, int x, int y)
{
    // QImage::pixel returns unpremultiplied values, so the result compares directly with plain
    // colours and keeps its alpha.
    return QColor::fromRgba(image.pixel(x, y));
}

} // namespace

class TestRenduMur final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this before the other tests; the shadow and blur cases need libvips started.
    void initTestCase() { QVERIFY(initialiser_vips("test_rendu_mur")); }

    void fond_et_elements_a_leur_place()
    {
        MurExposition mur = mur_gris();
        mur.elements << oeuvre(QStringLiteral("a"), {100, 100}, {300, 200}, Qt::red);
        const QImage image = rendre_mur(mur, fond_gris());
        QCOMPARE(image.size(), QSize(2520, 720));
        QCOMPARE(pixel(image, 250, 200), QColor(Qt::red));
        QCOMPARE(pixel(image, 50, 50), QColor(200, 200, 200));
        // The element ends at 100 + 300 = 400, so this point lies 5 pixels past its right edge.
        QCOMPARE(pixel(image, 405, 200), QColor(200, 200, 200));
    }

    // A picture of another size is the wall stretched onto it, the element
    // where it stands on the wall.
    void autre_taille()
    {
        MurExposition mur = mur_gris();
        mur.elements << oeuvre(QStringLiteral("a"), {1260, 360}, {200, 100}, Qt::blue);
        OptionsRendu options;
        // Half the wall in each direction: the element lands at 630 to 730 across and 180 to 230
        // down. The point at 790 would be blue if the position were halved but not the size, as it
        // would then reach 830.
        options.taille = QSize(1260, 360);
        const QImage image = rendre_mur(mur, fond_gris(), options);
        QCOMPARE(image.size(), QSize(1260, 360));
        QCOMPARE(pixel(image, 680, 205), QColor(Qt::blue));
        QCOMPARE(pixel(image, 620, 205), QColor(200, 200, 200));
        QCOMPARE(pixel(image, 790, 205), QColor(200, 200, 200));
    }

    // Higher z above whatever the list's order; equal z in the list's order.
    void ordre_d_empilement()
    {
        MurExposition mur = mur_gris();
        // The red element comes first in the list but has the highest z, so it must win at (220,
        // 220), where it overlaps the green one. Blue and yellow share z 0, and the later one,
        // yellow, wins at (720, 220).
        mur.elements << oeuvre(QStringLiteral("haut"), {100, 100}, {200, 200}, Qt::red, 2)
                     << oeuvre(QStringLiteral("bas"), {150, 150}, {200, 200}, Qt::green, 1)
                     << oeuvre(QStringLiteral("dernier"), {600, 100}, {200, 200}, Qt::blue, 0)
                     << oeuvre(QStringLiteral("apres"), {650, 150}, {200, 200}, Qt::yellow, 0);
        const QImage image = rendre_mur(mur, fond_gris());
        QCOMPARE(pixel(image, 220, 220), QColor(Qt::red));
        QCOMPARE(pixel(image, 320, 320), QColor(Qt::green));
        QCOMPARE(pixel(image, 720, 220), QColor(Qt::yellow));
    }

    // Without a view the shadow still falls: libvips' blur, below and right
    // of the element, fading away from it; beyond the wall's picture the
    // capture stays transparent.
    void ombre_sans_vue()
    {
        MurExposition mur = mur_gris();
        ElementExposition e = oeuvre(QStringLiteral("a"), {300, 200}, {300, 200}, Qt::white);
        e.ombre = {true, 20, {6, 6}, QColor(0, 0, 0, 200)};
        mur.elements << e;
        // The background is 2000 pixels wide on a wall of 2520, which leaves a strip on the right
        // with nothing behind it for the transparency check.
        const QImage image = rendre_mur(mur, image_unie({2000, 720}, QColor(200, 200, 200)));
        QCOMPARE(pixel(image, 450, 300), QColor(Qt::white));
        // The element's right edge is at 600, so the two samples lie 4 and 18 pixels outside it:
        // the nearer must be darker, and the farther still darker than the bare wall's 200.
        const int pres = pixel(image, 604, 300).red();
        const int loin = pixel(image, 618, 300).red();
        QVERIFY2(pres < 150, qPrintable(QString::number(pres)));
        QVERIFY2(pres < loin && loin < 200, qPrintable(QStringLiteral("%1 %2").arg(pres).arg(loin)));
        // 20 pixels left of the element, on the side away from the offset, the shadow must leave
        // no trace.
        QCOMPARE(pixel(image, 280, 300), QColor(200, 200, 200));
        QCOMPARE(qAlpha(image.pixel(2300, 300)), 0);
    }

    // An element grown far beyond the wall: its shadow's offscreen picture
    // stays bounded, the visible shadow still drawn.
    void ombre_demesuree()
    {
        MurExposition mur = mur_gris();
        ElementMur e;
        e.details.genre = GenreElement::oeuvre;
        e.identite = QStringLiteral("a");
        e.image = image_unie({2000, 2000}, Qt::white);
        e.echelle = 2.2;
        // Scaled to 4400 pixels a side, the element runs from -3000 to 1400 across and from -1500
        // to 2900 down. Its right edge is the one edge that crosses the wall, so the samples at
        // 1390, 1403 and 1500 test inside, shadow and bare wall.
        e.position = {-3000, -1500};
        e.ombre = {true, 20, {6, 6}, QColor(0, 0, 0, 200)};
        mur.elements << element_depuis_description(MesuresMur{}, e);
        const QImage image = rendre_mur(mur, fond_gris());
        QCOMPARE(pixel(image, 100, 100), QColor(Qt::white));
        QCOMPARE(pixel(image, 1390, 100), QColor(Qt::white));
        QVERIFY(pixel(image, 1403, 100).red() < 150);
        QCOMPARE(pixel(image, 1500, 100), QColor(200, 200, 200));
    }

    // A worker paints the same picture as the interface thread.
    void dans_un_fil()
    {
        MurExposition mur = mur_gris();
        ElementExposition e = oeuvre(QStringLiteral("a"), {300, 200}, {300, 200}, QColor(30, 120, 200));
        e.ombre = {true, 12, {4, 4}, QColor(0, 0, 0, 160)};
        // Rotation, shadow and text together exercise edge smoothing, the blur and the fonts,
        // where a difference between threads would show.
        e.pose.rotation = 8;
        mur.elements << e;
        ElementMur t;
        t.details.genre = GenreElement::texte;
        t.identite = QStringLiteral("t");
        t.contenu = QStringLiteral("Salle 3");
        t.police = QFont(QStringLiteral("Liberation Sans"), 28);
        t.couleur_texte = QColor(120, 10, 10);
        t.position = {900, 300};
        mur.elements << element_depuis_description(MesuresMur{}, t);
        const QImage ici = rendre_mur(mur, fond_gris());
        // The lambda holds its own copy of the exhibition and builds its own background, so the
        // two renderings share no picture; result() waits for the worker. The comparison is exact,
        // pixel for pixel.
        const QImage la_bas = QtConcurrent::run([mur] { return rendre_mur(mur, fond_gris()); }).result();
        QCOMPARE(la_bas, ici);
    }

    void flou_alpha_data()
    {
        QTest::addColumn<double>("rayon");
        QTest::newRow("nul") << 0.0;
        QTest::newRow("petit") << 2.0;
        QTest::newRow("grand") << 40.0;
    }
    void flou_alpha()
    {
        QFETCH(double, rayon);
        QImage image = image_unie({120, 80}, Qt::transparent);
        // The temporary painter is destroyed at the end of the statement, so painting is finished
        // before the picture is read.
        QPainter(&image).fillRect(QRect(40, 20, 40, 40), QColor(255, 0, 0));
        // The leading :: is required: inside the class the plain name means this test method,
        // which hides the function under test.
        const QImage floue = ::flou_alpha(image, rayon);
        QCOMPARE(floue.size(), image.size());
        // The square was pure red, yet no red remains, even at radius 0: the result carries the
        // alpha and drops the colour.
        QCOMPARE(qRed(floue.pixel(60, 40)), 0);
        // A zero radius must leave the alpha as it was, with a hard edge: the square covers
        // columns 40 to 79, so 38 stays empty.
        if (rayon == 0) {
            QCOMPARE(qAlpha(floue.pixel(60, 40)), 255);
            QCOMPARE(qAlpha(floue.pixel(38, 40)), 0);
            return;
        }
        // Spread outside the square, less inside it, and fading with distance.
        QVERIFY(qAlpha(floue.pixel(39, 40)) > 0);
        QVERIFY(qAlpha(floue.pixel(40, 40)) < 255);
        QVERIFY(qAlpha(floue.pixel(36, 40)) < qAlpha(floue.pixel(39, 40)));
    }
};

// The text element needs a GUI application object for its fonts, which the guiless variant would
// not create.
QTEST_MAIN(TestRenduMur)
#include "test_rendu_mur.moc"

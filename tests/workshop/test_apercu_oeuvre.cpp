/*
 * Checks the preview of an artwork: the size worked out from its image, and the HTML that shows
 * it. Rows of image sizes go through taille_apercu, which must give the expected size or, for an
 * unusable image, no value. The last test reads the text built by html_apercu.
 */
#include "apercu_oeuvre.h"

#include <QtTest>

class TestApercuOeuvre final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tailles_data();
    void tailles();
    void taille_inutilisable_data();
    void taille_inutilisable();
    void contenu_html();
};

void TestApercuOeuvre::tailles_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("apercu");
    // A landscape is 150 wide: 150 * 1200 / 1600 = 112.5, cut to 112.
    QTest::newRow("paysage 4:3") << QSize(1600, 1200) << QSize(150, 112);
    QTest::newRow("portrait 3:4") << QSize(1200, 1600) << QSize(90, 120);
    QTest::newRow("carre") << QSize(500, 500) << QSize(120, 120);
    // 180 / r truncates to 180: the square rule wins.
    QTest::newRow("presque carre") << QSize(1000, 1003) << QSize(120, 120);
    // 150 * 720 / 2520 = 42.86 gives 42: the fraction is dropped, not rounded.
    QTest::newRow("mur panoramique") << QSize(2520, 720) << QSize(150, 42);
    // Small images are enlarged to the same box.
    QTest::newRow("petite image") << QSize(4, 3) << QSize(150, 112);
}

void TestApercuOeuvre::tailles()
{
    QFETCH(QSize, image);
    QFETCH(QSize, apercu);
    // A missing size becomes the invalid QSize, which no row expects, so it fails as a plain
    // mismatch.
    QCOMPARE(taille_apercu(image).value_or(QSize()), apercu);
}

void TestApercuOeuvre::taille_inutilisable_data()
{
    QTest::addColumn<QSize>("image");
    QTest::newRow("invalide") << QSize();
    QTest::newRow("vide") << QSize(0, 0);
    QTest::newRow("sans hauteur") << QSize(100, 0);
    QTest::newRow("negative") << QSize(-5, 10);
}

void TestApercuOeuvre::taille_inutilisable()
{
    QFETCH(QSize, image);
    QVERIFY(!taille_apercu(image));
}

void TestApercuOeuvre::contenu_html()
{
    const QString html = html_apercu(QStringLiteral("/images/l'été #1.png"), QSize(150, 112));
    QVERIFY(html.startsWith(QStringLiteral("<center><img ")));
    QVERIFY(html.contains(QStringLiteral("width=\"150\"")));
    QVERIFY(html.contains(QStringLiteral("height=\"112\"")));
    // The file name survives as a file URL, '#' included.
    QVERIFY(html.contains(QStringLiteral("file:///images/")));
    // Left bare, '#' would start the URL's fragment and cut the file name.
    QVERIFY(html.contains(QStringLiteral("%231.png")));
}

QTEST_APPLESS_MAIN(TestApercuOeuvre)
#include "test_apercu_oeuvre.moc"

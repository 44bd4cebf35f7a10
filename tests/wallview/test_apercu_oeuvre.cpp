/*
 * Checks the artwork preview in two halves: the size that taille_apercu gives a picture, and the
 * HTML that html_apercu builds from a path and a size. Qt Test runs each checking slot once per
 * row of its _data slot. The path rows make a round trip: html_apercu writes the markup,
 * image_du_document lets a QTextDocument parse it, and the image name found there must decode to
 * the path that went in.
 */
#include "apercu_oeuvre.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QtTest>

namespace {

// The image of the pane's content as the pane's document reads it.
QTextImageFormat image_du_document(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    for (QTextBlock bloc = document.begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    // Without an image the caller gets a format with an empty name, which the URL comparison in
    // chemins_particuliers rejects.
    return {};
}

} // namespace

class TestApercuOeuvre final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tailles_data();
    void tailles();
    void taille_inutilisable_data();
    void taille_inutilisable();
    void contenu_html();
    void chemins_particuliers_data();
    void chemins_particuliers();
};

void TestApercuOeuvre::tailles_data()
{
    QTest::addColumn<QSize>("image");
    QTest::addColumn<QSize>("apercu");
    // Fractions are cut, not rounded: 150 * 1200 / 1600 = 112.5 gives 112, and in the panoramic
    // row 150 * 720 / 2520 = 42.86 gives 42.
    QTest::newRow("paysage 4:3") << QSize(1600, 1200) << QSize(150, 112);
    QTest::newRow("portrait 3:4") << QSize(1200, 1600) << QSize(90, 120);
    QTest::newRow("carre") << QSize(500, 500) << QSize(120, 120);
    // 180 / r truncates to 180: the square rule wins.
    QTest::newRow("presque carre") << QSize(1000, 1003) << QSize(120, 120);
    QTest::newRow("mur panoramique") << QSize(2520, 720) << QSize(150, 42);
    // A tiny picture is enlarged to the same frame as a large one of its shape.
    QTest::newRow("petite image") << QSize(4, 3) << QSize(150, 112);
}

void TestApercuOeuvre::tailles()
{
    QFETCH(QSize, image);
    QFETCH(QSize, apercu);
    // A missing size becomes the invalid QSize(), which equals no expected size here, so the row
    // fails on the comparison.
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
    QVERIFY(html.contains(QStringLiteral("%231.png")));
}

void TestApercuOeuvre::chemins_particuliers_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::newRow("chevron") << QStringLiteral("/tmp/a<b.png");
    QTest::newRow("pourcent et chiffres") << QStringLiteral("/tmp/100% 3C 2.png");
    // Number marks in a file name must come through as text and not be filled in by a later
    // QString::arg.
    QTest::newRow("marques de substitution") << QStringLiteral("/tmp/%1 %2 %3.png");
    // The percent sign itself has to be encoded, %3C becoming %253C, or the name would come back
    // with '<' in it.
    QTest::newRow("deja encode") << QStringLiteral("/tmp/a%3Cb%20c%25.png");
    QTest::newRow("esperluette et entite") << QStringLiteral("/tmp/a&amp;b & c.png");
    QTest::newRow("diese") << QStringLiteral("/tmp/#1/oeuvre #2.png");
    QTest::newRow("espaces") << QStringLiteral("/tmp/mes images/  deux espaces .png");
    QTest::newRow("accents") << QStringLiteral("/tmp/été/Œuvre à l'île ñ.jpg");
    QTest::newRow("guillemets et chevrons") << QStringLiteral("/tmp/\"cité\" <b>gras</b>.png");
    QTest::newRow("point d'interrogation") << QStringLiteral("/tmp/quoi?.png");
}

void TestApercuOeuvre::chemins_particuliers()
{
    QFETCH(QString, chemin);
    const QString html = html_apercu(chemin, QSize(150, 112));
    // The document finds the file the path names, which is also the URL the
    // decoded picture is registered under, at the size given.
    const QTextImageFormat image = image_du_document(html);
    QVERIFY2(image.isValid(), qPrintable(html));
    QCOMPARE(QUrl(image.name()), QUrl::fromLocalFile(chemin));
    QCOMPARE(QUrl(image.name()).toLocalFile(), chemin);
    QCOMPARE(image.width(), 150.0);
    QCOMPARE(image.height(), 112.0);
    // Chevrons and quotes in a name must stay inside the attribute and not open a second tag.
    QCOMPARE(html.count(QStringLiteral("<img ")), 1);
}

QTEST_MAIN(TestApercuOeuvre)
#include "test_apercu_oeuvre.moc"

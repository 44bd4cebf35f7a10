/*
 * Checks how a decoration's real height gets from a text file to its size and place on the wall.
 * Tab-separated lines are parsed first on their own, then through a file looked up in a folder,
 * where anything doubtful must give no height and a reason. The rows a picture really fills are
 * measured next, and the poses on the floor and on the wall are computed from such a band, a
 * height in centimetres and the wall's scale. Most tests pair a table of rows with a slot that
 * reads it, and the last one runs over the pictures shipped with the program.
 */
#include "chemin_data_ressources.h"
#include "hauteurs_decorations.h"
#include "pose_decoration.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Sets just the scale in pixels per centimetre and the row of the floor. The other measures keep
// their defaults, so the poses tested here must depend on these two alone.
MesuresMur mesures(double echelle, int rang_sol)
{
    MesuresMur m;
    m.echelle = echelle;
    m.rang_sol = rang_sol;
    return m;
}

} // namespace

class TestHauteursDecorations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ligne_data()
    {
        QTest::addColumn<QString>("ligne");
        QTest::addColumn<bool>("lue");
        QTest::addColumn<double>("hauteur");
        QTest::addColumn<int>("haut");
        QTest::addColumn<int>("bas");

        // The fields are the file name, the height in centimetres, then the first and last rows of
        // the object.
        QTest::newRow("entière") << "personnage_entier_001.png\t178\t3\t796" << true << 178.0 << 3 << 796;
        QTest::newRow("fractionnaire") << "nature_014.png\t32.5\t0\t399" << true << 32.5 << 0 << 399;
        // Both rows are included in the object, so equal rows are valid and mean a height of one
        // row.
        QTest::newRow("une seule rangée") << "a.png\t1\t7\t7" << true << 1.0 << 7 << 7;
        QTest::newRow("borne haute") << "b_2.png\t1000\t0\t1" << true << 1000.0 << 0 << 1;

        // The zeros only fill the columns: the test returns before reading them when the line is
        // refused.
        const auto refus = [](const char *nom, const char *ligne) {
            QTest::newRow(nom) << QString::fromUtf8(ligne) << false << 0.0 << 0 << 0;
        };
        refus("vide", "");
        refus("champ manquant", "a.png\t170\t3");
        // Six fields are needed to have one too many, as a fifth one is allowed and read as the
        // hanging.
        refus("champ de trop", "a.png\t170\t3\t796\tyeux\t1");
        refus("espaces pour tabulations", "a.png 170 3 796");
        refus("espace en fin", "a.png\t170\t3\t796 ");
        refus("retour chariot", "a.png\t170\t3\t796\r");
        refus("virgule décimale", "a.png\t170,5\t3\t796");
        // 1e2 would be 100, well within the limits, so it is the notation that is refused and not
        // the value.
        refus("exposant", "a.png\t1e2\t3\t796");
        refus("signe", "a.png\t+170\t3\t796");
        refus("point seul", "a.png\t.\t3\t796");
        refus("fraction sans chiffres", "a.png\t170.\t3\t796");
        refus("hauteur nulle", "a.png\t0\t3\t796");
        // Together with the accepted rows for 1 and 1000, this one and the next fix the limits,
        // both included.
        refus("hauteur trop petite", "a.png\t0.5\t3\t796");
        refus("hauteur trop grande", "a.png\t1000.5\t3\t796");
        refus("rangée négative", "a.png\t170\t-3\t796");
        refus("rangée décimale", "a.png\t170\t3\t796.5");
        // Too large for a 32-bit int, so it must be refused and not wrapped round to some other
        // row.
        refus("rangée immense", "a.png\t170\t3\t99999999999999");
        refus("rangées à l'envers", "a.png\t170\t796\t3");
        refus("sans extension", "figure\t170\t3\t796");
        refus("autre extension", "figure.jpg\t170\t3\t796");
        refus("chemin", "../figure.png\t170\t3\t796");
        refus("majuscules", "Figure.png\t170\t3\t796");
        refus("extension seule", ".png\t170\t3\t796");
    }
    void ligne()
    {
        QFETCH(QString, ligne);
        QFETCH(bool, lue);
        const auto entree = lire_ligne_hauteur_decoration(ligne);
        QCOMPARE(entree.has_value(), lue);
        if (!entree)
            return;
        QFETCH(double, hauteur);
        QFETCH(int, haut);
        QFETCH(int, bas);
        // The first tab-separated field must come back unchanged.
        QCOMPARE(entree->fichier, ligne.section(QLatin1Char('\t'), 0, 0));
        QCOMPARE(entree->hauteur_cm, hauteur);
        QCOMPARE(entree->rang_haut, haut);
        QCOMPARE(entree->rang_bas, bas);
    }

    // The fifth field: where an object hung on the wall goes.
    void accrochage_data()
    {
        QTest::addColumn<QString>("champ"); // empty: no fifth field
        QTest::addColumn<bool>("lue");
        QTest::addColumn<int>("accrochage");
        QTest::addColumn<double>("centre");

        // The enum values travel as plain integers, which the test columns can hold without
        // registering a type.
        const int sol = int(AccrochageDecoration::au_sol);
        const int yeux = int(AccrochageDecoration::ligne_des_yeux);
        const int mur = int(AccrochageDecoration::au_mur);
        QTest::newRow("au sol") << QString() << true << sol << 0.0;
        QTest::newRow("ligne des yeux") << "yeux" << true << yeux << 0.0;
        QTest::newRow("horloge à 200 cm") << "200" << true << mur << 200.0;
        QTest::newRow("fraction") << "112.5" << true << mur << 112.5;
        // Zero is a valid height for the centre, although it is refused as the height of an
        // object.
        QTest::newRow("au ras du sol") << "0" << true << mur << 0.0;
        // An empty text already stands for no fifth field, so a lone tab marks a field that is
        // present but empty.
        QTest::newRow("vide") << "\t" << false << 0 << 0.0;
        QTest::newRow("majuscules") << "YEUX" << false << 0 << 0.0;
        QTest::newRow("négative") << "-20" << false << 0 << 0.0;
        QTest::newRow("exposant") << "2e2" << false << 0 << 0.0;
        QTest::newRow("virgule") << "112,5" << false << 0 << 0.0;
        QTest::newRow("trop haut") << "1000.5" << false << 0 << 0.0;
    }
    void accrochage()
    {
        QFETCH(QString, champ);
        QFETCH(bool, lue);
        QString ligne = QStringLiteral("cadre_001.png\t80\t0\t399");
        // The marker is itself the separator: it is added alone, so the line ends with one tab and
        // not two.
        if (champ == QLatin1String("\t"))
            ligne += champ;
        else if (!champ.isEmpty())
            ligne += QLatin1Char('\t') + champ;
        const auto entree = lire_ligne_hauteur_decoration(ligne);
        QCOMPARE(entree.has_value(), lue);
        if (!entree)
            return;
        QFETCH(int, accrochage);
        QFETCH(double, centre);
        QCOMPARE(int(entree->accrochage), accrochage);
        QCOMPARE(entree->centre_cm, centre);
    }

    void fichier_data()
    {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("avec_fichier");
        QTest::addColumn<double>("hauteur"); // 0: none

        QTest::newRow("bon fichier") << QByteArray("# image\thauteur\trangees\n"
                                                   "chaise.png\t90\t0\t239\n"
                                                   "\n"
                                                   "figure.png\t170\t20\t379\n")
                                     << true << 170.0;
        QTest::newRow("sans fin de ligne") << QByteArray("figure.png\t170\t20\t379") << true << 170.0;
        // The line with three fields is skipped before it can count as a first entry for
        // figure.png, so the good one below is not taken for a repeat.
        QTest::newRow("lignes mal formées ignorées")
            << QByteArray("chaise.png\tquatre-vingt-dix\t0\t239\nfigure.png\t170\t20\n"
                          "figure.png\t171\t20\t379\n")
            << true << 171.0;
        // The text is empty here and in the next row. The second column is what tells a missing
        // file from an empty one.
        QTest::newRow("fichier absent") << QByteArray() << false << 0.0;
        QTest::newRow("fichier vide") << QByteArray() << true << 0.0;
        QTest::newRow("image absente") << QByteArray("chaise.png\t90\t0\t239\n") << true << 0.0;
        QTest::newRow("image commentée") << QByteArray("# figure.png\t170\t20\t379\n") << true << 0.0;
        // Two valid lines disagree on the same picture, and neither the first nor the last wins:
        // no height is given.
        QTest::newRow("image répétée")
            << QByteArray("figure.png\t170\t20\t379\nfigure.png\t175\t20\t379\n") << true << 0.0;
        // The length of 25 is explicit because the zero byte would otherwise end the text: 3 odd
        // bytes and 22 for the line. The literal is cut after \x00 because the f of figure would
        // be read as another hexadecimal digit.
        QTest::newRow("octets quelconques") << QByteArray("\xff\xfe\x00"
                                                          "figure.png\t170\t20\t379\n",
                                                          25)
                                            << true << 0.0;
        // The first line is valid and the padding would pass for a comment, so the size alone must
        // cause the refusal.
        QTest::newRow("trop grand") << QByteArray("figure.png\t170\t20\t379\n") +
                                           QByteArray(int(taille_fichier_hauteurs_maximale), '#')
                                    << true << 0.0;
    }
    void fichier()
    {
        QFETCH(QByteArray, texte);
        QFETCH(bool, avec_fichier);
        QFETCH(double, hauteur);
        QTemporaryDir dossier;
        if (avec_fichier) {
            // The file lives in this block so that it is closed, and its content written out,
            // before the reading below.
            QFile f(dossier.filePath(QLatin1String(nom_fichier_hauteurs_decorations)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(texte);
        }
        QString raison;
        const auto lue = lire_hauteur_decoration(dossier.path(), QStringLiteral("figure.png"), &raison);
        QCOMPARE(lue.has_value(), hauteur > 0);
        // The reason is filled exactly when no height is found.
        QCOMPARE(raison.isEmpty(), hauteur > 0);
        if (lue)
            QCOMPARE(lue->hauteur_cm, hauteur);
    }

    void bande_visible_data()
    {
        QTest::addColumn<QRect>("opaque");
        QTest::addColumn<double>("haut");
        QTest::addColumn<double>("bas");
        // The lower bound lies just past the last row: 30 rows from row 5 end at row 34, so the
        // band goes from 5 to 35.
        QTest::newRow("marges dessus et dessous") << QRect(10, 5, 20, 30) << 5.0 << 35.0;
        QTest::newRow("toute la hauteur") << QRect(0, 0, 1, 50) << 0.0 << 50.0;
        QTest::newRow("une rangée") << QRect(39, 49, 1, 1) << 49.0 << 50.0;
        // A default QRect has its bottom above its top, so the drawing loops do not run. The -1
        // means that no band is expected.
        QTest::newRow("transparente") << QRect() << -1.0 << -1.0;
    }
    void bande_visible()
    {
        QFETCH(QRect, opaque);
        QFETCH(double, haut);
        QFETCH(double, bas);
        QImage image(40, 50, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // Nearly transparent, at the top corner: if it counted, the first row's band would start
        // at 0 instead of 5.
        image.setPixel(0, 0, qRgba(0, 0, 0, 3)); // a trace is nothing
        for (int y = opaque.top(); y <= opaque.bottom(); ++y)
            for (int x = opaque.left(); x <= opaque.right(); ++x)
                image.setPixel(x, y, qRgba(0, 0, 0, 200));
        // The leading colons are needed because the test slot of the same name hides the function.
        const auto bande = ::bande_visible(image);
        QCOMPARE(bande.has_value(), haut >= 0);
        if (bande) {
            QCOMPARE(bande->haut, haut);
            QCOMPARE(bande->bas, bas);
        }
    }

    void pose_au_mur_data()
    {
        QTest::addColumn<double>("echelle_mur");
        QTest::addColumn<int>("rang_sol");
        QTest::addColumn<double>("haut");
        QTest::addColumn<double>("bas");
        QTest::addColumn<double>("centre_cm");

        QTest::newRow("cadre sur la ligne des yeux") << 3.0 << 618 << 0.0 << 400.0 << 145.0;
        QTest::newRow("marges transparentes") << 3.0 << 618 << 20.0 << 380.0 << 145.0;
        QTest::newRow("horloge, mur à 2 px/cm") << 2.0 << 600 << 50.0 << 350.0 << 200.0;
    }
    void pose_au_mur()
    {
        QFETCH(double, echelle_mur);
        QFETCH(int, rang_sol);
        QFETCH(double, haut);
        QFETCH(double, bas);
        QFETCH(double, centre_cm);
        const QSizeF taille(300, 400);
        // First row: 80 cm at 3 px per cm is 240 px over 400 rows, a scale of 0.6. The centre
        // falls on row 618 - 145 * 3 = 183, so the picture's top is at 183 - 120 = 63.
        const PoseItem pose = pose_decoration_au_mur(mesures(echelle_mur, rang_sol), taille,
                                                     BandeObjet{haut, bas}, 80.0, 1000, centre_cm);
        // 80 cm tall whatever the margins, the object's middle row at the height asked.
        QVERIFY(qAbs((bas - haut) * pose.echelle - 80 * echelle_mur) < 1e-9);
        const double milieu = pose.position.y() + (haut + bas) / 2 * pose.echelle;
        QVERIFY2(qAbs(milieu - (rang_sol - centre_cm * echelle_mur)) < 1e-6,
                 qPrintable(QString::number(milieu)));
        // 1000 is the column of the picture's centre, not of its left edge.
        QVERIFY(qAbs(pose.position.x() + taille.width() * pose.echelle / 2 - 1000) < 1e-9);
    }

    void pose_au_sol_data()
    {
        QTest::addColumn<double>("echelle_mur");
        QTest::addColumn<int>("rang_sol");
        QTest::addColumn<QSizeF>("taille");
        QTest::addColumn<double>("haut");
        QTest::addColumn<double>("bas");
        QTest::addColumn<double>("hauteur_cm"); // 0: unknown
        QTest::addColumn<double>("echelle");
        QTest::addColumn<QPointF>("position");

        // 170 cm at 3 px per cm is 510 px over 400 rows, so 1.275. The top is at 618 - 510 = 108,
        // and half the width, 127.5, is taken from the centre column.
        QTest::newRow("figure de 170 cm, mur par défaut")
            << 3.0 << 618 << QSizeF(200, 400) << 0.0 << 400.0 << 170.0 << 1.275 << QPointF(1000 - 127.5, 108);
        // Only the 360 visible rows make up the 170 cm, and it is row 380, not the picture's
        // bottom edge, that rests on the floor.
        QTest::newRow("marges transparentes") << 3.0 << 618 << QSizeF(200, 400) << 20.0 << 380.0 << 170.0
                                              << 510.0 / 360 << QPointF(1000 - 141.6667, 618 - 538.3333);
        QTest::newRow("mur à 2 px/cm")
            << 2.0 << 600 << QSizeF(400, 300) << 0.0 << 240.0 << 90.0 << 0.75 << QPointF(850, 420);
        // Without a height the picture keeps its own size, yet its visible bottom still stands on
        // the floor: 618 - 390 = 228.
        QTest::newRow("hauteur inconnue")
            << 3.0 << 618 << QSizeF(200, 400) << 100.0 << 390.0 << 0.0 << 1.0 << QPointF(900, 228);
    }
    void pose_au_sol()
    {
        QFETCH(double, echelle_mur);
        QFETCH(int, rang_sol);
        QFETCH(QSizeF, taille);
        QFETCH(double, haut);
        QFETCH(double, bas);
        QFETCH(double, hauteur_cm);
        QFETCH(double, echelle);
        QFETCH(QPointF, position);
        const PoseItem pose =
            pose_decoration_au_sol(mesures(echelle_mur, rang_sol), taille, BandeObjet{haut, bas},
                                   hauteur_cm > 0 ? std::optional<double>(hauteur_cm) : std::nullopt, 1000);
        QVERIFY2(qAbs(pose.echelle - echelle) < 1e-9, qPrintable(QString::number(pose.echelle)));
        // The tolerance is wider than for the scale because some expected positions are written
        // with four decimals.
        QVERIFY2(qAbs(pose.position.x() - position.x()) < 1e-3 &&
                     qAbs(pose.position.y() - position.y()) < 1e-3,
                 qPrintable(QStringLiteral("%1, %2").arg(pose.position.x()).arg(pose.position.y())));
        QCOMPARE(pose.rotation, 0.0);
    }

    // The file the generator wrote beside the decorations it drew.
    void decorations_integrees_mesurees()
    {
        const QString dossier = chemin_ressources(QStringLiteral("ressources_tolvani"));
        const QStringList images =
            QDir(dossier).entryList({QStringLiteral("personnage_*.png"), QStringLiteral("cadre_*.png"),
                                     QStringLiteral("mobilier_*.png"), QStringLiteral("accessoire_*.png"),
                                     QStringLiteral("nature_*.png")},
                                    QDir::Files);
        // Without this check an empty or misplaced folder would let the loop pass without testing
        // anything.
        QVERIFY(images.size() > 100);
        for (const QString &image : images) {
            QString raison;
            const auto h = lire_hauteur_decoration(dossier, image, &raison);
            QVERIFY2(h, qPrintable(image + QStringLiteral(" : ") + raison));
            const QSize taille = QImageReader(QDir(dossier).filePath(image)).size();
            // rang_bas is the last row of the object, itself included, so it must be strictly
            // below the picture's height.
            QVERIFY2(h->rang_bas < taille.height(), qPrintable(image));
            // The object is most of its picture: only margins and a floor shadow lie outside.
            QVERIFY2(h->rang_bas - h->rang_haut + 1 > taille.height() / 2, qPrintable(image));
        }
    }
};

// No graphical application is started: QImage and QImageReader work without one.
QTEST_GUILESS_MAIN(TestHauteursDecorations)
#include "test_hauteurs_decorations.moc"

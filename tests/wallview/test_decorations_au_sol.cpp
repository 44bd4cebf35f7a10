// A decoration comes at its real height on the wall shown, standing on the
// wall's floor line, in the middle of what the view shows of the wall.

#include "capter_commandes_tolvani.h"
#include "etat_mur.h"
#include "exposition.h"
#include "fixtures_mur.h"
#include "hauteurs_decorations.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "pose_element.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A transparent picture with an opaque object in objet and, below it, a faint
// contact shadow of ombre rows, as the resource generator draws them.
void ecrire_decoration(const QSize &taille, const QRect &objet, int ombre = 0)
{
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    // Source mode writes the colours as they are instead of blending them, so the shadow keeps its
    // alpha of 60 and the object stays fully opaque.
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    // QRect::bottom() is the last row inside the rectangle, so the shadow starts one below it.
    // With ombre at 0 the rectangle is empty and nothing is drawn.
    peintre.fillRect(QRect(objet.left() - 10, objet.bottom() + 1, objet.width() + 20, ombre),
                     QColor(0, 0, 0, 60));
    peintre.fillRect(objet, QColor(70, 40, 20));
    peintre.end();
    QVERIFY(image.save(chemin_donnees(fichier_travail::image_ajout_perso)));
}

// The rows of the item's picture that are more than half opaque: the object, not its shadow.
std::pair<int, int> rangs_opaques(const QImage &image)
{
    // With no opaque row at all the result is {-1, 0}.
    int haut = -1, bas = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 127) {
                if (haut < 0)
                    haut = y;
                bas = y;
                // One opaque pixel is enough to count the row.
                break;
            }
    // The second value is one past the last opaque row, so the difference is a height: rows 20 to
    // 379 give {20, 380}, that is 360.
    return {haut, bas + 1};
}

} // namespace

// Sets up a small installation of its own, with two walls and a file of decoration heights, then
// adds decorations as the view does and checks where they land. Each placement is measured on the
// opaque rows of the displayed picture, in scene pixels, and the floor placements again in the
// model, in centimetres. Both must agree with the wall's scale and floor row.
class TestDecorationsAuSol final : public QObject
{
    Q_OBJECT

    QTemporaryDir base;
    // The history is built on this view and has to be destroyed before it.
    std::unique_ptr<MonGraphiqueVueMur> vue;
    std::unique_ptr<HistoriqueMur> historique;

    QString ressources() const { return base.filePath(QStringLiteral("ressources_tolvani")); }
    void ecrire_hauteurs(const QByteArray &texte)
    {
        // Truncating replaces the former text, and the file is flushed when it goes out of scope,
        // so a reader after this call finds it whole.
        QFile fichier(QDir(ressources()).filePath(QLatin1String(nom_fichier_hauteurs_decorations)));
        QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
        fichier.write(texte);
    }
    void montrer_mur(const QString &mur)
    {
        // The choice is stored first because afficher_mur takes no wall; the check that follows
        // confirms that the stored choice is the one displayed.
        ecrire_donnee(cle::choix_du_mur, mur);
        vue->afficher_mur();
        QCOMPARE(vue->mur_affiche_actuel(), mur);
    }
    MonGraphiquePixmapItemOeuvre *ajouter(const QString &ressource)
    {
        vue->definir_ressource_decoration(ressource);
        const int avant = vue->scene()->items().size();
        vue->fonction_ajout_image_alpha_map();
        // Counting items tells a failed addition from a successful one; dernier_item() alone could
        // hand back an item from before.
        return vue->scene()->items().size() > avant ? vue->dernier_item() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_decorations_au_sol"));
        // Two walls of their own: the default scale, and a larger wall seen from further.
        QVERIFY(QDir().mkpath(ressources()));
        for (const char *mur : {"mur_001.png", "mur_002.png"}) {
            QImage image(2520, 720, QImage::Format_RGB32);
            image.fill(QColor(230, 230, 225));
            QVERIFY(image.save(QDir(ressources()).filePath(QLatin1String(mur))));
        }
        QFile mesures(QDir(ressources()).filePath(QLatin1String(nom_fichier_mesures_murs)));
        QVERIFY(mesures.open(QIODevice::WriteOnly));
        // Pixels per centimetre, then the floor row: 3 and 618, 2 and 600. The rows of
        // pose_a_l_ajout_data repeat these numbers and must follow them.
        mesures.write("mur_001\t3\t618\nmur_002\t2\t600\n");
        mesures.close();
        definir_base_installee(base.path(), QString());
    }
    // Undoes the redirection before the temporary directory is deleted with the test object.
    void cleanupTestCase() { definir_base_installee(QString(), QString()); }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran(QStringLiteral("1920x1080"), QStringLiteral("1920x1040"));
        // The columns are the object's height in centimetres, its first and last rows in the
        // picture and, for something that hangs, either the eye line or the height of its middle.
        // Both rows are included: 20 to 379 is 360 rows.
        ecrire_hauteurs("# image\thauteur\trangees\n"
                        "figure.png\t170\t20\t379\n"
                        "chaise.png\t90\t0\t239\n"
                        "plante.png\t120.5\t100\t699\n"
                        "trop_basse.png\t170\t20\t400\n"
                        "cadre.png\t80\t0\t399\tyeux\n"
                        "horloge.png\t35\t50\t349\t200\n");
        vue = std::make_unique<MonGraphiqueVueMur>();
        montrer_mur(QStringLiteral("mur_001"));
        historique = std::make_unique<HistoriqueMur>(vue.get());
    }
    void cleanup()
    {
        historique.reset();
        vue.reset();
    }

    void pose_a_l_ajout_data()
    {
        QTest::addColumn<QString>("mur");
        QTest::addColumn<int>("rang_sol");
        QTest::addColumn<double>("echelle_mur");
        QTest::addColumn<QString>("ressource");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<QRect>("objet");
        QTest::addColumn<int>("ombre");
        // The object's height on the wall in pixels; 0 for the picture's own size.
        QTest::addColumn<double>("hauteur_px");

        // Rows 20 to 379, the same as given for figure.png in the heights file.
        const QRect figure(40, 20, 120, 360);
        // 170 cm at 3 pixels each is 510; the next row has the same figure at 2 pixels each, so
        // 340.
        QTest::newRow("figure de 170 cm, mur par défaut")
            << "mur_001" << 618 << 3.0 << "figure.png" << QSize(200, 400) << figure << 0 << 510.0;
        QTest::newRow("figure de 170 cm, mur à 2 px/cm")
            << "mur_002" << 600 << 2.0 << "figure.png" << QSize(200, 400) << figure << 0 << 340.0;
        // The object ends at row 239 with 40 rows of shadow under it. The object has to meet the
        // floor, not the end of the shadow.
        QTest::newRow("chaise debout sur son ombre")
            << "mur_001" << 618 << 3.0 << "chaise.png" << QSize(400, 300) << QRect(50, 0, 300, 240) << 40
            << 270.0;
        // The rows in the file refer to the 800-pixel picture, which is displayed at 400: rows 100
        // to 699 become 300 rows, to be drawn 120.5 * 2 = 241 pixels high.
        QTest::newRow("rangées d'une image plus grande que l'affichée")
            << "mur_002" << 600 << 2.0 << "plante.png" << QSize(800, 800) << QRect(200, 100, 400, 600) << 0
            << 241.0;
        // The picture's own size: its longer side 400, standing on its lowest visible row.
        QTest::newRow("ressource absente du fichier") << "mur_001" << 618 << 3.0 << "inconnue.png"
                                                      << QSize(100, 200) << QRect(10, 0, 80, 150) << 0 << 0.0;
        QTest::newRow("image de l'utilisateur")
            << "mur_002" << 600 << 2.0 << QString() << QSize(300, 150) << QRect(0, 10, 300, 100) << 0 << 0.0;
        // The heights file puts the last row at 400, but a picture 400 rows high ends at 399. The
        // entry is then ignored and the picture keeps its own size.
        QTest::newRow("rangées hors de l'image")
            << "mur_001" << 618 << 3.0 << "trop_basse.png" << QSize(200, 400) << figure << 0 << 0.0;
    }
    void pose_a_l_ajout()
    {
        QFETCH(QString, mur);
        QFETCH(int, rang_sol);
        QFETCH(double, echelle_mur);
        QFETCH(QString, ressource);
        QFETCH(QSize, taille);
        QFETCH(QRect, objet);
        QFETCH(int, ombre);
        QFETCH(double, hauteur_px);
        montrer_mur(mur);
        ecrire_decoration(taille, objet, ombre);
        // Kept so that only the text added by this placement is compared further down.
        const QString avant = CapterCommandesTolVani::contenu();
        MonGraphiquePixmapItemOeuvre *d = ajouter(ressource);
        QVERIFY(d);
        // The picture is fitted into 400 x 400 and enlarged if need be: 300 x 150 is displayed as
        // 400 x 200.
        const QSize affichee = taille.scaled(400, 400, Qt::KeepAspectRatio);
        QCOMPARE(d->pixmap().size(), affichee);
        if (hauteur_px == 0) {
            QCOMPARE(d->scale(), 1.0);
            // The object is resized along with its picture: 150 rows of a picture 200 high,
            // displayed at 400, make 300 pixels.
            hauteur_px = objet.height() * qreal(affichee.height()) / taille.height();
        }

        // In the view: the object's height, its bottom on the floor row.
        const auto [haut, bas] = rangs_opaques(d->pixmap().toImage());
        const qreal haut_scene = d->mapToScene(QPointF(0, haut)).y();
        const qreal bas_scene = d->mapToScene(QPointF(0, bas)).y();
        QVERIFY2(qAbs(bas_scene - haut_scene - hauteur_px) <= 1,
                 qPrintable(QString::number(bas_scene - haut_scene)));
        QVERIFY2(qAbs(bas_scene - rang_sol) <= 1, qPrintable(QString::number(bas_scene)));
        QCOMPARE(CapterCommandesTolVani::contenu().mid(avant.size()),
                 QStringLiteral("(* Traitement) L'image en alpha map est à l'origine placée aux coordonnées "
                                "%1 (en x), %2 (en y), dans la vue\n")
                     .arg(qRound(d->pos().x()))
                     .arg(qRound(d->pos().y())));

        // In the model, in centimetres: the object's height, its bottom on the floor.
        QCOMPARE(historique->pile()->count(), 1);
        const MurExposition &m = vue->exposition().mur_courant();
        QCOMPARE(m.identifiant, mur);
        QCOMPARE(m.elements.size(), 1);
        const PoseElement &pose = m.elements.first().pose;
        QCOMPARE(pose.echelle, d->scale());
        // The item's scale is in scene pixels per picture pixel, and dividing by pixels per
        // centimetre gives centimetres. For the figure on mur_001, 510 / 360 / 3 is about 0.472.
        const qreal cm_par_pixel = pose.echelle / echelle_mur;
        // The model's y goes up from the floor and the pose holds the picture's centre. For that
        // figure the object ends 380 - 200 = 180 rows below the centre, or 85 cm, so a centre at
        // 85 cm puts it at zero.
        const qreal bas_cm = pose.centre.y() - (bas - affichee.height() / 2.0) * cm_par_pixel;
        QVERIFY2(qAbs(bas_cm) <= 0.5, qPrintable(QString::number(bas_cm)));
        QVERIFY(qAbs((bas - haut) * cm_par_pixel - hauteur_px / echelle_mur) <= 0.5);
    }

    // An empty frame or a clock is hung, not stood on the floor: its middle
    // at the eye line (as set at that moment) or at its own height.
    void accrochee_au_mur_data()
    {
        QTest::addColumn<QString>("ressource");
        QTest::addColumn<QRect>("objet");
        QTest::addColumn<int>("ligne_des_yeux"); // 0: the setting left alone
        QTest::addColumn<double>("hauteur_cm");
        QTest::addColumn<double>("centre_cm");

        // The frame's middle belongs at row 618 - 145 * 3 = 183, and its height is 80 * 3 = 240
        // pixels.
        QTest::newRow("cadre, ligne des yeux par défaut")
            << "cadre.png" << QRect(0, 0, 300, 400) << 0 << 80.0 << 145.0;
        QTest::newRow("cadre, ligne des yeux réglée")
            << "cadre.png" << QRect(0, 0, 300, 400) << 155 << 80.0 << 155.0;
        QTest::newRow("horloge à 200 cm") << "horloge.png" << QRect(0, 50, 300, 300) << 0 << 35.0 << 200.0;
    }
    void accrochee_au_mur()
    {
        QFETCH(QString, ressource);
        QFETCH(QRect, objet);
        QFETCH(int, ligne_des_yeux);
        QFETCH(double, hauteur_cm);
        QFETCH(double, centre_cm);
        // Written after the view was created, so it takes effect only if the setting is read when
        // the decoration is added.
        if (ligne_des_yeux)
            ecrire_donnee(cle::hauteur_ligne_des_yeux, QString::number(ligne_des_yeux));
        ecrire_decoration({300, 400}, objet);
        MonGraphiquePixmapItemOeuvre *d = ajouter(ressource);
        QVERIFY(d);
        const auto [haut, bas] = rangs_opaques(d->pixmap().toImage());
        const qreal haut_scene = d->mapToScene(QPointF(0, haut)).y();
        const qreal bas_scene = d->mapToScene(QPointF(0, bas)).y();
        // Default wall: 3 px/cm, floor row 618.
        QVERIFY2(qAbs(bas_scene - haut_scene - hauteur_cm * 3) <= 1,
                 qPrintable(QString::number(bas_scene - haut_scene)));
        // The middle of the object is checked and not that of the picture, since these are the
        // rows whose height is given.
        const qreal milieu = (haut_scene + bas_scene) / 2;
        QVERIFY2(qAbs(milieu - (618 - centre_cm * 3)) <= 1, qPrintable(QString::number(milieu)));
        QCOMPARE(historique->pile()->count(), 1);
    }

    void centree_sur_la_partie_vue_du_mur()
    {
        ecrire_decoration({200, 400}, QRect(40, 20, 120, 360));
        vue->show();
        // The viewport has its real size only once the window is on screen, and the visible part
        // is computed from it.
        QVERIFY(QTest::qWaitForWindowExposed(vue.get()));
        // Zoomed in on the left of the wall.
        vue->setTransform(QTransform::fromScale(2, 2));
        vue->centerOn(500, 400);
        // The view can show more than the wall, so the visible rectangle is cut to the wall before
        // its centre is taken.
        const QRectF vu =
            vue->mapToScene(vue->viewport()->rect()).boundingRect().intersected(QRectF(0, 0, 2520, 720));
        // Makes sure the visible centre is well away from the wall's own centre at x = 1260, or
        // centring on the whole wall would pass as well.
        QVERIFY2(vu.width() < 2000 && qAbs(vu.center().x() - 1260) > 200,
                 qPrintable(QStringLiteral("%1 %2").arg(vu.left()).arg(vu.right())));
        MonGraphiquePixmapItemOeuvre *d = ajouter(QStringLiteral("figure.png"));
        QVERIFY(d);
        QVERIFY(qAbs(d->sceneBoundingRect().center().x() - vu.center().x()) <= 1);
    }

    void annulee_puis_retablie()
    {
        ecrire_decoration({200, 400}, QRect(40, 20, 120, 360));
        MonGraphiquePixmapItemOeuvre *d = ajouter(QStringLiteral("figure.png"));
        QVERIFY(d);
        // Identity, position and scale are copied now, because the item may not outlive the undo.
        const QString identite = vue->identite_item(d);
        const QPointF position = d->pos();
        const qreal echelle = d->scale();
        QVERIFY(echelle > 1.3 && echelle < 1.5); // 510 of 360 rows
        QCOMPARE(historique->pile()->count(), 1);
        const int items = vue->scene()->items().size();

        historique->action_annuler()->trigger();
        QCOMPARE(vue->scene()->items().size(), items - 1);
        QVERIFY(vue->exposition().mur_courant().elements.isEmpty());

        historique->action_retablir()->trigger();
        QCOMPARE(vue->scene()->items().size(), items);
        // The item that comes back is recognised by its identity, which the redo has to preserve.
        QGraphicsItem *revenu = nullptr;
        for (QGraphicsItem *item : vue->scene()->items())
            if (item->data(role_identite_item).toString() == identite)
                revenu = item;
        QVERIFY(revenu);
        QVERIFY(qAbs(revenu->pos().x() - position.x()) < 0.01 &&
                qAbs(revenu->pos().y() - position.y()) < 0.01);
        QVERIFY(qAbs(revenu->scale() - echelle) < 1e-9);
    }
};

QTEST_MAIN(TestDecorationsAuSol)
#include "test_decorations_au_sol.moc"

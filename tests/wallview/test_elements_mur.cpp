// Panels, texts and decorations on the wall view: what they read, how they
// look, and that every item operation and the capture take them in.

#include "capter_commandes_tolvani.h"
#include "elements_mur.h"
#include "fixtures_mur.h"
#include "geometrie_mur.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mesures_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "types_panneaux.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>
#include <vips/vips8>

namespace {

// Centimetres within a hundredth: pixels and back.
bool proches(const QPointF &p, const QPointF &q)
{
    // The two axes are compared separately, so points off by 0.009 on both still match, while 0.02
    // on one axis alone does not.
    return qAbs(p.x() - q.x()) < 0.01 && qAbs(p.y() - q.y()) < 0.01;
}

// Returns what the journal gained since avant was taken. Only the length of avant counts, so it
// must be an earlier contenu() of the same journal, and the journal must only grow in between.
// With 120 characters before and 180 after, the last 60 come back.
QString nouvelles_entrees(const QString &avant)
{
    return CapterCommandesTolVani::contenu().mid(avant.size());
}

// What the phase 3 page writes when it is built.
void ecrire_depart_phase_3()
{
    // The panel colour is not among these settings, so a test that does not write it gets the
    // default colour.
    for (const ReglageEntier &r :
         {reglage::largeur_contour_panneau, reglage::arrondi_panneau, reglage::ombrage_panneau_ou_texte,
          reglage::largeur_redim_libre_panneau, reglage::hauteur_redim_libre_panneau})
        r.ecrire_depart();
    // The label is written, not the index. Tests that need another type write over this key before
    // they add a panel.
    ecrire_donnee(cle::choix_type_de_panneau_cartel, QString::fromUtf8(types_panneaux[0].libelle));
}

// A failed QVERIFY returns from this helper only: the test is marked as failed, but its remaining
// lines still run.
void effacer(const char *cle)
{
    QVERIFY(supprimer_donnee(QLatin1String(cle)));
}

// The picture that fonction_ajout_image_alpha_map() puts up. init() writes a figure here, and
// ombre_de_la_silhouette() replaces it before adding its decoration.
QString travail_decoration()
{
    return chemin_donnees(fichier_travail::image_ajout_perso);
}

} // namespace

// Drives a real wall view through its data folder: a test writes settings as files, calls the
// view's functions, then checks the items that appear in the scene, the journal and the captured
// picture. init() rebuilds the folder and the view before each test function and each data row, so
// settings do not pass from one to the next. The helpers panneau(), texte() and decoration() add
// one item and return it; element() picks one of them by name, so that shadows and item operations
// go through the same checks for the three kinds.
class TestElementsMur final : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonGraphiqueVueMur> vue;
    QTemporaryDir images;

    // Returns the topmost item of type T, or null if the scene has none. qgraphicsitem_cast goes
    // by the item's type(), so other kinds of item are passed over. An older item with a higher z
    // value would be found before a new one, so call this right after adding, before anything is
    // raised.
    template <typename T> T *dernier()
    {
        // The scene lists the item added last first among items of equal stacking.
        for (QGraphicsItem *item : vue->scene()->items(Qt::DescendingOrder))
            if (auto *trouve = qgraphicsitem_cast<T *>(item))
                return trouve;
        return nullptr;
    }
    // Settings have to be on disk before this call: the view is already built by then, and the
    // tests count on the new panel showing what they have just written.
    QGraphicsPathItem *panneau()
    {
        vue->fonction_panneau();
        return dernier<QGraphicsPathItem>();
    }
    QGraphicsTextItem *texte()
    {
        vue->fonction_texte();
        return dernier<QGraphicsTextItem>();
    }
    // Returns null when no item was added, as happens when the picture file is missing. Without
    // the count before and after, dernier_item() could hand back an earlier item and hide the
    // failure.
    MonGraphiquePixmapItemOeuvre *decoration()
    {
        const int avant = vue->scene()->items().size();
        vue->fonction_ajout_image_alpha_map();
        return vue->scene()->items().size() > avant ? vue->dernier_item() : nullptr;
    }
    // A name other than "panneau" or "texte" gives a decoration, so a misspelt kind in a data row
    // would go unnoticed here.
    QGraphicsItem *element(const QString &genre)
    {
        if (genre == QLatin1String("panneau"))
            return panneau();
        if (genre == QLatin1String("texte"))
            return texte();
        return decoration();
    }

private Q_SLOTS:
    // Runs once, before the first test. If it fails, Qt Test runs none of the test functions.
    void initTestCase() { QVERIFY(initialiser_vips("test_elements_mur")); }

    // Runs before each test function and again before each data row. The order matters: folder,
    // screen keys, wall and settings have to be there before the view is built and told to show
    // the wall.
    void init()
    {
        // Start from nothing, so that a key written by the previous test, such as a panel colour,
        // cannot change the defaults expected by the next one.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        // Phase 2 writes the shadow settings, phase 4 the decoration flag.
        ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, "20");
        // With the blur of 20 above, these offsets are the values that ombres() expects to find on
        // the effect.
        ecrire_donnee(cle::decalage_horizontal_ombre_oeuvre, "3");
        ecrire_donnee(cle::decalage_vertical_ombre_oeuvre, "3");
        reglage::ombrage_image_alpha_map.ecrire_depart();
        ecrire_depart_phase_3();
        // A figure 100 wide and 200 high whose top 50 rows are transparent. Enlarged twice it
        // becomes 200 x 400 with 100 transparent rows, the numbers used by decoration_ajoutee()
        // and dans_la_capture().
        ecrire_figure_detouree(travail_decoration(), QSize(100, 200), QColor(200, 30, 120),
                               QRect(0, 0, 100, 50));
        vue = std::make_unique<MonGraphiqueVueMur>();
        vue->afficher_mur();
    }

    // Runs after failed tests too, so no view from an earlier test is alive when init() clears the
    // data folder.
    void cleanup() { vue.reset(); }

    // Everything here comes from the starting values, with no colour key on disk.
    void panneau_par_defaut()
    {
        const QString avant = CapterCommandesTolVani::contenu();
        QGraphicsPathItem *p = panneau();
        QVERIFY(p);
        const QColor attendue(120, 136, 145, 160);
        QCOMPARE(p->brush().color(), attendue);
        QCOMPARE(p->pen().color(), attendue);
        QCOMPARE(p->pen().widthF(), 5.0);
        QCOMPARE(p->pen().style(), Qt::SolidLine);
        QCOMPARE(p->pen().capStyle(), Qt::SquareCap);
        QCOMPARE(p->pen().joinStyle(), Qt::BevelJoin);
        // On an empty wall, the first free place from the left at label height.
        const GeometrieMur geometrie(vue->mesures_affichees());
        // The expected centre is 10 cm from the left plus half the panel's width, at a height of
        // 120 cm. The point compared is pos() + (200, 200), half of 400 counted from the item's
        // origin. The drawn rectangle starts 10 pixels further in, so its own middle lies at (210,
        // 210).
        const double cote_cm = geometrie.longueur_en_centimetres(400);
        QVERIFY(
            proches(geometrie.en_centimetres(p->pos() + QPointF(200, 200)), QPointF(10 + cote_cm / 2, 120)));
        QCOMPARE(p->path().boundingRect(), QRectF(10, 10, 400, 400));
        // The path keeps a margin of 10 pixels from the item's origin, so an item placed at (1000,
        // 300) shows its rectangle from (1010, 310). dans_la_capture() counts on this.
        QCOMPARE(p->mapToScene(p->path().boundingRect().topLeft()), p->pos() + QPointF(10, 10));
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{p});
        // Rounded by 15: the very corner lies outside, a point 15 in lies inside.
        QVERIFY(!p->path().contains(QPointF(11, 11)));
        // With the corner at (10, 10) and a radius of 15, the arc is centred on (25, 25). The
        // point (11, 11) is about 19.8 away, beyond the arc, and (15, 15) about 14.1, within it.
        QVERIFY(p->path().contains(QPointF(15, 15)));
        QVERIFY(p->flags() & QGraphicsItem::ItemIsMovable);
        QVERIFY(p->flags() & QGraphicsItem::ItemIsSelectable);
        QVERIFY(!p->graphicsEffect());
        // Nothing journaled but its selection, nothing registered.
        QCOMPARE(nouvelles_entrees(avant),
                 "(* Traitement) Item image sélectionné dans la vue : " + vue->identite_item(p) + "\n");
        QVERIFY(vue->registre().isEmpty());
    }

    void couleur_appliquee()
    {
        // Four fields: red, green, blue and opacity. The same colour goes to the fill and the
        // outline, while the outline keeps its width.
        ecrire_donnee(cle::couleur_panneau_cartel, "111/139/238/74");
        QGraphicsPathItem *p = panneau();
        QCOMPARE(p->brush().color(), QColor(111, 139, 238, 74));
        QCOMPARE(p->pen().color(), QColor(111, 139, 238, 74));
        QCOMPARE(p->pen().widthF(), 5.0);
    }

    // Ties the order of types_panneaux to shapes and sizes. Moving an entry in that table breaks
    // these rows.
    void types_et_tailles_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<bool>("arrondi");
        const QSize tailles[] = {{400, 400}, {400, 260}, {260, 400}, {400, 90}};
        // The first eight types are four sizes, rounded first and then square. Type 6, for
        // example, has size 6 % 4 = 2, which is 260 x 400, and square corners since 6 is not below
        // 4.
        for (int i = 0; i < 8; ++i)
            QTest::newRow(types_panneaux[i].libelle) << i << tailles[i % 4] << (i < 4);
        // The last two types have no size of their own: 700 x 300 is what the test writes in the
        // two free size settings.
        QTest::newRow("libre arrondi") << 8 << QSize(700, 300) << true;
        QTest::newRow("libre carré") << 9 << QSize(700, 300) << false;
    }
    void types_et_tailles()
    {
        QFETCH(int, type);
        QFETCH(QSize, taille);
        QFETCH(bool, arrondi);
        ecrire_donnee(cle::choix_type_de_panneau_cartel, QString::fromUtf8(types_panneaux[type].libelle));
        // Written for the fixed types as well, which shows that they ignore the free size.
        reglage::largeur_redim_libre_panneau.ecrire(700);
        reglage::hauteur_redim_libre_panneau.ecrire(300);
        QGraphicsPathItem *p = panneau();
        QCOMPARE(p->path().boundingRect(), QRectF(QPointF(10, 10), QSizeF(taille)));
        // One pixel in from the corner is enough to tell the shapes apart: a rounded corner leaves
        // that point out, a square one takes it in.
        QCOMPARE(p->path().contains(QPointF(11, 11)), !arrondi);
    }

    void libre_carre_1000_sur_120()
    {
        // An unknown label would fall back to the 400 x 400 panel, so the size checked below also
        // proves that this spelling is recognised.
        ecrire_donnee(cle::choix_type_de_panneau_cartel, "Panneau coins carrés avec redimensionnement libre");
        reglage::largeur_redim_libre_panneau.ecrire(1000);
        // The outline is 5 wide and centred on the edge, so it reaches 2.5 beyond it: the left
        // side is at 10 - 2.5 = 7.5, the width is 1000 + 5 and the height 120 + 5.
        reglage::hauteur_redim_libre_panneau.ecrire(120);
        QGraphicsPathItem *p = panneau();
        // 10 to 1010 by 10 to 130 from the item's origin, and half the outline width on every side.
        QCOMPARE(p->sceneBoundingRect(), QRectF(p->pos() + QPointF(7.5, 7.5), QSizeF(1005, 125)));
    }

    // One setting is spoiled per row. Colour, outline, rounding and shading stand or fall together
    // as far as the colour goes: if one of them cannot be read, the panel gets the default colour.
    // The type is apart: when it is missing or unknown, the applied colour stays and the 400 x 400
    // size is used.
    void lectures_manquees_data()
    {
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur"); // null: no file at all
        QTest::addColumn<QColor>("couleur");
        QTest::addColumn<int>("contour");
        QTest::addColumn<int>("arrondi");
        QTest::addColumn<QSize>("taille");
        const QColor defaut(120, 136, 145, 160);
        const QColor appliquee(1, 2, 3, 200);
        // A null key means that nothing is spoiled, so this row shows what the others are compared
        // with.
        QTest::newRow("tout lu") << QString() << QString() << appliquee << 5 << 15 << QSize(400, 400);
        // 300 is above 255. The whole colour is refused, rather than the one component being
        // brought back to 255.
        QTest::newRow("couleur hors bornes")
            << cle::couleur_panneau_cartel << "1/2/300/200" << defaut << 5 << 15 << QSize(400, 400);
        QTest::newRow("couleur illisible")
            << cle::couleur_panneau_cartel << "bleu" << defaut << 5 << 15 << QSize(400, 400);
        QTest::newRow("contour absent")
            << cle::largeur_contour_panneau_cartel << QString() << defaut << 5 << 15 << QSize(400, 400);
        // The rounding falls back to 20, not to the 15 written by init(), so this row tells a
        // value that was read from one that was replaced.
        QTest::newRow("arrondi absent")
            << cle::arrondi_panneau_cartel << QString() << defaut << 5 << 20 << QSize(400, 400);
        // Shading is a number on disk, so a word counts as unreadable. It switches the shadow off
        // and also costs the panel its applied colour.
        QTest::newRow("ombrage illisible")
            << cle::ombrage_panneau_ou_texte << "oui" << defaut << 5 << 15 << QSize(400, 400);
        QTest::newRow("type absent") << cle::choix_type_de_panneau_cartel << QString() << appliquee << 5 << 15
                                     << QSize(400, 400);
        QTest::newRow("type inconnu")
            << cle::choix_type_de_panneau_cartel << "Panneau rond" << appliquee << 5 << 15 << QSize(400, 400);
    }
    void lectures_manquees()
    {
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QColor, couleur);
        QFETCH(int, contour);
        QFETCH(int, arrondi);
        QFETCH(QSize, taille);
        // Written before the fault, so that the colour shows whether the reading fell back. The
        // local variable cle does not hide the namespace: a name in front of :: is looked up among
        // namespaces and types only.
        ecrire_donnee(cle::couleur_panneau_cartel, "1/2/3/200");
        if (!cle.isEmpty()) {
            // Null and empty differ here: a null value removes the file, while an empty one would
            // be written as it is.
            if (valeur.isNull())
                QVERIFY(supprimer_donnee(cle));
            else
                ecrire_donnee(cle, valeur);
        }
        // Reads the settings directly, without a panel or the view, so a failure here points at
        // the reading and not at the drawing.
        const ReglagesPanneau r = lire_reglages_panneau();
        QCOMPARE(r.couleur, couleur);
        QCOMPARE(r.contour, contour);
        QCOMPARE(r.arrondi, arrondi);
        QCOMPARE(r.type->taille, taille);
        // Holds in all the rows: init() leaves shading off, and the unreadable value counts as off
        // too.
        QVERIFY(!r.ombre);
    }

    void dossier_de_donnees_vide()
    {
        // Emptied while the program runs: every read fails, nothing breaks.
        fixtures_vider();
        // The wall was shown before the folder was emptied, and a panel can still be placed on it.
        QGraphicsPathItem *p = panneau();
        QVERIFY(p);
        QCOMPARE(p->path().boundingRect(), QRectF(10, 10, 400, 400));
        QCOMPARE(p->pen().widthF(), 5.0);
        QCOMPARE(p->brush().color(), QColor(120, 136, 145, 160));
        QGraphicsTextItem *t = texte();
        QVERIFY(t);
        QCOMPARE(t->toPlainText(), QStringLiteral("Vous devez écrire un texte dans la zone de texte !!!"));
        // Taken after the panel and the text, so the entries checked below come from the
        // decoration alone.
        const QString avant = CapterCommandesTolVani::contenu();
        // Here decoration() has to compare item counts: the panel and the text are already in the
        // scene, but no new item may appear.
        QVERIFY(!decoration());
        QVERIFY(nouvelles_entrees(avant).startsWith("(* Info) "));
        QVERIFY(nouvelles_entrees(avant).contains(fichier_travail::image_ajout_perso));
    }

    void ombres_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::newRow("panneau") << "panneau";
        QTest::newRow("texte") << "texte";
        QTest::newRow("decoration") << "decoration";
    }
    void ombres()
    {
        QFETCH(QString, genre);
        // Panels and texts share one shading flag, while decorations have their own.
        const char *drapeau = genre == QLatin1String("decoration") ? cle::ombrage_image_alpha_map
                                                                   : cle::ombrage_panneau_ou_texte;
        ecrire_donnee(drapeau, "0");
        // Each call to element() adds a new item, and the earlier ones stay. The flag is therefore
        // checked at the moment an item is made, not on items already hung.
        QVERIFY(!element(genre)->graphicsEffect());
        // Shading on: the phase 2 settings, whether or not artworks get a shadow.
        ecrire_donnee(drapeau, "1");
        ecrire_donnee(cle::ombre_portee_sur_oeuvre, "");
        // The cast gives null for a missing effect as well as for one of another class, so the
        // next check covers both.
        auto *effet = qobject_cast<QGraphicsDropShadowEffect *>(element(genre)->graphicsEffect());
        QVERIFY(effet);
        QCOMPARE(effet->blurRadius(), 20.0);
        QCOMPARE(effet->offset(), QPointF(3, 3));
        // Without shadow settings the item still goes up, plain.
        effacer(cle::rayon_estompe_ombre_oeuvre);
        // Only the blur was removed and both offsets are still on disk: one missing value is
        // enough to drop the whole shadow.
        QGraphicsItem *sans = element(genre);
        QVERIFY(sans);
        QVERIFY(!sans->graphicsEffect());
    }

    // No text, font or colour has been written, so the message and the default look have to show.
    void texte_sans_rien()
    {
        QGraphicsTextItem *t = texte();
        QVERIFY(t);
        QCOMPARE(t->toPlainText(), QStringLiteral("Vous devez écrire un texte dans la zone de texte !!!"));
        QCOMPARE(t->font().family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(t->font().pointSize(), 12);
        QCOMPARE(t->defaultTextColor(), QColor(0, 0, 0, 255));
        const GeometrieMur geometrie(vue->mesures_affichees());
        // The size of a text depends on its font, so the expected centre is worked out from the
        // item itself instead of from fixed numbers. The rule is the panel's: 10 cm from the left
        // plus half the width, at 120 cm.
        const QSizeF taille = geometrie.taille_en_centimetres(t->boundingRect().size());
        QVERIFY(proches(geometrie.en_centimetres(t->pos() + t->boundingRect().center()),
                        QPointF(10 + taille.width() / 2, 120)));
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{t});
        QVERIFY(t->flags() & QGraphicsItem::ItemIsMovable);
        QVERIFY(t->flags() & QGraphicsItem::ItemIsSelectable);
        // The text cannot be edited in place, so a click on it selects or drags the item instead
        // of placing a cursor.
        QCOMPARE(t->textInteractionFlags(), Qt::NoTextInteraction);
        QVERIFY(vue->registre().isEmpty());
    }

    void texte_sur_deux_lignes()
    {
        ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel,
                      "Portrait de femme\n1890, huile sur toile");
        QGraphicsTextItem *t = texte();
        QCOMPARE(t->toPlainText(), QStringLiteral("Portrait de femme\n1890, huile sur toile"));
        // A line break starts a new block in the document, so two lines give two blocks.
        QCOMPARE(t->document()->blockCount(), 2);
        // An empty stored text is a text: nothing shows.
        ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, "");
        // The first text is still in the scene, so this relies on dernier() giving the newer one.
        QCOMPARE(texte()->toPlainText(), QString());
    }

    // A font is stored as family, style and size, separated by commas. In the last two rows both
    // values are malformed, and each falls back as a whole, to Liberation Sans 12 plain and to
    // black.
    void police_et_couleur_data()
    {
        QTest::addColumn<QString>("police");
        QTest::addColumn<QString>("couleur");
        QTest::addColumn<QString>("famille");
        QTest::addColumn<int>("taille");
        QTest::addColumn<bool>("gras");
        QTest::addColumn<bool>("italique");
        QTest::addColumn<QColor>("couleur_attendue");
        QTest::newRow("serif gras 24") << "Liberation Serif,Bold,24"
                                       << "10/20/30/255"
                                       << "Liberation Serif" << 24 << true << false << QColor(10, 20, 30);
        QTest::newRow("sans italique 14")
            << "Liberation Sans,Italic,14"
            << "200/0/0/128"
            << "Liberation Sans" << 14 << false << true << QColor(200, 0, 0, 128);
        // 12.5 is not a whole number, so family and weight are dropped with it. The colour has
        // three fields instead of four: were it accepted, the text would be blue, not black.
        QTest::newRow("taille non entiere") << "Liberation Serif,Bold,12.5"
                                            << "0/0/255"
                                            << "Liberation Sans" << 12 << false << false << QColor(0, 0, 0);
        QTest::newRow("deux champs") << "Liberation Serif,24"
                                     << "rouge"
                                     << "Liberation Sans" << 12 << false << false << QColor(0, 0, 0);
    }
    void police_et_couleur()
    {
        QFETCH(QString, police);
        QFETCH(QString, couleur);
        QFETCH(QString, famille);
        QFETCH(int, taille);
        QFETCH(bool, gras);
        QFETCH(bool, italique);
        QFETCH(QColor, couleur_attendue);
        ecrire_donnee(cle::police_de_caractere_choisie, police);
        ecrire_donnee(cle::couleur_police_de_caractere, couleur);
        QGraphicsTextItem *t = texte();
        QCOMPARE(t->font().family(), famille);
        QCOMPARE(t->font().pointSize(), taille);
        QCOMPARE(t->font().bold(), gras);
        QCOMPARE(t->font().italic(), italique);
        QCOMPARE(t->defaultTextColor(), couleur_attendue);
    }

    // Follows one decoration from its file to the scene: size, transparency, place, journal, and
    // its absence from the artwork lists.
    void decoration_ajoutee()
    {
        const QString avant = CapterCommandesTolVani::contenu();
        MonGraphiquePixmapItemOeuvre *d = decoration();
        QVERIFY(d);
        // 100 x 200 enlarged to fit 400 x 400, its transparency kept.
        QCOMPARE(d->pixmap().size(), QSize(200, 400));
        QVERIFY(d->pixmap().hasAlphaChannel());
        const QImage image = d->pixmap().toImage();
        // The enlargement is the smaller of 400 / 100 and 400 / 200, so 2. The 50 transparent rows
        // become 100: row 20 lies among them, and row 300 well inside the figure, away from
        // blended edges.
        QCOMPARE(qAlpha(image.pixel(100, 20)), 0);
        QCOMPARE(image.pixelColor(100, 300), QColor(200, 30, 120));
        // No known height: its own size, its lowest visible row on the floor line.
        QCOMPARE(d->scale(), 1.0);
        // The figure is opaque down to its last row, so its visible bottom is pos().y() + 400. The
        // cast is needed because QCOMPARE wants the same type on both sides.
        QCOMPARE(d->pos().y() + 400, qreal(mesures_mur(QStringLiteral("mur_001")).rang_sol));
        QCOMPARE(d->transformationMode(), Qt::SmoothTransformation);
        QVERIFY(d->flags() & QGraphicsItem::ItemIsFocusable);
        QVERIFY(!d->graphicsEffect());
        // The whole addition to the journal is compared, so one line with the rounded position is
        // all that may appear. There is no selection line, unlike for a new panel.
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Traitement) L'image en alpha map est à l'origine "
                                "placée aux coordonnées %1 (en x), %2 (en y), dans "
                                "la vue\n")
                     .arg(qRound(d->pos().x()))
                     .arg(qRound(d->pos().y())));
        // Never an artwork: no register entry, and selecting it writes no index.
        QVERIFY(vue->registre().isEmpty());
        QVERIFY(!lire_texte(cle::capture_oeuvres_chargees));
        d->setSelected(true);
        QVERIFY(!lire_texte(cle::selection_index_oeuvre_ds_scene));
        // Two clicks, two items of the same picture.
        QVERIFY(decoration() != d);
        // The wall's own item and the two decorations.
        QCOMPARE(vue->scene()->items().size(), 3);
    }

    void operations_data()
    {
        QTest::addColumn<QString>("genre");
        QTest::newRow("panneau") << "panneau";
        QTest::newRow("texte") << "texte";
        QTest::newRow("decoration") << "decoration";
    }
    // One sequence of keyboard and button operations for the three kinds of item. The steps build
    // on one another: the selection made by Page Down is what the moves, the scaling, the turning,
    // the stacking and finally the deletion work on.
    void operations()
    {
        QFETCH(QString, genre);
        QGraphicsItem *item = element(genre);
        QVERIFY(item);
        // Kept now because the journal line is compared after the item has been removed, when the
        // pointer must no longer be used.
        const QString id = vue->identite_item(item);
        vue->show();
        vue->setFocus();
        // Keyboard: Page Down selects it (the only selectable item), the arrows move it.
        QTest::keyClick(vue.get(), Qt::Key_PageDown);
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{item});
        const QPointF depart = item->pos();
        // One centimetre right, ten down (Shift), at the wall's scale.
        const double echelle = mesures_mur(vue->mur_affiche_actuel()).echelle;
        QTest::keyClick(vue.get(), Qt::Key_Right);
        QTest::keyClick(vue.get(), Qt::Key_Down, Qt::ShiftModifier);
        // echelle is the number of pixels to a centimetre, so the two key presses together move
        // the item by 1 cm across and 10 cm down.
        QCOMPARE(item->pos(), depart + QPointF(echelle, 10 * echelle));

        // The size is given in thousandths: 1500 makes a scale of 1.5.
        vue->redimensionner_selection(1500);
        QCOMPARE(item->scale(), 1.5);
        vue->tourner_vers_la_droite();
        QCOMPARE(item->rotation(), 1.0);
        vue->relever_item();
        QCOMPARE(item->zValue(), 1.0);
        vue->rabaisser_item();
        // Raised once and lowered twice, the item goes from 1 to 0 and stays there. It does not
        // reach -1.
        vue->rabaisser_item();
        QCOMPARE(item->zValue(), 0.0);

        // Taken after the moves and changes, so that only the deletion's own line is compared.
        const QString avant = CapterCommandesTolVani::contenu();
        vue->supprimer_image_oeuvre();
        QCOMPARE(vue->scene()->items().size(), 1); // the wall alone
        QCOMPARE(nouvelles_entrees(avant),
                 "(* Action) Suppression de l'item sélectionné, c'est à dire " + id + " de la vue\n");
        // No artwork path recorded as deleted.
        QCOMPARE(lire_texte(cle::capture_oeuvres_supprimees).value_or(QString()), QString());
    }

    // Compares pixels of the saved picture with known colours, or with a first capture of the bare
    // wall where nothing should cover it.
    void dans_la_capture()
    {
        // The wall is captured before any item is added. The picture is loaded into memory at
        // once, because the second capture writes to the same file.
        const QImage mur = [&] {
            vue->image_de_l_exposition();
            return QImage(chemin_donnees("sauvegarde_image_scene_finale.png"));
        }();
        ecrire_donnee(cle::couleur_panneau_cartel, "0/0/255/255");
        panneau()->setPos(1000, 300); // rectangle from (1010, 310)
        ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, "MMMMMMMM");
        // Large bold letters have strokes wide enough to give many pixels of pure colour.
        ecrire_donnee(cle::police_de_caractere_choisie, "Liberation Sans,Bold,40");
        ecrire_donnee(cle::couleur_police_de_caractere, "255/255/0/255");
        QGraphicsTextItem *t = texte();
        t->setPos(1100, 400);
        // The decoration covers x from 1600 to 1800 and y from 200 to 600. The points checked
        // below at (1700, 250) and (1700, 500) fall in its transparent and its opaque part.
        decoration()->setPos(1600, 200); // opaque from y = 200 + 100
        vue->image_de_l_exposition();
        const QImage capture(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QCOMPARE(capture.size(), QSize(2520, 720));
        // The panel's rectangle starts at (1010, 310), so this point is 20 pixels in on both axes,
        // clear of the rounded corner and to the left of the text at 1100.
        QCOMPARE(capture.pixelColor(1030, 330), QColor(0, 0, 255));
        QCOMPARE(capture.pixelColor(2000, 600), mur.pixelColor(2000, 600));
        QCOMPARE(capture.pixelColor(1700, 500), QColor(200, 30, 120));
        // The transparent top of the decoration shows the wall.
        QCOMPARE(capture.pixelColor(1700, 250), mur.pixelColor(1700, 250));
        // Yellow letters on the blue panel, above it since added later.
        int jaunes = 0;
        const QRect lettres = t->sceneBoundingRect().toRect();
        // Only exact yellow counts. Smoothed edge pixels are mixed with what lies behind them and
        // are left out, hence a threshold instead of an exact number.
        for (int y = lettres.top(); y < lettres.bottom(); ++y)
            for (int x = lettres.left(); x < lettres.right(); ++x)
                jaunes += capture.pixelColor(x, y) == QColor(255, 255, 0);
        QVERIFY2(jaunes > 200, qPrintable(QString::number(jaunes)));
    }

    void ombre_de_la_silhouette()
    {
        // Two opaque bars with a transparent gap between them.
        ecrire_figure_detouree(travail_decoration(), QSize(400, 400), QColor(20, 120, 40),
                               QRect(60, 0, 280, 400));
        // A small blur keeps the shadow's edges tight. With an offset of 12, larger than the blur,
        // there are places that only the shadow covers.
        ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, "4");
        ecrire_donnee(cle::decalage_horizontal_ombre_oeuvre, "12");
        ecrire_donnee(cle::decalage_vertical_ombre_oeuvre, "12");
        // The bare wall, captured before the decoration goes up, gives the brightness to compare
        // with.
        vue->image_de_l_exposition();
        const QImage mur(chemin_donnees("sauvegarde_image_scene_finale.png"));
        ecrire_donnee(cle::ombrage_image_alpha_map, "1");
        MonGraphiquePixmapItemOeuvre *d = decoration();
        QVERIFY(d && d->graphicsEffect());
        // Placed at x = 1000, the bars cover 1000 to 1059 and 1340 to 1399. Shifted by 12, their
        // shadows cover 1012 to 1071 and 1352 to 1411. So 1066 and 1406 lie in a shadow but beside
        // the bars, and 1150, 1200 and 1300 lie far from both.
        d->setPos(1000, 200);
        vue->image_de_l_exposition();
        const QImage capture(chemin_donnees("sauvegarde_image_scene_finale.png"));
        // The sum of the three channels runs from 0 to 765. A drop of more than 60 is asked for,
        // so that a slight rounding difference does not pass for a shadow.
        const auto luminosite = [](const QColor &c) { return c.red() + c.green() + c.blue(); };
        // Just right of the left bar, its shadow falls into the gap...
        QVERIFY(luminosite(capture.pixelColor(1066, 400)) < luminosite(mur.pixelColor(1066, 400)) - 60);
        // ...but further right the gap shows the wall as it is, where a
        // shadow of the whole rectangle would darken it.
        for (int x : {1150, 1200, 1300})
            QCOMPARE(capture.pixelColor(x, 400), mur.pixelColor(x, 400));
        // The right bar casts its own shadow beyond the rectangle.
        QVERIFY(luminosite(capture.pixelColor(1406, 400)) < luminosite(mur.pixelColor(1406, 400)) - 60);
    }

private:
    // Removes the files but keeps the folder itself and its subfolders. The list of names is
    // complete before the first removal, so deleting does not disturb the loop.
    void fixtures_vider()
    {
        QDir dossier(repertoire_donnees());
        for (const QString &nom : dossier.entryList(QDir::Files))
            QVERIFY(dossier.remove(nom));
    }
};

// The class is declared in a source file, so the meta-object code Qt generates for it has to be
// included below. Without it the program would not link.
QTEST_MAIN(TestElementsMur)
#include "test_elements_mur.moc"

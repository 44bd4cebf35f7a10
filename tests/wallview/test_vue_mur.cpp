/*
 * Drives a wall view as a user would and checks what it shows, stores and draws. Tests feed the
 * view through stored text keys and through wheel and mouse events sent to its viewport, then read
 * back the scene's items, the transform, the keys and the working JPEG. The order of calls
 * matters: screen keys are written before the view is built, the choice of wall after it, since
 * construction erases that choice, and afficher_mur comes last. The keys and the working file
 * outlive a view, so tests share them. Two shadow tests do without the view and render a plain
 * scene into an image.
 */
#include "fixtures_mur.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "placement_vue_mur.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsTextItem>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Gives the wall or logo item only when it is alone in the scene. An empty scene, a second item or
// an item of another type gives null, so checking the result for null also proves that nothing
// else was left behind.
MonGraphiquePixmapItemMur *item_mur_seul(MonGraphiqueVueMur &vue)
{
    const QList<QGraphicsItem *> items = vue.scene()->items();
    if (items.size() != 1)
        return nullptr;
    return qgraphicsitem_cast<MonGraphiquePixmapItemMur *>(items.first());
}

// Sends one wheel event with an angle of cran and no pixel delta; 120 is the usual value of one
// notch. sendEvent delivers it before returning, so the caller can read the new transform on the
// next line.
void envoyer_molette(QWidget *viewport, const QPoint &position, int cran)
{
    QWheelEvent evenement(position, viewport->mapToGlobal(position), QPoint(), QPoint(0, cran), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &evenement);
}

// Builds the event by hand so that a move can carry both a held button and a modifier. bouton is
// the button that caused the event and boutons those still held: a move has NoButton and
// LeftButton, the final release LeftButton and NoButton.
void envoyer_souris(QWidget *viewport, QEvent::Type type, const QPoint &position, Qt::MouseButton bouton,
                    Qt::MouseButtons boutons, Qt::KeyboardModifiers modificateurs)
{
    QMouseEvent evenement(type, position, viewport->mapToGlobal(position), bouton, boutons, modificateurs);
    QCoreApplication::sendEvent(viewport, &evenement);
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data supplies
// the rows of the slot that has the same name without that suffix. vue_montree sits outside the
// slots section, otherwise it would be taken for a test.
class TestVueMur final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void le_constructeur_efface_le_choix_precedent();
    void taille_fixee_par_les_cles_ecran();
    void logo_au_depart();
    void logo_sans_barres_apres_changement_de_cadre_data();
    void logo_sans_barres_apres_changement_de_cadre();
    void affichage_sans_choix_montre_le_mur_1();
    void affichage_du_mur_choisi();
    void mur_prepare_comme_le_mur_lu_data();
    void mur_prepare_comme_le_mur_lu();
    void choix_illisible_garde_le_mur_precedent();
    void affichage_retire_tous_les_items();
    void ressources_absentes_sans_plantage();
    void cles_ecran_illisibles_sans_plantage();
    void repertoire_de_configuration();
    void molette_aller_retour();
    void molette_garde_le_point_sous_le_pointeur();
    void molette_bornee_et_ombre_bornee();
    void ombre_partielle_comme_l_ombre_entiere_data();
    void ombre_partielle_comme_l_ombre_entiere();
    void ombre_demesuree_bornee();
    void shift_clic_gauche_bascule_le_glisser();
    void shift_glisser_deplace_la_vue();
    void item_oeuvre_deplacable_et_selectionnable();

private:
    std::unique_ptr<MonGraphiqueVueMur> vue_montree();
};

void TestVueMur::initTestCase()
{
    preparer_repertoire_donnees();
    assurer_mur(QStringLiteral("mur_001.png"), QColor(180, 60, 40));
    assurer_mur(QStringLiteral("mur_003.png"), QColor(40, 90, 200));
}

// Runs before each test and each data row, so a test may write other screen keys without putting
// these back.
void TestVueMur::init()
{
    ecrire_cles_ecran(QStringLiteral("1920x1040"), QStringLiteral("1920x1040"));
}

// Returns null when the window never gets exposed. QVERIFY cannot be used here because it leaves
// the function with a bare return, so callers check the pointer themselves before using it.
std::unique_ptr<MonGraphiqueVueMur> TestVueMur::vue_montree()
{
    auto vue = std::make_unique<MonGraphiqueVueMur>();
    vue->show();
    if (!QTest::qWaitForWindowExposed(vue.get()))
        return nullptr;
    return vue;
}

void TestVueMur::le_constructeur_efface_le_choix_precedent()
{
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_005"));
    // Proves that the key was really stored; without this check, the one after construction would
    // also pass if the write had failed.
    QVERIFY(lire_texte(cle::choix_du_mur));
    MonGraphiqueVueMur vue;
    QVERIFY(!lire_texte(cle::choix_du_mur));
    // Without a stored choice the lookup names no wall at all.
    QVERIFY(vue.recup_choix_mur().endsWith(QStringLiteral("mur_001.jpg")));
}

void TestVueMur::taille_fixee_par_les_cles_ecran()
{
    ecrire_cles_ecran(QStringLiteral("1366x768"), QStringLiteral("1366x740"));
    MonGraphiqueVueMur vue;
    QCOMPARE(vue.size(), taille_vue_mur(1366, 768, 1366, 740, plateforme_courante()));
    // Equal minimum and maximum sizes mean that the window cannot be resized, so the size computed
    // from the keys at construction holds.
    QCOMPARE(vue.minimumSize(), vue.maximumSize());
}

void TestVueMur::logo_au_depart()
{
    MonGraphiqueVueMur vue;
    QVERIFY(item_mur_seul(vue));
    // The top of the scene depends on the screen: -118 with the 1920x1040 keys written by init, 0
    // with the 1366x728 keys written below. The second view is built after its keys, as they would
    // not be expected to act on the first.
    QCOMPARE(vue.sceneRect().top(), -118.0);
    QCOMPARE(vue.dragMode(), QGraphicsView::NoDrag);

    ecrire_cles_ecran(QStringLiteral("1366x728"), QStringLiteral("1366x728"));
    MonGraphiqueVueMur vue_basse;
    QCOMPARE(vue_basse.sceneRect().top(), 0.0);
}

void TestVueMur::logo_sans_barres_apres_changement_de_cadre_data()
{
    QTest::addColumn<QString>("ecran");
    QTest::newRow("1366x768") << QStringLiteral("1366x768");
    QTest::newRow("1920x1080") << QStringLiteral("1920x1080");
}

// The application's style is set once the window is built: a thicker frame
// shrinks the viewport, and the logo must still fit without scroll bars.
void TestVueMur::logo_sans_barres_apres_changement_de_cadre()
{
    QFETCH(QString, ecran);
    ecrire_cles_ecran(ecran, ecran);
    auto vue = vue_montree();
    QVERIFY(vue);
    // Applied after the window is exposed, so the view has to adapt a layout it has already made.
    // The border takes 9 pixels from each side.
    vue->setStyleSheet(QStringLiteral("QGraphicsView { border: 9px solid black; }"));
    QCoreApplication::processEvents();
    // The new layout may need several passes of the event loop, so this check is retried until it
    // holds or times out. The checks that follow then look at a settled view.
    QTRY_VERIFY(!vue->horizontalScrollBar()->isVisible());
    QVERIFY(!vue->verticalScrollBar()->isVisible());
    auto *logo = item_mur_seul(*vue);
    QVERIFY(logo);
    const QRect dans_vue = vue->mapFromScene(logo->sceneBoundingRect()).boundingRect();
    // The viewport is widened by one pixel on each side because mapping from the scene to the view
    // rounds to whole pixels.
    QVERIFY2(vue->viewport()->rect().adjusted(-1, -1, 1, 1).contains(dans_vue),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(dans_vue.x())
                            .arg(dans_vue.y())
                            .arg(dans_vue.width())
                            .arg(dans_vue.height())));
}

void TestVueMur::affichage_sans_choix_montre_le_mur_1()
{
    MonGraphiqueVueMur vue;
    vue.afficher_mur();
    auto *mur = item_mur_seul(vue);
    QVERIFY(mur);
    QCOMPARE(mur->pixmap().size(), QSize(2520, 720));
    QCOMPARE(mur->pos(), QPointF(0, 0));
    // No flags at all: the wall can be neither moved nor selected, unlike an artwork item.
    QCOMPARE(mur->flags(), QGraphicsItem::GraphicsItemFlags());
    // A missing choice is not only replaced for display, it is written back as wall 1. The
    // expected text is wrapped in an optional because QCOMPARE wants the same type on both sides,
    // and a missing key then counts as a difference.
    QCOMPARE(lire_texte(cle::choix_du_mur), std::optional<QString>(QStringLiteral("mur_001")));
    QCOMPARE(vue.sceneRect(), QRectF(0, 0, 2520, 720));

    const QImage jpeg(chemin_donnees(QLatin1String(fichier_travail::image_mur)), "JPEG");
    QCOMPARE(jpeg.size(), QSize(2520, 720));
    QVERIFY(!jpeg.hasAlphaChannel());
    // A mean difference under 6 is accepted instead of equal pixels, which leaves room for small
    // changes between the PNG and the wall shown.
    QVERIFY(ecart_moyen(mur->pixmap().toImage(), QImage(ressource_tolvani(QStringLiteral("mur_001.png")))) <
            6);
}

void TestVueMur::affichage_du_mur_choisi()
{
    MonGraphiqueVueMur vue;
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
    vue.afficher_mur();
    auto *mur = item_mur_seul(vue);
    QVERIFY(mur);
    const QImage attendue(ressource_tolvani(QStringLiteral("mur_003.png")));
    QVERIFY(ecart_moyen(mur->pixmap().toImage(), attendue) < 6);
    QCOMPARE(lire_texte(cle::choix_du_mur), std::optional<QString>(QStringLiteral("mur_003")));
}

void TestVueMur::mur_prepare_comme_le_mur_lu_data()
{
    QTest::addColumn<QString>("prepare");
    QTest::newRow("le mur choisi") << QStringLiteral("mur_004");
    // Prepared for another wall: the chosen one is read as always.
    QTest::newRow("un autre mur") << QStringLiteral("mur_002");
}

// A wall prepared off the interface thread shows the very pixels, and
// leaves the very working file, of the wall read by the view itself.
void TestVueMur::mur_prepare_comme_le_mur_lu()
{
    QFETCH(QString, prepare);
    const QString travail = chemin_donnees(QLatin1String(fichier_travail::image_mur));
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_004"));
    MonGraphiqueVueMur lue;
    // Written again because building the view has just erased the choice.
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_004"));
    lue.afficher_mur();
    const QImage attendue = item_mur_seul(lue)->pixmap().toImage();
    QFile fichier(travail);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QByteArray jpeg = fichier.readAll();
    fichier.close();
    // With the file gone, the bytes compared further down can only have been written after this
    // point, not left over from the first view.
    QVERIFY(QFile::remove(travail));

    MonGraphiqueVueMur preparee;
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_004"));
    // Row "un autre mur" prepares mur_002 while mur_004 is chosen. The checks below still expect
    // mur_004, so a prepared wall whose name does not match the choice must not be shown.
    const std::optional<MurPrepare> mur = preparer_mur(prepare);
    QVERIFY(mur);
    preparee.retenir_mur_prepare(mur);
    preparee.afficher_mur();
    QCOMPARE(preparee.mur_affiche_actuel(), QStringLiteral("mur_004"));
    QCOMPARE(item_mur_seul(preparee)->pixmap().toImage(), attendue);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    // Compares the bytes of the JPEG, not its pixels: both routes must encode the same image with
    // the same settings.
    QCOMPARE(fichier.readAll(), jpeg);
    // Exact equality with the PNG is required here, where the wall on screen is elsewhere compared
    // with its PNG by mean difference only.
    QCOMPARE(preparee.recup_image_mur(), QImage(ressource_tolvani(QStringLiteral("mur_004.png"))));

    // A name without the three digits of the others gives an empty optional, which the caller has
    // to test.
    QVERIFY(!preparer_mur(QStringLiteral("mur_9")));
}

void TestVueMur::choix_illisible_garde_le_mur_precedent()
{
    MonGraphiqueVueMur vue;
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
    vue.afficher_mur();
    // A choice that is present but names no wall is treated differently from a missing one: the
    // wall already shown stays, and wall 1 is not used.
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_3"));
    vue.afficher_mur();
    auto *mur = item_mur_seul(vue);
    QVERIFY(mur);
    QVERIFY(ecart_moyen(mur->pixmap().toImage(), QImage(ressource_tolvani(QStringLiteral("mur_003.png")))) <
            6);
    // Nothing fell back to wall 1, so the stored text stays as it was.
    QCOMPARE(lire_texte(cle::choix_du_mur), std::optional<QString>(QStringLiteral("mur_3")));
}

void TestVueMur::affichage_retire_tous_les_items()
{
    MonGraphiqueVueMur vue;
    vue.afficher_mur();
    QPixmap petite(50, 40);
    petite.fill(Qt::yellow);
    for (int i = 0; i < 3; ++i)
        vue.scene()->addItem(new MonGraphiquePixmapItemOeuvre(petite));
    vue.scene()->addText(QStringLiteral("cartel"));
    vue.scene()->addRect(0, 0, 200, 100);
    // One wall, three artworks, one text and one rectangle make six. The count shows that the
    // scene was really full before the second display, which must leave the wall alone in it.
    QCOMPARE(vue.scene()->items().size(), 6);

    vue.afficher_mur();
    QVERIFY(item_mur_seul(vue));
}

void TestVueMur::ressources_absentes_sans_plantage()
{
    QTemporaryDir vide;
    QVERIFY(vide.isValid());
    const QString ancien = QDir::currentPath();
    // The pictures are looked up from the current folder, so moving to an empty one makes them all
    // absent. The inner block destroys the view before the former folder is restored.
    QDir::setCurrent(vide.path());
    {
        MonGraphiqueVueMur vue;
        vue.afficher_mur();
        QVERIFY(vue.scene()->items().isEmpty());
        QVERIFY(vue.recup_image_mur().isNull());
        // Nothing is checked after this call: the test only requires that it returns without its
        // picture.
        vue.affichage_du_logo();
    }
    QDir::setCurrent(ancien);
}

void TestVueMur::cles_ecran_illisibles_sans_plantage()
{
    ecrire_cles_ecran(QStringLiteral("n'importe quoi"), QString());
    MonGraphiqueVueMur vue;
    // When neither key can be read as a size, both the screen and the available area count as
    // 1280x720.
    QCOMPARE(vue.size(), taille_vue_mur(1280, 720, 1280, 720, plateforme_courante()));
    vue.afficher_mur();
    QVERIFY(item_mur_seul(vue));
}

void TestVueMur::repertoire_de_configuration()
{
    MonGraphiqueVueMur vue;
    const QString premiere = QLatin1String(cle::chem_sauv_rep_gif_anime);
    // A missing key and an empty one both give no folder. With several lines stored, only the
    // first is used, so "/srv/expositions" comes back without "/autre".
    QVERIFY(!vue.repertoire_chemin_configuration(premiere));
    ecrire_donnee(cle::chem_sauv_rep_gif_anime, QString());
    QVERIFY(!vue.repertoire_chemin_configuration(premiere));
    ecrire_donnee(cle::chem_sauv_rep_gif_anime, QStringLiteral("/srv/expositions\n/autre"));
    QCOMPARE(vue.repertoire_chemin_configuration(premiere),
             std::optional<QString>(QStringLiteral("/srv/expositions")));
}

void TestVueMur::molette_aller_retour()
{
    auto vue = vue_montree();
    QVERIFY(vue);
    vue->afficher_mur();
    QWidget *viewport = vue->viewport();
    const QPoint pointeur(viewport->width() / 3, viewport->height() / 2);
    const QTransform avant = vue->transform();
    const QPointF point_avant = vue->mapToScene(pointeur);

    envoyer_molette(viewport, pointeur, 120);
    QVERIFY(qAbs(vue->transform().m11() - avant.m11() * 1.1) < 1e-9);
    envoyer_molette(viewport, pointeur, -120);

    // One notch back must undo one notch forward, so zooming out divides by 1.1. Multiplying by
    // 0.9 instead would give 1.1 x 0.9 = 0.99 and fail this check.
    QVERIFY(qAbs(vue->transform().m11() - avant.m11()) < 1e-9);
    QVERIFY(qAbs(vue->transform().m22() - avant.m22()) < 1e-9);
    const QPointF point_apres = vue->mapToScene(pointeur);
    // The point may drift by up to two scene units, because scroll bars hold whole pixels and the
    // view cannot always land exactly.
    QVERIFY2(QLineF(point_avant, point_apres).length() < 2.0, qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                                                                             .arg(point_avant.x())
                                                                             .arg(point_avant.y())
                                                                             .arg(point_apres.x())
                                                                             .arg(point_apres.y())));
}

void TestVueMur::molette_garde_le_point_sous_le_pointeur()
{
    auto vue = vue_montree();
    QVERIFY(vue);
    vue->afficher_mur();
    QWidget *viewport = vue->viewport();
    const QPoint pointeur(viewport->width() / 4, viewport->height() / 3);
    // Zoomed in far enough that the wall overflows the view both ways.
    for (int i = 0; i < 4; ++i)
        envoyer_molette(viewport, pointeur, 120);
    // Starting from four notches, the zoom goes to five, four and three, so it stays at least
    // 1.1^3 = 1.331 times the starting scale. The point is measured afresh before each notch,
    // which keeps rounding from adding up.
    for (int cran : {120, -120, -120}) {
        const QPointF avant = vue->mapToScene(pointeur);
        envoyer_molette(viewport, pointeur, cran);
        QVERIFY(QLineF(avant, vue->mapToScene(pointeur)).length() < 2.0);
    }
}

// Sixty notches stop at the limit, and the shadow of a large item seen that
// close is rendered for what the view shows, not whole.
void TestVueMur::molette_bornee_et_ombre_bornee()
{
    auto vue = vue_montree();
    QVERIFY(vue);
    vue->afficher_mur();
    // The three shadow settings are stored before ombrage_oeuvre is called to put the effect on
    // the artwork.
    ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, QStringLiteral("20"));
    ecrire_donnee(cle::decalage_horizontal_ombre_oeuvre, QStringLiteral("3"));
    ecrire_donnee(cle::decalage_vertical_ombre_oeuvre, QStringLiteral("3"));
    QPixmap image(400, 400);
    image.fill(QColor(20, 20, 20));
    auto *oeuvre = new MonGraphiquePixmapItemOeuvre(image);
    QVERIFY(vue->ombrage_oeuvre(oeuvre));
    vue->scene()->addItem(oeuvre);
    oeuvre->setPos(600, 100);
    oeuvre->setScale(2.2);
    auto *ombre = qobject_cast<OmbrePorteeBornee *>(oeuvre->graphicsEffect());
    QVERIFY(ombre);

    // The pointer on the middle of the item's right edge, which stays under it.
    QWidget *viewport = vue->viewport();
    // The item is 400 x 2.2 = 880 units wide and high and stands at (600, 100), so its right edge
    // is at x = 1480 and the middle of that edge at y = 540.
    const QPoint pointeur = vue->mapFromScene(QPointF(600 + 880, 100 + 440));
    const QPointF sous_le_pointeur = vue->mapToScene(pointeur);
    for (int i = 0; i < 60; ++i)
        envoyer_molette(viewport, pointeur, 120);
    // Without a limit, sixty notches would multiply the scale by 1.1^60, about 304.
    QCOMPARE(vue->transform().m11(), MonGraphiqueVueMur::zoom_maximal);
    QCOMPARE(vue->transform().m22(), MonGraphiqueVueMur::zoom_maximal);
    QVERIFY2(
        QLineF(vue->mapToScene(pointeur), sous_le_pointeur).length() < 2.0,
        qPrintable(
            QStringLiteral("%1,%2").arg(vue->mapToScene(pointeur).x()).arg(vue->mapToScene(pointeur).y())));

    // grab paints the viewport at once, so the surface read next is that of this very painting.
    const QImage avec_ombre = viewport->grab().toImage();
    QVERIFY(ombre->surface_derniere_ombre() > 0);
    QVERIFY2(ombre->surface_derniere_ombre() <= OmbrePorteeBornee::surface_entiere_max,
             qPrintable(QString::number(ombre->surface_derniere_ombre())));
    // What the view shows, widened by the blur's reach (3 x 20 + 4), the offset and one pixel.
    const qint64 montree = qint64(viewport->width() + 2 * 68) * (viewport->height() + 2 * 68);
    QVERIFY2(ombre->surface_derniere_ombre() <= montree,
             qPrintable(QStringLiteral("%1 > %2").arg(ombre->surface_derniere_ombre()).arg(montree)));
    // Switching the effect off gives a reference picture at the same zoom and position, so a
    // difference between the two can only come from the shadow.
    ombre->setEnabled(false);
    const QImage sans_ombre = viewport->grab().toImage();
    ombre->setEnabled(true);
    // Left of the edge the item; just right of it the shadow darkens the
    // wall; further on the wall is bare.
    const auto gris = [&](const QImage &image, int dx) {
        return qGray(image.pixel(pointeur + QPoint(dx, 0)));
    };
    // The item's own grey is 20, hence the limit of 30 inside it. Two pixels past the edge the
    // shadow must darken the wall by more than 25 levels, and 200 pixels past it the two pictures
    // must be equal.
    QVERIFY2(gris(avec_ombre, -10) < 30, qPrintable(QString::number(gris(avec_ombre, -10))));
    QVERIFY2(gris(avec_ombre, 2) < gris(sans_ombre, 2) - 25,
             qPrintable(QStringLiteral("%1 %2").arg(gris(avec_ombre, 2)).arg(gris(sans_ombre, 2))));
    QCOMPARE(gris(avec_ombre, 200), gris(sans_ombre, 200));

    // And the other way, down to the lower limit.
    for (int i = 0; i < 60; ++i)
        envoyer_molette(viewport, pointeur, -120);
    QCOMPARE(vue->transform().m11(), MonGraphiqueVueMur::zoom_minimal);
}

void TestVueMur::ombre_partielle_comme_l_ombre_entiere_data()
{
    QTest::addColumn<int>("rayon");
    QTest::addColumn<QPointF>("decalage");
    QTest::newRow("reglages de depart") << 20 << QPointF(3, 3);
    QTest::newRow("rayon minimal") << 2 << QPointF(1, 1);
    QTest::newRow("rayon et decalages maximaux") << 80 << QPointF(100, 100);
}

// Beyond the whole-shadow size the shadow drawn for the visible part is the
// one Qt draws whole.
void TestVueMur::ombre_partielle_comme_l_ombre_entiere()
{
    QFETCH(int, rayon);
    QFETCH(QPointF, decalage);
    QImage motif(400, 300, QImage::Format_ARGB32_Premultiplied);
    motif.fill(Qt::transparent);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter peintre(&motif);
        peintre.setBrush(QColor(30, 120, 60));
        peintre.setPen(Qt::NoPen);
        peintre.drawEllipse(QRect(20, 10, 360, 280));
        peintre.fillRect(QRect(150, 100, 100, 60), Qt::transparent);
    }
    QGraphicsScene scene;
    scene.setBackgroundBrush(QColor(230, 230, 225));
    auto *item = scene.addPixmap(QPixmap::fromImage(motif));
    // setGraphicsEffect hands the effect to the item and deletes the one it had. The second call
    // therefore destroys bornee, which is why its surface is read before the reference is
    // rendered.
    const auto rendu = [&](QGraphicsDropShadowEffect *effet) {
        effet->setBlurRadius(rayon);
        effet->setOffset(decalage);
        item->setGraphicsEffect(effet);
        // A 900 x 600 window on the item enlarged 6.5 times: the whole shadow
        // would be about 2900 x 2300 pixels.
        QImage image(900, 600, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter peintre(&image);
        peintre.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        scene.render(&peintre, QRectF(0, 0, 900, 600), QRectF(250, 180, 900 / 6.5, 600 / 6.5));
        return image;
    };
    auto *bornee = new OmbrePorteeBornee;
    const QImage partielle = rendu(bornee);
    QVERIFY(bornee->surface_derniere_ombre() > 0);
    // Four million pixels lie well below the roughly 6.7 million of the whole 2900 x 2300 shadow,
    // so this fails if the shadow is rendered whole.
    QVERIFY(bornee->surface_derniere_ombre() < 2000 * 2000);
    const QImage entiere = rendu(new QGraphicsDropShadowEffect);
    int ecart_max = 0;
    for (int y = 0; y < entiere.height(); ++y)
        for (int x = 0; x < entiere.width(); ++x) {
            const QRgb p = partielle.pixel(x, y);
            const QRgb q = entiere.pixel(x, y);
            // Keeps the largest difference of any colour channel over all pixels. A mean would
            // hide a thin seam or a shifted edge, while a gap of 2 still allows for rounding.
            ecart_max = qMax(ecart_max, qMax(qAbs(qRed(p) - qRed(q)),
                                             qMax(qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)))));
        }
    QVERIFY2(ecart_max <= 2, qPrintable(QString::number(ecart_max)));
}

// A radius and offsets far beyond what the interface offers (as a damaged
// file could hold) still give work bounded by what is shown.
void TestVueMur::ombre_demesuree_bornee()
{
    QGraphicsScene scene;
    QPixmap image(400, 300);
    image.fill(QColor(30, 120, 60));
    auto *item = scene.addPixmap(image);
    auto *ombre = new OmbrePorteeBornee;
    ombre->setBlurRadius(5000);
    ombre->setOffset(20000, 20000);
    item->setGraphicsEffect(ombre);
    QImage rendu(900, 600, QImage::Format_ARGB32_Premultiplied);
    rendu.fill(Qt::black);
    QPainter peintre(&rendu);
    scene.render(&peintre, QRectF(0, 0, 900, 600), QRectF(100, 100, 900 / 6.5, 600 / 6.5));
    peintre.end();
    QVERIFY(ombre->surface_derniere_ombre() > 0);
    // The shown 900 x 600 and a margin of at most 3 x 100 + 4 + 300 on each side.
    QVERIFY2(ombre->surface_derniere_ombre() <= qint64(900 + 2 * 605) * (600 + 2 * 605),
             qPrintable(QString::number(ombre->surface_derniere_ombre())));
    // The middle of the image shows scene point (169, 146), inside the 400 x 300 item, so the item
    // itself must still be drawn in its own colour.
    QCOMPARE(rendu.pixelColor(450, 300), QColor(30, 120, 60));
}

void TestVueMur::shift_clic_gauche_bascule_le_glisser()
{
    auto vue = vue_montree();
    QVERIFY(vue);
    vue->afficher_mur();
    QWidget *viewport = vue->viewport();
    const QPoint centre = viewport->rect().center();

    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier, centre);
    QCOMPARE(vue->dragMode(), QGraphicsView::ScrollHandDrag);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier, centre);
    QCOMPARE(vue->dragMode(), QGraphicsView::NoDrag);

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, centre);
    QCOMPARE(vue->dragMode(), QGraphicsView::NoDrag);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, centre);

    // Shift must be the only modifier: with Control held as well, the press does not start a drag.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, centre);
    QCOMPARE(vue->dragMode(), QGraphicsView::NoDrag);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, centre);
}

void TestVueMur::shift_glisser_deplace_la_vue()
{
    auto vue = vue_montree();
    QVERIFY(vue);
    vue->afficher_mur();
    QWidget *viewport = vue->viewport();
    const QPoint centre = viewport->rect().center();
    for (int i = 0; i < 5; ++i)
        envoyer_molette(viewport, centre, 120);
    // Five notches have enlarged the view by 1.1^5, about 1.61, to give it room to scroll.
    const QPointF avant = vue->mapToScene(centre);

    envoyer_souris(viewport, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton,
                   Qt::ShiftModifier);
    for (int pas = 1; pas <= 10; ++pas)
        envoyer_souris(viewport, QEvent::MouseMove, centre + QPoint(10 * pas, 5 * pas), Qt::NoButton,
                       Qt::LeftButton, Qt::ShiftModifier);
    envoyer_souris(viewport, QEvent::MouseButtonRelease, centre + QPoint(100, 50), Qt::LeftButton,
                   Qt::NoButton, Qt::ShiftModifier);

    QCOMPARE(vue->dragMode(), QGraphicsView::NoDrag);
    const QPointF apres = vue->mapToScene(centre);
    // The wall follows the hand 100 pixels right and 50 down, so the scene point under the centre
    // moves left and up. The limits of 20 and 10 units hold as long as one unit covers fewer than
    // 5 pixels.
    QVERIFY(apres.x() < avant.x() - 20);
    QVERIFY(apres.y() < avant.y() - 10);
}

void TestVueMur::item_oeuvre_deplacable_et_selectionnable()
{
    const MonGraphiquePixmapItemOeuvre oeuvre;
    QVERIFY(oeuvre.flags() & QGraphicsItem::ItemIsMovable);
    QVERIFY(oeuvre.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(oeuvre.flags() & QGraphicsItem::ItemIsFocusable);
    QVERIFY(oeuvre.acceptHoverEvents());
    // qgraphicsitem_cast compares type() with the class's Type, so casts to this class would fail
    // if the two differed.
    QCOMPARE(oeuvre.type(), int(MonGraphiquePixmapItemOeuvre::Type));
}

// Supplies a main that creates the application and runs the tests. The .moc file is included after
// it because a Q_OBJECT class declared in a .cpp file needs its generated code in the same file.
QTEST_MAIN(TestVueMur)
#include "test_vue_mur.moc"

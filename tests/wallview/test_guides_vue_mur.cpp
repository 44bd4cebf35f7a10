// The wall view's guides: the eye line and the rulers it draws over the wall
// (never in the capture), the snapping of a drag with the mouse to the eye
// line and to the other items, and the read-outs beside the dragged item.

#include "aimantation.h"
#include "etat_mur.h"
#include "exposition.h"
#include "geometrie_mur.h"
#include "graduations_regle.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mur_compose.h"
#include "pile_commandes.h"
#include "regle_mur.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

using namespace mur_compose;

namespace {

constexpr double aucune_ligne = std::numeric_limits<double>::quiet_NaN();

// A panel, alone on the left half of the wall, and an artwork far to its
// right, both low enough to be clear of the eye line.
EtatMur mur_a_deux_elements(const QString &mur)
{
    EtatMur etat;
    etat.mur = mur;
    ElementMur panneau;
    panneau.details.genre = GenreElement::panneau;
    panneau.details.type_panneau = identifiant_type_panneau(1);
    panneau.details.taille_panneau = QSize(120, 80);
    panneau.details.couleur_panneau = QColor(250, 250, 240);
    panneau.identite = QStringLiteral("QGraphicsPathItem_1");
    panneau.position = {400, 330};
    etat.elements << panneau;

    ElementMur oeuvre;
    oeuvre.details.genre = GenreElement::oeuvre;
    oeuvre.identite = QStringLiteral("MonGraphiquePixmapItemOeuvre_2");
    oeuvre.image = image_unie({160, 120}, QColor(30, 40, 60));
    oeuvre.details.image_intermediaire = oeuvre.image;
    oeuvre.position = {1500, 420};
    etat.elements << oeuvre;
    etat.prochaine_identite = 3;
    return etat;
}

QGraphicsItem *item_de(MonGraphiqueVueMur &vue, const QString &identite)
{
    for (QGraphicsItem *item : vue.scene()->items())
        if (item->data(role_identite_item).toString() == identite)
            return item;
    return nullptr;
}

// The box the model gives the item: the fixture's panel size or the
// artwork's picture, in wall pixels.
QRectF boite_modele(const QGraphicsItem *item)
{
    const auto *image = dynamic_cast<const QGraphicsPixmapItem *>(item);
    return item->mapRectToScene(image ? QRectF(image->pixmap().rect()) : QRectF(0, 0, 120, 80));
}

void souris(QWidget *viewport, QEvent::Type type, const QPoint &position, Qt::MouseButton bouton,
            Qt::MouseButtons boutons, Qt::KeyboardModifiers modificateurs)
{
    QMouseEvent evenement(type, position, viewport->mapToGlobal(position), bouton, boutons, modificateurs);
    QCoreApplication::sendEvent(viewport, &evenement);
}

// Pixels of exactly this colour in the picture.
int pixels_de(const QImage &image, const QColor &couleur)
{
    const QImage i = image.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            n += QColor(i.pixel(x, y)) == couleur ? 1 : 0;
    return n;
}

} // namespace

class TestGuidesVueMur final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> fenetre;
    MonGraphiqueVueMur *vue = nullptr;
    std::unique_ptr<HistoriqueMur> historique;

    void ouvrir(const QString &mur = QStringLiteral("mur_002"))
    {
        preparer(mur);
        fenetre = std::make_unique<QWidget>();
        auto *disposition = new QHBoxLayout(fenetre.get());
        vue = new MonGraphiqueVueMur(fenetre.get());
        disposition->addWidget(vue);
        vue->afficher_mur();
        historique = std::make_unique<HistoriqueMur>(vue);
        restaurer_etat_mur(*vue, mur_a_deux_elements(mur));
        historique->repartir();
        fenetre->show();
        QApplication::setActiveWindow(fenetre.get());
        QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    }

    QPointF centre(const QString &identite) const
    {
        const ElementExposition *element = historique->exposition().element(identite);
        return element ? element->pose.centre : QPointF(qQNaN(), qQNaN());
    }

    // The eye line's row in the viewport, as the view draws it.
    double rangee_ligne_des_yeux(double hauteur_cm) const
    {
        const GeometrieMur geometrie(vue->mesures_affichees());
        return vue->viewportTransform().map(geometrie.en_pixels(QPointF(0, hauteur_cm))).y();
    }

    // Drags the item by the mouse so that its centre ends at cible
    // (viewport pixels), in a few moves, and lets go unless told not to.
    void glisser(QGraphicsItem *item, const QPointF &cible, Qt::KeyboardModifiers modificateurs,
                 bool lacher = true)
    {
        QWidget *viewport = vue->viewport();
        const QPointF depart_exact = vue->viewportTransform().map(boite_modele(item).center());
        const QPoint depart = depart_exact.toPoint();
        const QPoint arrivee = depart + (cible - depart_exact).toPoint();
        QTest::mousePress(viewport, Qt::LeftButton, modificateurs, depart);
        QVERIFY(item->isSelected());
        for (int pas = 1; pas <= 4; ++pas)
            souris(viewport, QEvent::MouseMove, depart + (arrivee - depart) * pas / 4, Qt::NoButton,
                   Qt::LeftButton, modificateurs);
        if (lacher)
            QTest::mouseRelease(viewport, Qt::LeftButton, modificateurs, arrivee);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(initialiser_vips("test_guides_vue_mur")); }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
    }

    void cleanup()
    {
        historique.reset();
        fenetre.reset();
        vue = nullptr;
    }

    void aimanter_data()
    {
        QTest::addColumn<QRectF>("boite");
        QTest::addColumn<QVector<QRectF>>("autres");
        QTest::addColumn<double>("ligne");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QPointF>("decalage");
        QTest::addColumn<int>("sorte_x");
        QTest::addColumn<int>("sorte_y");
        const int aucune = int(SorteGuide::aucune);
        const int yeux = int(SorteGuide::ligne_des_yeux);
        const int centre = int(SorteGuide::centre);
        const int bord = int(SorteGuide::bord);
        // A 100 x 60 box whose centre is 10 wall pixels below the line at y 300.
        const QRectF sous_la_ligne(200, 280, 100, 60);
        const QVector<QRectF> rien;
        // 8 screen pixels are 8 wall pixels at zoom 1, 16 at 0.5, 4 at 2.
        QTest::newRow("ligne des yeux à 10, zoom 1")
            << sous_la_ligne << rien << 300.0 << 1.0 << QPointF() << aucune << aucune;
        QTest::newRow("ligne des yeux à 10, zoom 0,5")
            << sous_la_ligne << rien << 300.0 << 0.5 << QPointF(0, -10) << aucune << yeux;
        QTest::newRow("ligne des yeux à 8, zoom 1")
            << sous_la_ligne << rien << 302.0 << 1.0 << QPointF(0, -8) << aucune << yeux;
        QTest::newRow("ligne des yeux à 3, zoom 2")
            << sous_la_ligne << rien << 307.0 << 2.0 << QPointF(0, -3) << aucune << yeux;
        QTest::newRow("ligne des yeux à 5, zoom 2")
            << sous_la_ligne << rien << 305.0 << 2.0 << QPointF() << aucune << aucune;
        QTest::newRow("ligne des yeux plus bas, zoom 0,25")
            << sous_la_ligne << rien << 340.0 << 0.25 << QPointF(0, 30) << aucune << yeux;
        QTest::newRow("pas de ligne")
            << sous_la_ligne << rien << aucune_ligne << 0.5 << QPointF() << aucune << aucune;
        // Centre lines: the other box's centre is at x 256, 6 from ours.
        QTest::newRow("centres verticaux") << sous_la_ligne << QVector<QRectF>{QRectF(226, 0, 60, 40)}
                                           << aucune_ligne << 1.0 << QPointF(6, 0) << centre << aucune;
        QTest::newRow("bords gauches") << sous_la_ligne << QVector<QRectF>{QRectF(195, 500, 300, 50)}
                                       << aucune_ligne << 1.0 << QPointF(-5, 0) << bord << aucune;
        QTest::newRow("bord droit contre bord gauche")
            << sous_la_ligne << QVector<QRectF>{QRectF(303, 290, 50, 200)} << aucune_ligne << 1.0
            << QPointF(3, 0) << bord << aucune;
        QTest::newRow("hauts") << sous_la_ligne << QVector<QRectF>{QRectF(700, 276, 50, 500)} << aucune_ligne
                               << 1.0 << QPointF(0, -4) << aucune << bord;
        QTest::newRow("bas contre haut") << sous_la_ligne << QVector<QRectF>{QRectF(700, 347, 50, 50)}
                                         << aucune_ligne << 1.0 << QPointF(0, 7) << aucune << bord;
        QTest::newRow("bords au-delà du seuil")
            << sous_la_ligne << QVector<QRectF>{QRectF(700, 500, 50, 50), QRectF(309, 0, 10, 10)}
            << aucune_ligne << 1.0 << QPointF() << aucune << aucune;
        // Nearest wins on each axis: the line is 6 away, a bottom edge 2.
        QTest::newRow("le plus proche l'emporte")
            << sous_la_ligne << QVector<QRectF>{QRectF(700, 300, 50, 42), QRectF(195, 0, 30, 10)} << 304.0
            << 1.0 << QPointF(-5, 2) << bord << bord;
        QTest::newRow("ligne des yeux plus proche qu'un bord")
            << sous_la_ligne << QVector<QRectF>{QRectF(700, 300, 50, 46)} << 309.0 << 1.0 << QPointF(0, -1)
            << aucune << yeux;
        QTest::newRow("égalité : la ligne des yeux")
            << sous_la_ligne << QVector<QRectF>{QRectF(700, 300, 50, 44)} << 306.0 << 1.0 << QPointF(0, -4)
            << aucune << yeux;
    }
    void aimanter()
    {
        QFETCH(QRectF, boite);
        QFETCH(QVector<QRectF>, autres);
        QFETCH(double, ligne);
        QFETCH(double, zoom);
        QFETCH(QPointF, decalage);
        QFETCH(int, sorte_x);
        QFETCH(int, sorte_y);
        const Aimantation a = ::aimanter(
            boite, autres, std::isnan(ligne) ? std::nullopt : std::optional(ligne), seuil_aimantation(zoom));
        QCOMPARE(a.decalage, decalage);
        QCOMPARE(int(a.sorte_x), sorte_x);
        QCOMPARE(int(a.sorte_y), sorte_y);
        // The guide drawn is where the box now lies.
        const QRectF apres = boite.translated(a.decalage);
        if (a.sorte_y == SorteGuide::ligne_des_yeux)
            QCOMPARE(a.guide_y, apres.center().y());
        if (a.sorte_x == SorteGuide::centre)
            QCOMPARE(a.guide_x, apres.center().x());
        if (a.sorte_x == SorteGuide::bord)
            QVERIFY(a.guide_x == apres.left() || a.guide_x == apres.right());
        if (a.sorte_y == SorteGuide::bord)
            QVERIFY(a.guide_y == apres.top() || a.guide_y == apres.bottom());
    }

    void reperes_data()
    {
        QTest::addColumn<QRectF>("boite");
        QTest::addColumn<QVector<QRectF>>("autres");
        QTest::addColumn<double>("gauche");
        QTest::addColumn<double>("droite");
        QTest::addColumn<double>("hauteur");
        // The default wall: 3 px/cm, 2520 px wide, the floor on row 719.
        const QRectF boite(600, 374, 150, 90);
        QTest::newRow("seul : les bouts du mur") << boite << QVector<QRectF>() << 200.0 << 590.0 << 100.0;
        QTest::newRow("voisins des deux côtés")
            << boite << QVector<QRectF>{QRectF(300, 400, 172.5, 100), QRectF(864, 300, 30, 150)} << 42.5
            << 38.0 << 100.0;
        // Above it, below it, or over it: no neighbour.
        QTest::newRow("hors de sa hauteur")
            << boite
            << QVector<QRectF>{QRectF(500, 100, 50, 100), QRectF(800, 464, 50, 50), QRectF(650, 0, 50, 700)}
            << 200.0 << 590.0 << 100.0;
        QTest::newRow("le plus proche") << boite
                                        << QVector<QRectF>{QRectF(0, 374, 300, 90), QRectF(450, 374, 120, 90),
                                                           QRectF(900, 374, 30, 90), QRectF(780, 374, 30, 90)}
                                        << 10.0 << 10.0 << 100.0;
    }
    void reperes()
    {
        QFETCH(QRectF, boite);
        QFETCH(QVector<QRectF>, autres);
        QFETCH(double, gauche);
        QFETCH(double, droite);
        QFETCH(double, hauteur);
        const Reperes r = reperes_glissement(boite, autres, MesuresMur());
        QCOMPARE(r.ecart_gauche_cm, gauche);
        QCOMPARE(r.ecart_droite_cm, droite);
        QCOMPARE(r.hauteur_centre_cm, hauteur);
    }

    void texte_centimetres_data()
    {
        QTest::addColumn<double>("cm");
        QTest::addColumn<QString>("texte");
        QTest::newRow("demi") << 42.5 << QStringLiteral("42,5");
        QTest::newRow("entier") << 38.0 << QStringLiteral("38,0");
        QTest::newRow("arrondi") << 145.04999 << QStringLiteral("145,0");
        QTest::newRow("presque zéro") << -0.04 << QStringLiteral("0,0");
        QTest::newRow("négatif") << -12.26 << QStringLiteral("-12,3");
    }
    void texte_centimetres()
    {
        QFETCH(double, cm);
        QFETCH(QString, texte);
        QCOMPARE(::texte_centimetres(cm), texte);
    }

    void graduations_data()
    {
        QTest::addColumn<double>("origine");
        QTest::addColumn<double>("pixels_par_cm");
        QTest::addColumn<double>("longueur");
        QTest::addColumn<double>("cm_max");
        QTest::addColumn<QList<int>>("marques");
        QTest::addColumn<QList<int>>("chiffrees");
        const auto suite = [](int de, int a, int pas) {
            QList<int> l;
            for (int v = de; v <= a; v += pas)
                l << v;
            return l;
        };
        // Numbers need 30 pixels. Zoom 0.75 on a 3 px/cm wall, its left end
        // 20 pixels into the ruler.
        QTest::newRow("zoom 0,75") << 20.0 << 2.25 << 400.0 << 840.0 << suite(0, 160, 10)
                                   << QList<int>{0, 50, 100, 150};
        // Zoom 2, scrolled: the wall's left end 1000 pixels before the ruler.
        QTest::newRow("zoom 2, défilé")
            << -1000.0 << 6.0 << 400.0 << 840.0 << suite(170, 230, 10) << QList<int>{200};
        // Zoom about 0.1: 10 cm would be 3.2 pixels, 50 only 16 for a number.
        QTest::newRow("zoom 0,1") << 30.0 << 0.32 << 400.0 << 840.0 << suite(0, 800, 50)
                                  << QList<int>{0, 100, 200, 300, 400, 500, 600, 700, 800};
        // Zoom about 0.2: marks every 10 cm (6.2 pixels), numbers every 50 (31 pixels).
        QTest::newRow("zoom 0,2") << 0.0 << 0.62 << 1000.0 << 840.0 << suite(0, 840, 10) << suite(0, 800, 50);
        // The left ruler: up the wall is up the screen, the floor on row
        // 500, a wall 240 cm high.
        QTest::newRow("règle de gauche")
            << 500.0 << -2.0 << 600.0 << 240.0 << suite(0, 240, 10) << QList<int>{0, 50, 100, 150, 200};
        QTest::newRow("mur hors de la règle")
            << 900.0 << 2.0 << 400.0 << 840.0 << QList<int>() << QList<int>();
    }
    // Marks at their place, numbers never closer than the width they take.
    void graduations()
    {
        QFETCH(double, origine);
        QFETCH(double, pixels_par_cm);
        QFETCH(double, longueur);
        QFETCH(double, cm_max);
        QFETCH(QList<int>, marques);
        QFETCH(QList<int>, chiffrees);
        const QVector<Graduation> g = graduations_regle(origine, pixels_par_cm, longueur, 0, cm_max, 30);
        QList<int> vues;
        QList<int> vues_chiffrees;
        double derniere = qQNaN();
        for (const Graduation &m : g) {
            vues << m.cm;
            QCOMPARE(m.position, origine + m.cm * pixels_par_cm);
            QVERIFY(m.position >= 0 && m.position <= longueur);
            if (m.chiffree) {
                vues_chiffrees << m.cm;
                QVERIFY(std::isnan(derniere) || std::abs(m.position - derniere) >= 30);
                derniere = m.position;
            }
        }
        QCOMPARE(vues, marques);
        QCOMPARE(vues_chiffrees, chiffrees);
    }

    // The rulers take the view's margins only while the wall shows: the
    // start logo is placed in the whole viewport as before, and the wall
    // still fits whole in what the rulers leave.
    void regles_avec_le_mur_seulement()
    {
        ouvrir();
        auto *haut = vue->findChild<RegleMur *>(QStringLiteral("regle_horizontale"));
        auto *gauche = vue->findChild<RegleMur *>(QStringLiteral("regle_verticale"));
        QVERIFY(haut && gauche);
        QVERIFY(!haut->accessibleName().isEmpty() && !gauche->accessibleName().isEmpty());
        QVERIFY(haut->isVisible() && gauche->isVisible());
        const int e = RegleMur::epaisseur;
        QCOMPARE(vue->viewport()->geometry(), vue->contentsRect().adjusted(e, e, 0, 0));
        QCOMPARE(haut->geometry().bottom() + 1, vue->viewport()->geometry().top());
        QCOMPARE(gauche->geometry().right() + 1, vue->viewport()->geometry().left());
        const QRectF montre = vue->mapToScene(vue->viewport()->rect()).boundingRect();
        QVERIFY(montre.adjusted(-1, -1, 1, 1).contains(vue->sceneRect()));
        QVERIFY(!vue->horizontalScrollBar()->isVisible() && !vue->verticalScrollBar()->isVisible());

        vue->affichage_du_logo();
        QVERIFY(!haut->isVisible() && !gauche->isVisible());
        QCOMPARE(vue->viewport()->geometry(), vue->contentsRect());
        // As a view that never showed a wall places it.
        MonGraphiqueVueMur neuve;
        QCOMPARE(vue->sceneRect(), neuve.sceneRect());
        QCOMPARE(vue->transform(), neuve.transform());

        vue->afficher_mur();
        QVERIFY(haut->isVisible());
        vue->montrer_guides(false);
        QVERIFY(!haut->isVisible() && !gauche->isVisible());
        QCOMPARE(vue->viewport()->geometry(), vue->contentsRect());
    }

    // The eye line is drawn at its setting's height, read when it is drawn;
    // hidden with the guides.
    void ligne_des_yeux_dessinee()
    {
        ouvrir();
        const auto ligne_sur = [&](double hauteur) {
            const QImage image = vue->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const int y = int(std::floor(rangee_ligne_des_yeux(hauteur)));
            int n = 0;
            for (int x = 0; x < image.width(); ++x)
                n += QColor(image.pixel(x, y)) == MonGraphiqueVueMur::couleur_ligne_des_yeux ? 1 : 0;
            return n;
        };
        // Dashes of 6 pixels every 10 across the wall.
        const int largeur = vue->viewport()->width();
        QVERIFY2(ligne_sur(145) > largeur / 3, qPrintable(QString::number(ligne_sur(145))));
        QCOMPARE(ligne_sur(160), 0);
        QVERIFY(reglage::hauteur_ligne_des_yeux.ecrire(160));
        QVERIFY(ligne_sur(160) > largeur / 3);
        QCOMPARE(ligne_sur(145), 0);
        vue->montrer_guides(false);
        QCOMPARE(ligne_sur(160), 0);
    }

    void glisser_pres_de_la_ligne_des_yeux_data()
    {
        QTest::addColumn<int>("ecart");
        QTest::addColumn<int>("modificateurs");
        QTest::addColumn<bool>("aimante");
        QTest::newRow("5 px au-dessous") << 5 << int(Qt::NoModifier) << true;
        QTest::newRow("5 px au-dessus") << -5 << int(Qt::NoModifier) << true;
        QTest::newRow("5 px, Alt") << 5 << int(Qt::AltModifier) << false;
        QTest::newRow("12 px") << 12 << int(Qt::NoModifier) << false;
    }
    // A drag dropped 5 screen pixels from the eye line lands on it: the
    // model's centre is at 145 cm, one step of the history, which undo takes
    // back whole. With Alt held, or farther away, it stays where dropped.
    void glisser_pres_de_la_ligne_des_yeux()
    {
        QFETCH(int, ecart);
        QFETCH(int, modificateurs);
        QFETCH(bool, aimante);
        ouvrir();
        const QString identite = QStringLiteral("QGraphicsPathItem_1");
        QGraphicsItem *panneau = item_de(*vue, identite);
        QVERIFY(panneau);
        const QPointF depart = centre(identite);
        const QPointF position = panneau->pos();
        const int etapes = historique->pile()->count();
        const double zoom = vue->transform().m11();
        const double echelle = vue->mesures_affichees().echelle;

        const QPointF cible(vue->viewportTransform().map(boite_modele(panneau).center()).x() + 40,
                            rangee_ligne_des_yeux(145) + ecart);
        glisser(panneau, cible, Qt::KeyboardModifiers(modificateurs), false);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(vue->glissement_en_cours());
        QCOMPARE(vue->aimantation_du_glissement().sorte_y,
                 aimante ? SorteGuide::ligne_des_yeux : SorteGuide::aucune);
        // The guide that holds is drawn while it holds, and only then.
        const int guide = pixels_de(vue->viewport()->grab().toImage(), MonGraphiqueVueMur::couleur_guide);
        QVERIFY2(aimante ? guide > vue->viewport()->width() / 2 : guide == 0,
                 qPrintable(QString::number(guide)));
        QTest::mouseRelease(vue->viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modificateurs),
                            cible.toPoint());
        QVERIFY(!vue->glissement_en_cours());
        QCOMPARE(pixels_de(vue->viewport()->grab().toImage(), MonGraphiqueVueMur::couleur_guide), 0);

        QCOMPARE(historique->pile()->count(), etapes + 1);
        const QPointF arrivee = centre(identite);
        // The drag moved it right by about 40 screen pixels, unpulled across.
        QVERIFY(std::abs(arrivee.x() - depart.x() - 40 / zoom / echelle) < 1.5 / zoom / echelle);
        if (aimante) {
            QVERIFY2(std::abs(arrivee.y() - 145) < 1e-6, qPrintable(QString::number(arrivee.y(), 'f', 9)));
        } else {
            const double attendu = 145 - ecart / zoom / echelle;
            QVERIFY2(std::abs(arrivee.y() - attendu) < 1.5 / zoom / echelle,
                     qPrintable(QString::number(arrivee.y(), 'f', 9)));
            QVERIFY(std::abs(arrivee.y() - 145) > 3 / zoom / echelle);
        }
        QVERIFY(memes_etats(historique->exposition().etat(), etat_du_mur(*vue)));

        historique->action_annuler()->trigger();
        QVERIFY(std::abs(centre(identite).x() - depart.x()) < 1e-6);
        QVERIFY(std::abs(centre(identite).y() - depart.y()) < 1e-6);
        QCOMPARE(item_de(*vue, identite)->pos(), position);
        historique->action_retablir()->trigger();
        QVERIFY(std::abs(centre(identite).y() - arrivee.y()) < 1e-6);
    }

    // Dragged with its top 4 screen pixels under the other item's top, the
    // panel takes it; the model's boxes have the same top.
    void glisser_vers_un_autre_element()
    {
        ouvrir();
        const QString id_panneau = QStringLiteral("QGraphicsPathItem_1");
        const QString id_oeuvre = QStringLiteral("MonGraphiquePixmapItemOeuvre_2");
        QGraphicsItem *panneau = item_de(*vue, id_panneau);
        QGraphicsItem *oeuvre = item_de(*vue, id_oeuvre);
        QVERIFY(panneau && oeuvre);
        const QTransform t = vue->viewportTransform();
        const QRectF p = t.mapRect(boite_modele(panneau));
        const QRectF o = t.mapRect(boite_modele(oeuvre));
        // Well left of it, clear of its edges and centre.
        glisser(panneau, QPointF(o.left() - 200, o.top() + 4 + p.height() / 2), Qt::NoModifier, false);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(vue->aimantation_du_glissement().sorte_y, SorteGuide::bord);
        QCOMPARE(vue->aimantation_du_glissement().sorte_x, SorteGuide::aucune);
        QCOMPARE(boite_modele(panneau).top(), boite_modele(oeuvre).top());
        QTest::mouseRelease(vue->viewport(), Qt::LeftButton, Qt::NoModifier,
                            t.map(boite_modele(panneau).center()).toPoint());
        const double echelle = vue->mesures_affichees().echelle;
        // Tops in centimetres: the panel 80 px high, the artwork 120.
        QVERIFY(std::abs((centre(id_panneau).y() + 40 / echelle) - (centre(id_oeuvre).y() + 60 / echelle)) <
                1e-6);
    }

    // The capture, which every export is made from, is the same with the
    // rulers and the eye line shown or not, while the view shows them.
    void capture_sans_les_guides()
    {
        ouvrir();
        const auto capture = [&] {
            vue->image_de_l_exposition();
            return QImage(chemin_donnees(QLatin1String(fichier_travail::capture_scene)));
        };
        QVERIFY(vue->guides_montres());
        const QImage vue_avec = vue->viewport()->grab().toImage();
        QVERIFY(pixels_de(vue_avec, MonGraphiqueVueMur::couleur_ligne_des_yeux) > 0);
        const QImage avec = capture();
        QVERIFY(!avec.isNull());
        QCOMPARE(pixels_de(avec, MonGraphiqueVueMur::couleur_ligne_des_yeux), 0);
        vue->montrer_guides(false);
        QCOMPARE(pixels_de(vue->viewport()->grab().toImage(), MonGraphiqueVueMur::couleur_ligne_des_yeux), 0);
        const QImage sans = capture();
        QCOMPARE(avec.size(), sans.size());
        QCOMPARE(ecart_maximal(avec, sans), 0);
    }
};

QTEST_MAIN(TestGuidesVueMur)
#include "test_guides_vue_mur.moc"

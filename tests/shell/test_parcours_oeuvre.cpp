// The road of one artwork through the real window: chosen in the loading
// tab, hung, framed with its reflection on wall 3, given a panel with its
// text and a character beside it, captured and viewed, then panned along in
// an animated GIF.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "dialogues_essai.h"
#include "fabrique_tolvani_gui.h"
#include "fichier_ouvrir.h"
#include "fixtures_image.h"
#include "gif_anime.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "signalement.h"
#include "tolvani_gui.h"
#include "visionnage_tolvani_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QGraphicsPathItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <vips/vips8>

namespace {

QPushButton *bouton(QWidget *parent, const QString &texte)
{
    for (auto *b : parent->findChildren<QPushButton *>())
        if (b->text() == texte || b->toolTip() == texte)
            return b;
    return nullptr;
}

bool proche(const QColor &a, const QColor &b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance;
}

// Mean absolute difference per channel of two pictures of the same size, pixel by pixel.
double ecart_pixels(const QImage &a, const QImage &b)
{
    const QImage pa = a.convertToFormat(QImage::Format_RGB32);
    const QImage pb = b.convertToFormat(QImage::Format_RGB32);
    double somme = 0;
    for (int y = 0; y < pa.height(); ++y)
        for (int x = 0; x < pa.width(); ++x) {
            const QRgb p = pa.pixel(x, y);
            const QRgb q = pb.pixel(x, y);
            somme += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return somme / (pa.width() * pa.height() * 3.0);
}

// Answers the GIF's name and drives its dialog where the program would wait for the user.
class DialoguesGif final : public DialoguesEssai
{
public:
    QString reponse;
    std::function<void(QDialog &)> pilote;
    QString nom_fichier_sauvegarde(QWidget *, const QString &, const QString &, const QString &) override
    {
        return reponse;
    }
    int executer(QDialog *dialogue) override
    {
        dialogue->show();
        if (QTest::qWaitForWindowExposed(dialogue) && pilote)
            pilote(*dialogue);
        return dialogue->result();
    }
};

} // namespace

class TestParcoursOeuvre final : public QObject
{
    Q_OBJECT

    // Answers the real size question of the "+" button with the size offered.
    DialoguesEssai taille_proposee;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_parcours_oeuvre"));
        Dialogues::installer(&taille_proposee);
    }
    void cleanupTestCase() { Dialogues::installer(nullptr); }

    void du_choix_au_visionnage()
    {
        QTemporaryDir images;
        QImage oeuvre(1500, 1000, QImage::Format_RGB32);
        oeuvre.fill(QColor(220, 180, 30));
        QVERIFY(oeuvre.save(images.filePath("tournesols.png")));
        // A phone's portrait photo: stored 1500 x 1000 on its side with
        // orientation 6, 1000 x 1500 upright, red at its top left.
        fixtures::jpeg_oriente(images.filePath("telephone.jpg"), 1000, 1500, 6);
        QDir().mkpath(repertoire_donnees());
        ecrire_donnee(cle::chem_charg_rep_images, images.path());

        TOLVANI_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTabWidget *onglets = fenetre.onglets();
        auto *fabrique = qobject_cast<Fabrique *>(onglets->widget(0));
        auto *chargement = qobject_cast<FichierOuvrir *>(onglets->widget(1));
        auto *visionnage = qobject_cast<Visionnage *>(onglets->widget(5));

        // 1. Pick the image in the loading tab, then "Open".
        onglets->setCurrentIndex(1);
        auto *arbre = chargement->findChild<QTreeView *>("treeView");
        auto *modele = qobject_cast<QFileSystemModel *>(arbre->model());
        QModelIndex index;
        QTRY_VERIFY((index = modele->index(images.filePath("tournesols.png"))).isValid() &&
                    arbre->visualRect(index).isValid());
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualRect(index).center());
        QCOMPARE(lire_texte(cle::chemin_image_oeuvre).value(),
                 QDir::toNativeSeparators(images.filePath("tournesols.png")));
        QTest::mouseClick(
            chargement->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Open),
            Qt::LeftButton);
        QCOMPARE(onglets->currentIndex(), 0);

        // 2. Wall 3.
        auto *murs = fabrique->findChild<QComboBox *>("combo_choix_mur");
        murs->setCurrentIndex(2);
        QTest::mouseClick(fabrique->findChild<QPushButton *>("bout_visio"), Qt::LeftButton);
        QCOMPARE(lire_premiere_ligne(cle::choix_du_mur).value(), QStringLiteral("mur_003"));

        // 3. Phase 2: hang it, select it with the mouse, frame it.
        fabrique->findChild<QComboBox *>("liste_menu")->setCurrentIndex(1);
        QTest::mouseClick(bouton(fabrique, "Ajoute l'image chargée au mur d'exposition"), Qt::LeftButton);
        MonGraphiqueVueMur *vue = fabrique->vue_mur();
        auto *accrochee = vue->dernier_item();
        QVERIFY(accrochee);
        const QPoint sur_l_oeuvre = vue->mapFromScene(accrochee->sceneBoundingRect().center());
        QTest::mouseClick(vue->viewport(), Qt::LeftButton, {}, sur_l_oeuvre);
        QVERIFY(accrochee->isSelected());
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("0"));
        // Arranged by the user, one wall pixel a pixel: the frame must not undo it.
        accrochee->setScale(1);
        accrochee->setPos(300, 200);
        const qreal echelle_sur_le_mur = accrochee->scale();

        fabrique->findChild<QComboBox *>("combo_medias")->setCurrentIndex(1);
        QTest::mouseClick(bouton(fabrique, "Appliquer"), Qt::LeftButton);
        auto *encadree = vue->dernier_item();
        QVERIFY(encadree != accrochee);
        // The 950 x 633 picture, shown 400 x 266, keeps its place; its 24 + 8
        // pixels of frame on every side are shown at the same 400 / 950 or so.
        const double echelle = 266.0 / 633.0;
        QCOMPARE(encadree->pixmap().width(), qRound(1014 * echelle));
        // At the work's scale on the wall.
        QCOMPARE(encadree->scale(), echelle_sur_le_mur);
        QVERIFY(qAbs(encadree->pos().y() - (200 - 32 * echelle * encadree->scale())) < 0.5);

        // 3b. The phone's photo, chosen and hung the same way, right of the
        // panel and away from the path of the GIF's middle frames.
        onglets->setCurrentIndex(1);
        QTRY_VERIFY((index = modele->index(images.filePath("telephone.jpg"))).isValid() &&
                    arbre->visualRect(index).isValid());
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualRect(index).center());
        QTest::mouseClick(
            chargement->findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Open),
            Qt::LeftButton);
        QCOMPARE(onglets->currentIndex(), 0);
        QTest::mouseClick(bouton(fabrique, "Ajoute l'image chargée au mur d'exposition"), Qt::LeftButton);
        auto *photo = vue->dernier_item();
        QVERIFY(photo && photo != encadree);
        // Standing: 633 x 950 once shrunk, shown 266 x 400.
        QCOMPARE(photo->pixmap().size(), QSize(266, 400));
        photo->setScale(1);
        photo->setPos(1600, 50);

        // 4. Phase 3: a panel, and a text typed in the zone laid on it.
        fabrique->findChild<QComboBox *>("liste_menu")->setCurrentIndex(2);
        auto *zone = fabrique->findChild<QTextEdit *>("texte_edit_panneau");
        zone->setFocus();
        QTest::keyClicks(zone, "Tournesols");
        QTest::keyClick(zone, Qt::Key_Return);
        QTest::keyClicks(zone, "1888");
        QTest::mouseClick(bouton(fabrique, "Panneau"), Qt::LeftButton);
        QTest::mouseClick(bouton(fabrique, "Texte"), Qt::LeftButton);
        QGraphicsPathItem *panneau = nullptr;
        QGraphicsTextItem *texte = nullptr;
        for (QGraphicsItem *item : vue->scene()->items()) {
            if (!panneau)
                panneau = qgraphicsitem_cast<QGraphicsPathItem *>(item);
            if (!texte)
                texte = qgraphicsitem_cast<QGraphicsTextItem *>(item);
        }
        QVERIFY(panneau && texte);
        QCOMPARE(texte->toPlainText(), QStringLiteral("Tournesols\n1888"));
        // Hung where the user drags them: the panel from (700, 150) to (1100, 550).
        panneau->setPos(690, 140);
        texte->setPos(720, 170);

        // 5. Phase 4: the first whole character, dragged to (2000, 250).
        fabrique->findChild<QComboBox *>("liste_menu")->setCurrentIndex(3);
        QTest::mouseClick(bouton(fabrique, "Ajouter"), Qt::LeftButton);
        auto *personnage = vue->dernier_item();
        QVERIFY(personnage && personnage != encadree);
        personnage->setPos(2000, 250);

        // 6. "Visuel": the capture, then the viewer tab, which shows it the
        // moment it comes up. Its refresh is held back meanwhile: only its
        // coming up can show the new capture.
        for (auto *minuterie : visionnage->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly))
            minuterie->stop();
        QImage montree_a_l_arrivee;
        const auto arrivee = connect(onglets, &QTabWidget::currentChanged, this, [&](int index) {
            const auto items = visionnage->vue()->scene()->items();
            if (index == 5 && !items.isEmpty())
                montree_a_l_arrivee = static_cast<QGraphicsPixmapItem *>(items.last())->pixmap().toImage();
        });
        QTest::mouseClick(fabrique->findChild<QPushButton *>("bout_visualiser_phase_4"), Qt::LeftButton);
        QTRY_COMPARE(onglets->currentIndex(), 5);
        disconnect(arrivee);
        const QImage capture(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QCOMPARE(capture.size(), QSize(2520, 720));
        QCOMPARE(montree_a_l_arrivee.convertToFormat(QImage::Format_ARGB32),
                 capture.convertToFormat(QImage::Format_ARGB32));
        // Left of the picture, the outer moulding band, grey (45, 45, 45).
        QVERIFY(proche(capture.pixelColor(300 - int(20 * echelle), 200 + 100), QColor(45, 45, 45), 12));
        // Then the black band, just before the picture.
        QVERIFY(proche(capture.pixelColor(300 - int(5 * echelle), 200 + 100), QColor(0, 0, 0), 20));
        // The picture where it was hung, a little changed by the reflection.
        const QColor centre = capture.pixelColor(300 + 200, 200 + 133);
        QVERIFY2(proche(centre, QColor(220, 180, 30), 70), qPrintable(centre.name()));
        // The phone's photo upright: red at its top left, blue at its top right, grey below.
        QVERIFY2(proche(capture.pixelColor(1610, 60), QColor(230, 20, 20), 40),
                 qPrintable(capture.pixelColor(1610, 60).name()));
        QVERIFY2(proche(capture.pixelColor(1600 + 255, 60), QColor(20, 20, 230), 40),
                 qPrintable(capture.pixelColor(1600 + 255, 60).name()));
        QVERIFY2(proche(capture.pixelColor(1610, 440), QColor(128, 128, 128), 40),
                 qPrintable(capture.pixelColor(1610, 440).name()));
        // Beyond the frame and its shadow: the wall of room 3.
        const QImage mur(QStringLiteral("ressources_tolvani/mur_003.png"));
        QVERIFY(proche(capture.pixelColor(1500, 300), mur.pixelColor(1500, 300), 12));
        // The panel: its translucent blue-grey over the wall.
        const QColor sous_panneau = mur.pixelColor(1000, 500);
        const double a = 160 / 255.0;
        const QColor panneau_attendu(qRound(sous_panneau.red() * (1 - a) + 120 * a),
                                     qRound(sous_panneau.green() * (1 - a) + 136 * a),
                                     qRound(sous_panneau.blue() * (1 - a) + 145 * a));
        QVERIFY2(proche(capture.pixelColor(1000, 500), panneau_attendu, 12),
                 qPrintable(capture.pixelColor(1000, 500).name()));
        // The black letters on it.
        int sombres = 0;
        const QRect lettres = texte->sceneBoundingRect().toRect();
        for (int y = lettres.top(); y <= lettres.bottom(); ++y)
            for (int x = lettres.left(); x <= lettres.right(); ++x)
                sombres += qGray(capture.pixel(x, y)) < 60;
        QVERIFY2(sombres > 30, qPrintable(QString::number(sombres)));
        // The character where it is opaque, the wall through its transparent background.
        const QImage figure = personnage->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        QPoint opaque(-1, -1), transparent(-1, -1);
        for (int y = figure.height() / 3; y < figure.height() && (opaque.x() < 0 || transparent.x() < 0); ++y)
            for (int x = 0; x < figure.width(); ++x) {
                if (opaque.x() < 0 && qAlpha(figure.pixel(x, y)) == 255 && x > 2 && y > 2)
                    opaque = {x, y};
                if (transparent.x() < 0 && qAlpha(figure.pixel(x, y)) == 0)
                    transparent = {x, y};
            }
        QVERIFY(opaque.x() >= 0 && transparent.x() >= 0);
        const QPoint sur_figure = QPoint(2000, 250) + opaque;
        QVERIFY2(proche(capture.pixelColor(sur_figure), figure.pixelColor(opaque), 4),
                 qPrintable(capture.pixelColor(sur_figure).name()));
        const QPoint a_cote = QPoint(2000, 250) + transparent;
        QVERIFY(proche(capture.pixelColor(a_cote), mur.pixelColor(a_cote), 12));

        // 7. The viewer shows that capture within about a second.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const auto items = visionnage->vue()->scene()->items();
                if (items.isEmpty())
                    return false;
                const QImage montree = static_cast<QGraphicsPixmapItem *>(items.last())->pixmap().toImage();
                return montree.size() == QSize(2520, 720) &&
                       proche(montree.pixelColor(300 - int(20 * echelle), 300), QColor(45, 45, 45), 12);
            }(),
            3000);

        // 8. The animated GIF, the framed artwork moved where the middle frame passes.
        // Chosen on the phase 5 page, whose rate stays at 15.
        // Its right edge at 1479, inside the middle frame (columns 1000 to 1499).
        encadree->setPos(1480 - encadree->pixmap().width(), 200);
        fabrique->findChild<QComboBox *>("liste_menu")->setCurrentIndex(4);
        fabrique->findChild<QComboBox *>("liste_sauvegarde")->setCurrentIndex(1);
        fabrique->findChild<QComboBox *>("combo_choix_decalage_gif_anim")->setCurrentText("25");
        QCOMPARE(reglage::decalage_gif.lire(), 25);
        QCOMPARE(reglage::fps_gif.lire(), 15);
        QTemporaryDir sortie;
        DialoguesGif dialogues;
        dialogues.reponse = sortie.filePath("parcours");
        QString message;
        dialogues.pilote = [&](QDialog &dialogue) {
            QTest::mouseClick(dialogue.findChild<QPushButton *>("depart"), Qt::LeftButton);
            auto *fermer = dialogue.findChild<QPushButton *>("bouton_fermer");
            QTRY_VERIFY_WITH_TIMEOUT(fermer->isVisible(), 120000);
            message = dialogue.findChild<QLabel *>("label_chemin_d_enregistrement")->text();
            QTest::mouseClick(fermer, Qt::LeftButton);
        };
        Dialogues::installer(&dialogues);
        QTest::mouseClick(fabrique->findChild<QPushButton *>("bout_enregistrer_gif_anime"), Qt::LeftButton);
        Dialogues::installer(&taille_proposee);
        QCOMPARE(message, QStringLiteral("Votre animation gif a été enregistrée ici :"));
        const QString gif = sortie.filePath("parcours.gif");
        QVERIFY(CapterCommandesTolVani::contenu().contains(
            "(* Action) Gif animé sauvegardé ici (chemin + nom de fichier) : " + gif + '\n'));

        // Frame n shows capture columns 25 n to 25 n + 499.
        const QImage capture_gif(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QImageReader lecteur(gif);
        QCOMPARE(lecteur.format(), QByteArray("gif"));
        QCOMPARE(lecteur.imageCount(), nombre_images_gif(25));
        const int milieu = nombre_images_gif(25) / 2;
        QImage image;
        for (int n = 0; n <= milieu; ++n)
            image = lecteur.read();
        QCOMPARE(image.size(), QSize(500, 720));
        const double ecart = ecart_pixels(image, capture_gif.copy(milieu * 25, 0, 500, 720));
        QVERIFY2(ecart < 6.0, qPrintable(QString::number(ecart)));
        // One offset further either way is clearly worse: the window is where the path puts it.
        for (int voisine : {milieu - 1, milieu + 1}) {
            const double autre = ecart_pixels(image, capture_gif.copy(voisine * 25, 0, 500, 720));
            QVERIFY2(autre > 2 * ecart, qPrintable(QString::number(autre)));
        }
        const QPoint sur_oeuvre = encadree->sceneBoundingRect().center().toPoint();
        const QPoint dans_l_image = sur_oeuvre - QPoint(milieu * 25, 0);
        QVERIFY2(proche(image.pixelColor(dans_l_image), capture_gif.pixelColor(sur_oeuvre), 16),
                 qPrintable(image.pixelColor(dans_l_image).name()));
        QVERIFY2(proche(image.pixelColor(dans_l_image), QColor(220, 180, 30), 70),
                 qPrintable(image.pixelColor(dans_l_image).name()));
        // The frame's right edge to the pixel (its left edge is under the panel):
        // the grey moulding, then the black band inside it.
        const int bord_droit = 1479 - milieu * 25;
        QVERIFY2(proche(image.pixelColor(bord_droit - int(12 * echelle), 300), QColor(45, 45, 45), 16),
                 qPrintable(image.pixelColor(bord_droit - int(12 * echelle), 300).name()));
        QVERIFY2(proche(image.pixelColor(bord_droit - int(28 * echelle), 300), QColor(0, 0, 0), 20),
                 qPrintable(image.pixelColor(bord_droit - int(28 * echelle), 300).name()));
    }

    // The artwork lists keep one path per line: a picture whose name holds a
    // line break is refused when chosen, and "+" refuses such a path too.
    void nom_a_saut_de_ligne_refuse_au_choix()
    {
        QTemporaryDir images;
        QImage oeuvre(300, 200, QImage::Format_RGB32);
        oeuvre.fill(QColor(40, 160, 60));
        QVERIFY(oeuvre.save(images.filePath("ordinaire.png")));
        const QString coupe = images.filePath("ligne\nsuite.png");
        QVERIFY(QFile::copy(images.filePath("ordinaire.png"), coupe));
        QDir(repertoire_donnees()).removeRecursively();
        QDir().mkpath(repertoire_donnees());
        ecrire_donnee(cle::chem_charg_rep_images, images.path());

        TOLVANI_GUI fenetre;
        fenetre.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
        QTabWidget *onglets = fenetre.onglets();
        auto *fabrique = qobject_cast<Fabrique *>(onglets->widget(0));
        auto *chargement = qobject_cast<FichierOuvrir *>(onglets->widget(1));
        onglets->setCurrentIndex(1);
        auto *arbre = chargement->findChild<QTreeView *>("treeView");
        auto *modele = qobject_cast<QFileSystemModel *>(arbre->model());
        const auto cliquer = [&](const QString &chemin) {
            QModelIndex index;
            QTRY_VERIFY((index = modele->index(chemin)).isValid() && arbre->visualRect(index).isValid());
            QTest::mouseClick(arbre->viewport(), Qt::LeftButton, {}, arbre->visualRect(index).center());
        };
        const QString attendu = QDir::toNativeSeparators(images.filePath("ordinaire.png"));
        cliquer(images.filePath("ordinaire.png"));
        QCOMPARE(lire_texte(cle::chemin_image_oeuvre).value(), attendu);

        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        cliquer(coupe);
        QCOMPARE(lire_texte(cle::chemin_image_oeuvre).value(), attendu);
        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.first().first().toString().contains("retour à la ligne"),
                 qPrintable(echecs.first().first().toString()));

        // "+" hangs the picture last accepted.
        MonGraphiqueVueMur *vue = fabrique->vue_mur();
        vue->changer_de_mur();
        vue->afficher_image_oeuvre();
        QVERIFY(vue->dernier_item());
        QCOMPARE(lire_donnee(cle::capture_oeuvres_chargees).value(), QStringList{attendu + '\n'});

        // A path with a break that reached the key by another way.
        auto *avant = vue->dernier_item();
        ecrire_donnee(cle::chemin_image_oeuvre, coupe);
        vue->afficher_image_oeuvre();
        QCOMPARE(vue->dernier_item(), avant);
        QCOMPARE(echecs.size(), 2);
        QVERIFY(echecs.last().first().toString().startsWith("L'oeuvre n'a pas été accrochée"));
        QCOMPARE(lire_donnee(cle::capture_oeuvres_chargees).value(), QStringList{attendu + '\n'});
    }
};

QTEST_MAIN(TestParcoursOeuvre)
#include "test_parcours_oeuvre.moc"

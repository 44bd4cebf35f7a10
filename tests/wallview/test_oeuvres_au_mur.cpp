#include "capter_commandes_tolvani.h"
#include "capture_exposition.h"
#include "dialogues.h"
#include "dialogues_essai.h"
#include "etat_mur.h"
#include "fixtures_mur.h"
#include "garde_blocage.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mesures_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "signalement.h"

#include <QDialog>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <vips/vips8>

namespace {

// Answers the save dialogs with a scripted name ("" = cancel).
class DialoguesScriptes final : public DialoguesEssai
{
public:
    QString reponse;
    QString dernier_titre;
    QString dernier_dossier;
    int appels = 0;
    QString nom_fichier_sauvegarde(QWidget *, const QString &titre, const QString &dossier,
                                   const QString &) override
    {
        // The title and folder are recorded even for a cancelled dialog, so a test can check what
        // the view asked for once the call has returned.
        ++appels;
        dernier_titre = titre;
        dernier_dossier = dossier;
        return reponse;
    }
    // The GIF dialog, opened once a name is given, is closed at once.
    int executer(QDialog *) override { return QDialog::Rejected; }
};

// No format is passed to save(), so the suffix of nom decides between JPEG and PNG. The single
// flat colour lets a test tell from one pixel which source an artwork was made from.
QString ecrire_oeuvre(const QString &dossier, const QString &nom, const QSize &taille, const QColor &couleur)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    const QString chemin = dossier + '/' + nom;
    image.save(chemin);
    return chemin;
}

// Scene points within half a unit: the copy's pixmap has whole pixels.
bool proches(const QPointF &p, const QPointF &q)
{
    // Each axis is compared strictly on its own: a gap of 0.4 passes, 0.5 fails. A framed width of
    // 664 shown at two thirds is 442.67, rounded to 443; at scale 1.7 that excess of 0.33 is about
    // 0.57, or 0.28 on each side of the centre, within the limit.
    return qAbs(p.x() - q.x()) < 0.5 && qAbs(p.y() - q.y()) < 0.5;
}

// QString::count would also count overlapping matches, but the callers pass whole log lines ending
// in a newline, which cannot overlap.
int compter(const QString &texte, const QString &motif)
{
    return texte.count(motif);
}

// Gives the register in its own order as "index|path" strings, so one comparison checks order,
// numbering and sources together. The identity is left out, since it differs from item to item;
// tests compare it separately.
QStringList triplets(const MonGraphiqueVueMur &vue)
{
    QStringList resultat;
    for (const auto &t : vue.registre())
        resultat << t.index + '|' + t.chemin;
    return resultat;
}

} // namespace

// The pictures and the scripted dialogs last for the whole run, while init() and cleanup() make
// and destroy the data directory's contents and the view around each test. A test may therefore
// leave any setting behind, but must not alter the shared pictures a and b.
class TestOeuvresAuMur final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    // a is a red 1200 x 1600 JPEG, large enough to be reduced on loading; b is a blue 600 x 300
    // PNG, small enough to be kept at its size. Between them they cover both ways of loading.
    QString a, b;
    // Installed by address for the whole run, so it has to stay alive as long as the tests do. Its
    // answer carries over from one test to the next: a test that saves sets reponse first.
    DialoguesScriptes dialogues;
    std::unique_ptr<MonGraphiqueVueMur> vue;

    // Hangs a picture the way the loading tab does: the path goes into its key, then the view
    // reads the key. The result is dernier_item(); the tests that expect a refusal start from a
    // view where nothing was hung, so a null there means the picture was refused.
    MonGraphiquePixmapItemOeuvre *accrocher(const QString &chemin)
    {
        ecrire_donnee(cle::chemin_image_oeuvre, chemin);
        vue->afficher_image_oeuvre();
        return vue->dernier_item();
    }
    // Clears first so that the item ends up selected alone, and so that the selection really
    // changes. A newly hung artwork is already selected, and setSelected(true) by itself would
    // then send no signal to the view.
    void selectionner(QGraphicsItem *item)
    {
        vue->scene()->clearSelection();
        item->setSelected(true);
    }

private Q_SLOTS:
    // Starts vips before any picture goes through it, then fills the shared folder. The odd
    // entries all carry a .png name, so a check on the suffix alone would let them through.
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_oeuvres_au_mur"));
        Dialogues::installer(&dialogues);
        a = ecrire_oeuvre(images.path(), "portrait.jpg", {1200, 1600}, QColor(200, 40, 40));
        b = ecrire_oeuvre(images.path(), "paysage.png", {600, 300}, QColor(40, 40, 200));
        // Named like pictures, but not regular files.
        QVERIFY(QDir(images.path()).mkdir("dossier.png"));
        QVERIFY(QFile::link(b, images.filePath("lien_paysage.png")));
#if defined(Q_OS_UNIX)
        // Opening a FIFO for reading waits until something opens it for writing, and nothing here
        // does. A view that opened this path would hang instead of failing.
        QVERIFY(garde::creer_fifo(images.filePath("attente.png")));
        QVERIFY(QFile::link(images.filePath("attente.png"), images.filePath("lien_fifo.png")));
        // /dev/zero opens at once but never reaches an end, so a loader that read the whole file
        // would not finish. It covers a case that a test for FIFOs alone would miss.
        QVERIFY(QFile::link("/dev/zero", images.filePath("lien_zero.png")));
        QVERIFY(garde::creer_socket(images.filePath("prise.png")));
#endif
    }

    // Starts each test from an empty data directory, then writes the settings before the view is
    // created, so that whatever the view reads when it is made or shows the wall is already in
    // place.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        // The first row of ombres() expects exactly these values: a radius of 20 and an offset of
        // 3 by 3. capture_ombre_inchangee() repeats them by hand too, so a change here must be
        // made in both.
        ecrire_donnee(cle::ombre_portee_sur_oeuvre, "Ombre portée oeuvre");
        ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, "20");
        ecrire_donnee(cle::decalage_horizontal_ombre_oeuvre, "3");
        ecrire_donnee(cle::decalage_vertical_ombre_oeuvre, "3");
        ecrire_donnee(cle::reflet_sur_oeuvre, "");
        // The export flag starts at "0", so the tests of a failed or cancelled save can show that
        // it was left alone, and those of a successful one that it became "1".
        ecrire_donnee(cle::fin_exportation_exposition_image, "0");
        vue = std::make_unique<MonGraphiqueVueMur>();
        vue->afficher_mur();
    }

    void cleanup()
    {
        // Destroyed here rather than by the next init(), so that no view is still alive when the
        // data directory is wiped. Resetting an already empty pointer does nothing, which lets a
        // test destroy the view itself.
        vue.reset();
    }

    void deux_oeuvres_accrochees()
    {
        // The model follows the wall, as in the workshop: the second work finds the first.
        HistoriqueMur historique(vue.get());
        // init() writes no intermediate size, and the longer side then comes out at 950: 1200 x
        // 1600 becomes 712.5 x 950, kept as 712 x 950. The 600 x 300 picture is already below that
        // and keeps its size.
        auto *premiere = accrocher(a);
        // The large image went through the intermediate size; the small one is copied.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre.png")).size(), QSize(712, 950));
        auto *seconde = accrocher(b);
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre.png")).size(), QSize(600, 300));
        QVERIFY(premiere && seconde && premiere != seconde);
        // Side by side at their real size: the second in the free place on the first's right.
        QVERIFY(seconde->sceneBoundingRect().left() > premiere->sceneBoundingRect().right());
        // The longer side of every new artwork is 400 when the wall needs no more.
        QCOMPARE(premiere->pixmap().height(), 400);
        QCOMPARE(seconde->pixmap().size(), QSize(400, 200));
        // Hanging moves the selection to the new artwork, so tests that need nothing selected, or
        // another artwork, have to say so afterwards.
        QVERIFY(!premiere->isSelected());
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{seconde});
        QCOMPARE(premiere->zValue(), 0.0);
        // Added last, drawn above.
        seconde->setPos(premiere->pos());
        // items(point) lists the topmost item first. Both artworks have a z-value of 0, so it is
        // their order in the scene that puts the second above the first.
        QCOMPARE(vue->scene()->items(premiere->mapToScene(QPointF(5, 5))).first(),
                 static_cast<QGraphicsItem *>(seconde));
        QCOMPARE(triplets(*vue), (QStringList{"0|" + a, "1|" + b}));
        QCOMPARE(lire_texte(cle::capture_oeuvres_chargees).value(), a + '\n' + b + '\n');
        // The bounding rectangle of a smoothly drawn pixmap item has half a unit more on each side.
        QVERIFY(CapterCommandesTolVani::contenu().contains(
            "(* Traitement) Taille initiale en pixels de l'oeuvre chargée et adaptée à la vue : 401x201\n"));
    }

    void seuls_les_fichiers_ordinaires_sont_ouverts_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("accrochee");
        // A link is judged by what it leads to: this one ends at a regular picture and is
        // accepted, while the links below to a FIFO or a device are refused like their targets.
        QTest::newRow("lien vers une image") << "lien_paysage.png" << true;
        QTest::newRow("dossier") << "dossier.png" << false;
#if defined(Q_OS_UNIX)
        QTest::newRow("fifo") << "attente.png" << false;
        QTest::newRow("lien vers une fifo") << "lien_fifo.png" << false;
        QTest::newRow("lien vers /dev/zero") << "lien_zero.png" << false;
        QTest::newRow("socket") << "prise.png" << false;
#endif
    }
    void seuls_les_fichiers_ordinaires_sont_ouverts()
    {
        QFETCH(QString, nom);
        QFETCH(bool, accrochee);
        MonGraphiquePixmapItemOeuvre *item = nullptr;
        // The hanging runs under the guard because a mistake here would show as an endless wait.
        // The guard is handed the path of the FIFO on which the call could be stuck.
        QVERIFY(garde::revient_sans_blocage([&] { item = accrocher(images.filePath(nom)); },
                                            {images.filePath("attente.png")}));
        QCOMPARE(item != nullptr, accrochee);
        // The wall picture is itself an item of the scene: one item means the wall alone, two the
        // wall and the artwork.
        QCOMPARE(vue->scene()->items().size(), accrochee ? 2 : 1);
        if (accrochee)
            QCOMPARE(item->pixmap().size(), QSize(400, 200));
        else
            QVERIFY(vue->registre().isEmpty());
    }

#if defined(Q_OS_UNIX)
    // The source is a good picture when it is hung and a FIFO when it is read again, so a check
    // made only at hanging time would not be enough.
    void source_remplacee_par_une_fifo()
    {
        QTemporaryDir dossier;
        const QString source =
            ecrire_oeuvre(dossier.path(), "changeante.png", {600, 300}, QColor(90, 20, 20));
        auto *oeuvre = accrocher(source);
        QVERIFY(oeuvre);
        QVERIFY(QFile::remove(source));
        QVERIFY(garde::creer_fifo(source));
        // Removed so that the file found afterwards can only come from the selection below, and
        // not from an earlier one.
        QFile::remove(chemin_donnees("image_oeuvre_selectionnee.png"));
        // Selecting the artwork reads its source again: not a FIFO. The
        // picture kept with the artwork stands in for it.
        QVERIFY(garde::revient_sans_blocage([&] { selectionner(oeuvre); }, {source}));
        // 600 x 300 is the size of the loaded picture, not of the 400 x 200 pixmap on the wall, so
        // what stands in for the source is kept at full working size.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre_selectionnee.png")).size(), QSize(600, 300));
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{oeuvre});
    }
#endif

    // The register gets one entry for each hanging, duplicates included, while the list of loaded
    // artworks names a path once.
    void meme_image_deux_fois()
    {
        accrocher(a);
        accrocher(a);
        QCOMPARE(triplets(*vue), (QStringList{"0|" + a, "1|" + a}));
        QCOMPARE(lire_texte(cle::capture_oeuvres_chargees).value(), a + '\n');
    }

    void cadre_puis_selection_de_la_copie()
    {
        auto *originale = accrocher(a);
        selectionner(originale);
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("0"));
        // The working image is the 712 x 950 intermediate picture, neither the 1200 x 1600 source
        // nor the 300 x 400 pixmap shown. Treatments therefore measure their frames and borders in
        // its pixels.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre_selectionnee.png")).size(), QSize(712, 950));

        ecrire_donnee(cle::choix_media_oeuvre, "Cadre noir classique");
        ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, "24");
        ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, "8");
        // Taken from the pixmap's own rectangle, because the bounding rectangle of a smoothly
        // drawn item is half a unit larger on each side.
        const QPointF centre_avant =
            originale->mapToScene(QRectF(QPointF(0, 0), originale->pixmap().size()).center());
        const QPointF position_avant = originale->pos();
        vue->traitement_de_l_oeuvre();
        auto *encadree = vue->dernier_item();
        QVERIFY(encadree != originale);
        // The frame grows evenly around the picture, which keeps its place.
        QVERIFY(proches(encadree->mapToScene(QRectF(QPointF(0, 0), encadree->pixmap().size()).center()),
                        centre_avant));
        QVERIFY(encadree->pos().x() < position_avant.x() && encadree->pos().y() < position_avant.y());
        // A treatment adds an entry and does not remove that of the artwork it replaces, so the
        // copy is at index 1 although it is the one artwork on the wall.
        QCOMPARE(vue->registre().size(), 2);
        QCOMPARE(vue->registre()[1].identite, vue->identite_item(encadree));
        // The framed working image: 712 + 2 x (24 + 8) wide.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre_selectionnee.png")).size(), QSize(776, 1014));

        // While the frame flag is set, index 1 is written halved.
        selectionner(encadree);
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("0"));
        // Hanging another artwork ends the halving: the same copy, selected again, is now written
        // with its true index 1, where integer halving had given 0 before.
        accrocher(b);
        selectionner(encadree);
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("1"));
    }

    // Each treatment works on the artwork's own original and registers its
    // copy under it, whatever the loading tab has picked since.
    void second_traitement_garde_l_oeuvre_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<QSize>("travail"); // the working image after the second treatment
        // The 712 x 950 intermediate picture, framed or bordered once, not twice.
        QTest::newRow("Cadre noir classique") << "Cadre noir classique" << QSize(776, 1014);
        // The border adds 20 on the left and right and 30 at the top and bottom: 712 + 40 = 752
        // and 950 + 60 = 1010. Applied again on its own result it would give 792 x 1070.
        QTest::newRow("Sous verre, bordure") << "Sous verre, bordure" << QSize(752, 1010);
        QTest::newRow("Photo brute") << "Photo brute" << QSize(712, 950);
    }
    // Treats the red artwork, then treats the copy, while the loading tab's key names the blue
    // one. Size, centre colour, register, log and saved state must all still lead back to a.
    void second_traitement_garde_l_oeuvre()
    {
        QFETCH(QString, media);
        QFETCH(QSize, travail);
        ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, "24");
        ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, "8");
        ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, "0, 0, 0");
        ecrire_donnee(cle::largeur_bordure_oeuvre_sous_verre, "20");
        ecrire_donnee(cle::hauteur_bordure_oeuvre_sous_verre, "30");
        ecrire_donnee(cle::choix_media_oeuvre, media);
        auto *rouge = accrocher(a);
        auto *bleue = accrocher(b); // the loading tab now holds b
        bleue->setPos(900, 100);
        const QImage bleue_avant = bleue->pixmap().toImage();

        selectionner(rouge);
        vue->traitement_de_l_oeuvre();
        auto *une_fois = vue->dernier_item();
        QVERIFY(une_fois != rouge);
        selectionner(une_fois);
        // Selecting the copy logs the path of the source picture, not that of a working file: the
        // copy remembers which artwork it came from.
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            "(* Traitement) Chemin image (oeuvre) sélectionné dans la vue : " + a + '\n'));
        // The log's length is noted here so that the checks on suite see the second treatment
        // alone; b was already logged when it was hung.
        const int journal = CapterCommandesTolVani::contenu().size();
        vue->traitement_de_l_oeuvre();
        auto *deux_fois = vue->dernier_item();
        QVERIFY(deux_fois != une_fois);

        // Still the red portrait, treated from its original.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre_selectionnee.png")).size(), travail);
        const QImage image = deux_fois->pixmap().toImage();
        // The centre lies well inside any frame or border, so its colour shows which picture was
        // treated.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(200, 40, 40));
        // Indexes 2 and 3 are the two copies, both under a. The loaded list below stays at two
        // lines, since a treatment registers a copy but loads no new path.
        QCOMPARE(triplets(*vue), (QStringList{"0|" + a, "1|" + b, "2|" + a, "3|" + a}));
        QCOMPARE(lire_texte(cle::capture_oeuvres_chargees).value(), a + '\n' + b + '\n');
        const QString suite = CapterCommandesTolVani::contenu().mid(journal);
        QVERIFY(suite.contains("(* Traitement) Chemin image (oeuvre) chargée : " + a + '\n'));
        QVERIFY(!suite.contains(b));
        const EtatMur etat = etat_du_mur(*vue);
        for (const ElementMur &e : etat.elements) {
            if (e.identite == vue->identite_item(deux_fois))
                QCOMPARE(e.chemin_original, a);
            if (e.identite == vue->identite_item(bleue))
                QCOMPARE(e.chemin_original, b);
        }
        // The other artwork is left as it was.
        QVERIFY(vue->scene()->items().contains(bleue));
        QCOMPARE(bleue->pos(), QPointF(900, 100));
        QCOMPARE(bleue->pixmap().toImage(), bleue_avant);
        QCOMPARE(vue->registre()[1].identite, vue->identite_item(bleue));
    }

    void panneau_selectionne_ne_change_rien()
    {
        auto *oeuvre = accrocher(b);
        selectionner(oeuvre);
        // The whole contents are kept, not just the size, so that rewriting the file with another
        // picture of the same dimensions would be noticed.
        const QByteArray travail = [] {
            QFile f(chemin_donnees("image_oeuvre_selectionnee.png"));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        auto *panneau = vue->scene()->addRect(0, 0, 100, 50);
        // Items made by addRect() are not selectable by default, and setSelected(true) would be
        // ignored without this flag.
        panneau->setFlag(QGraphicsItem::ItemIsSelectable);
        const int avant = CapterCommandesTolVani::contenu().size();
        selectionner(panneau);
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("0"));
        QFile f(chemin_donnees("image_oeuvre_selectionnee.png"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), travail);
        // The comparison covers everything added since avant, so it also shows that clearing the
        // artwork's selection first logs nothing.
        QCOMPARE(CapterCommandesTolVani::contenu().mid(avant),
                 "(* Traitement) Item image sélectionné dans la vue : " + vue->identite_item(panneau) + '\n');
    }

    void deux_suppressions()
    {
        auto *premiere = accrocher(a);
        auto *seconde = accrocher(b);
        // Read while the item still exists: after the deletion the pointer must not be followed,
        // yet the log line has to be compared with this identity.
        const QString id1 = vue->identite_item(premiere);
        selectionner(premiere);
        vue->supprimer_image_oeuvre();
        selectionner(seconde);
        vue->supprimer_image_oeuvre();
        QCOMPARE(lire_texte(cle::capture_oeuvres_supprimees).value(), a + '\n' + b + '\n');
        QVERIFY(CapterCommandesTolVani::contenu().contains(
            "(* Action) Suppression de l'item sélectionné, c'est à dire " + id1 + " de la vue\n"));
        QCOMPARE(vue->scene()->items().size(), 1); // the wall alone
        // The register keeps them, and the loaded list too.
        QCOMPARE(vue->registre().size(), 2);
        QCOMPARE(lire_texte(cle::capture_oeuvres_chargees).value(), a + '\n' + b + '\n');
    }

    // The copy of each treatment shows its picture exactly where the
    // artwork was, turned and scaled alike; the frame or border grows around it.
    void traitement_garde_la_place_data()
    {
        QTest::addColumn<QString>("media");
        QTest::addColumn<QPoint>("marge");          // working image pixels added on each side
        QTest::addColumn<QSize>("pixmap_attendue"); // the 600 x 300 picture is shown at 400 x 200
        // The first two media add nothing around the picture, so the copy has exactly the
        // artwork's size. For the canvas this holds even though a thickness of 8 is set.
        QTest::newRow("Photo brute") << "Photo brute" << QPoint(0, 0) << QSize(400, 200);
        QTest::newRow("Toile peinte") << "Toile peinte" << QPoint(0, 0) << QSize(400, 200);
        // 24 + 8 on each side: 664 x 364, shown at two thirds.
        QTest::newRow("Cadre noir classique") << "Cadre noir classique" << QPoint(32, 32) << QSize(443, 243);
        // 20 left and right, 30 top and bottom: 640 x 360.
        QTest::newRow("Sous verre, bordure") << "Sous verre, bordure" << QPoint(20, 30) << QSize(427, 240);
    }
    // Position, scale, rotation and z-value are all given unusual values, so a copy that lost one
    // of them, or applied them around another origin, would not match.
    void traitement_garde_la_place()
    {
        QFETCH(QString, media);
        QFETCH(QPoint, marge);
        QFETCH(QSize, pixmap_attendue);
        ecrire_donnee(cle::choix_media_oeuvre, media);
        ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, "24");
        ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, "8");
        ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, "0, 0, 0");
        ecrire_donnee(cle::largeur_bordure_oeuvre_sous_verre, "20");
        ecrire_donnee(cle::hauteur_bordure_oeuvre_sous_verre, "30");
        auto *oeuvre = accrocher(b);
        oeuvre->setPos(800, 300);
        oeuvre->setScale(1.7);
        oeuvre->setRotation(12);
        oeuvre->setZValue(2);
        const QPolygonF image_avant = oeuvre->mapToScene(QRectF(QPointF(0, 0), oeuvre->pixmap().size()));
        selectionner(oeuvre);

        vue->traitement_de_l_oeuvre();
        auto *copie = vue->dernier_item();
        QVERIFY(copie != oeuvre);
        QVERIFY(!vue->scene()->items().contains(oeuvre));
        // The wall and the copy: the treated artwork has left the scene rather than being hidden
        // under its copy.
        QCOMPARE(vue->scene()->items().size(), 2);
        QCOMPARE(copie->scale(), 1.7);
        QCOMPARE(copie->rotation(), 12.0);
        QCOMPARE(copie->zValue(), 2.0);
        QCOMPARE(copie->pixmap().size(), pixmap_attendue);
        // Each corner of the picture inside the copy falls where the artwork's was.
        const qreal k = 400.0 / 600.0;
        // The picture's rectangle inside the copy, brought from working pixels to pixmap pixels.
        // For the frame, a margin of 32 x 2/3 puts its corner at 21.33, and its size is 400 x 200
        // as before; with no margin it starts at 0.
        const QPolygonF image_apres = copie->mapToScene(QRectF(QPointF(marge) * k, QSizeF(600, 300) * k));
        for (int i = 0; i < 4; ++i)
            QVERIFY2(proches(image_apres[i], image_avant[i]),
                     qPrintable(QStringLiteral("coin %1 : %2, %3 au lieu de %4, %5")
                                    .arg(i)
                                    .arg(image_apres[i].x())
                                    .arg(image_apres[i].y())
                                    .arg(image_avant[i].x())
                                    .arg(image_avant[i].y())));
        // The register grows as for any hanging.
        QCOMPARE(vue->registre().size(), 2);
        QCOMPARE(vue->registre()[1].identite, vue->identite_item(copie));
    }

    void la_copie_garde_son_rang_et_prend_l_ombre_du_moment()
    {
        auto *dessous = accrocher(b);
        auto *dessus = accrocher(b);
        // One wall pixel a pixel, dessus overlapping dessous, drawn above it at the same z-value.
        dessous->setScale(1);
        // At this place dessous covers x 10 to 410 and y 10 to 210, and dessus x 100 to 500 and y
        // 50 to 250. The point (200, 100) checked below is inside both, and stays inside the
        // framed copy, which only grows outwards.
        dessous->setPos(10, 10);
        dessus->setScale(1);
        dessus->setPos(100, 50);
        QVERIFY(dessous->graphicsEffect());
        // Changed after both were hung: the copy takes the setting in force when it is made, while
        // an artwork already on the wall keeps the shadow it was given.
        ecrire_donnee(cle::ombre_portee_sur_oeuvre, "");
        ecrire_donnee(cle::choix_media_oeuvre, "Cadre noir classique");
        selectionner(dessous);
        vue->traitement_de_l_oeuvre();
        auto *copie = vue->dernier_item();
        QVERIFY(copie != dessous);
        // The copy joins the scene last, at the same z-value, and would be drawn on top if nothing
        // were done. It has to be put back under the item that covered the original.
        QCOMPARE(vue->scene()->items(QPointF(200, 100)).first(), static_cast<QGraphicsItem *>(dessus));
        QVERIFY(vue->scene()->items(QPointF(200, 100)).contains(copie));
        // The shadow box was unticked meanwhile.
        QVERIFY(!copie->graphicsEffect());
        QVERIFY(dessus->graphicsEffect());
    }

    void les_autres_selectionnes_restent()
    {
        auto *premiere = accrocher(a);
        auto *seconde = accrocher(b);
        seconde->setPos(900, 100);
        auto *panneau = vue->scene()->addRect(0, 0, 100, 50);
        panneau->setFlag(QGraphicsItem::ItemIsSelectable);
        panneau->setPos(1500, 200);
        auto *texte = vue->scene()->addText("cartel");
        texte->setFlag(QGraphicsItem::ItemIsSelectable);
        texte->setPos(1500, 400);
        // With two artworks selected at once, the treatment takes one of them. The test does not
        // say which: it requires below that exactly one of the two is gone.
        for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{premiere, seconde, panneau, texte})
            item->setSelected(true);
        ecrire_donnee(cle::choix_media_oeuvre, "Photo brute");
        vue->traitement_de_l_oeuvre();

        // One artwork replaced, everything else where it was.
        const QList<QGraphicsItem *> items = vue->scene()->items();
        // The wall, the untouched artwork, the copy, the panel and the text.
        QCOMPARE(items.size(), 5);
        QCOMPARE(int(items.contains(premiere)) + int(items.contains(seconde)), 1);
        QVERIFY(items.contains(vue->dernier_item()));
        QCOMPARE(panneau->pos(), QPointF(1500, 200));
        QCOMPARE(texte->pos(), QPointF(1500, 400));
        QVERIFY(panneau->isSelected() && texte->isSelected());
        QCOMPARE(vue->registre().size(), 3);
    }

    void l_image_de_travail_suit_l_oeuvre_remplacee()
    {
        auto *rouge = accrocher(a);
        auto *bleue = accrocher(b);
        selectionner(rouge);
        // The selection moves to the blue artwork without its change being
        // handled: the working image still holds the red one.
        {
            // Blocking the scene's signals keeps selectionChanged from reaching the view while the
            // items' own selected state still changes. The blocker ends with the block, before the
            // treatment, so that the treatment runs with signals working again.
            const QSignalBlocker bloqueur(vue->scene());
            rouge->setSelected(false);
            bleue->setSelected(true);
        }
        ecrire_donnee(cle::choix_media_oeuvre, "Cadre noir classique");
        // The treatment has to refresh the working image for the artwork it replaces. Framing the
        // one left over would give 776 x 1014 with a red centre, instead of 600 + 64 by 300 + 64
        // with a blue one.
        vue->traitement_de_l_oeuvre();
        auto *copie = vue->dernier_item();
        QVERIFY(!vue->scene()->items().contains(bleue));
        QVERIFY(vue->scene()->items().contains(rouge));
        // The blue 600 x 300 picture, framed.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre_selectionnee.png")).size(), QSize(664, 364));
        const QImage image = copie->pixmap().toImage();
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), QColor(40, 40, 200));
    }

    void rien_de_selectionne_data()
    {
        QTest::addColumn<bool>("panneau_selectionne");
        QTest::newRow("rien") << false;
        // A selected panel is not an artwork, so it gets the same refusal and message as an empty
        // selection.
        QTest::newRow("un panneau seul") << true;
    }
    void rien_de_selectionne()
    {
        QFETCH(bool, panneau_selectionne);
        auto *oeuvre = accrocher(b);
        // A working image is there, from the artwork selected last.
        selectionner(oeuvre);
        vue->scene()->clearSelection();
        auto *panneau = vue->scene()->addRect(0, 0, 100, 50);
        panneau->setFlag(QGraphicsItem::ItemIsSelectable);
        panneau->setSelected(panneau_selectionne);
        ecrire_donnee(cle::choix_media_oeuvre, "Cadre noir classique");
        // Taken just before the call and compared as a list, so the items must be the same ones
        // and in the same stacking order.
        const QList<QGraphicsItem *> avant = vue->scene()->items();
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);

        vue->traitement_de_l_oeuvre();
        QCOMPARE(vue->scene()->items(), avant);
        QCOMPARE(vue->dernier_item(), oeuvre);
        QCOMPARE(vue->registre().size(), 1);
        QCOMPARE(echecs.size(), 1);
        QCOMPARE(echecs.first().first().toString(),
                 QStringLiteral("Sélectionnez d'abord une oeuvre sur le mur"));
        // Not treated either.
        QCOMPARE(QImageReader(chemin_donnees("image_oeuvre_selectionnee.png")).size(), QSize(600, 300));
    }

    void touche_suppr()
    {
        auto *premiere = accrocher(a);
        auto *seconde = accrocher(b);
        vue->show();
        vue->setFocus();
        // The artwork hung last comes selected: nothing is, here.
        vue->scene()->clearSelection();
        const QString avant = CapterCommandesTolVani::contenu();
        // With nothing selected the key must neither remove an item nor log a deletion; the scene
        // keeps the wall and both artworks.
        QTest::keyClick(vue.get(), Qt::Key_Delete);
        QCOMPARE(CapterCommandesTolVani::contenu(), avant);
        QCOMPARE(vue->scene()->items().size(), 3);

        selectionner(seconde);
        const QString id = vue->identite_item(seconde);
        QTest::keyClick(vue.get(), Qt::Key_Delete);
        // The item may be deleted by now: its address is compared, never followed.
        QVERIFY(!vue->scene()->items().contains(seconde));
        QVERIFY(vue->scene()->items().contains(premiere));
        QCOMPARE(lire_texte(cle::capture_oeuvres_supprimees).value(), b + '\n');
        QVERIFY(CapterCommandesTolVani::contenu().contains(
            "(* Action) Suppression de l'item sélectionné, c'est à dire " + id + " de la vue\n"));
    }

    void traitement_impossible_remet_l_oeuvre()
    {
        auto *oeuvre = accrocher(b);
        // Selecting writes the working image, so it has to happen before that file is removed
        // below. The position, scale, rotation and z-value then set are the state the failed
        // treatment must give back.
        selectionner(oeuvre);
        oeuvre->setPos(500, 200);
        oeuvre->setScale(0.5);
        oeuvre->setRotation(-3);
        oeuvre->setZValue(2);
        QGraphicsEffect *ombre = oeuvre->graphicsEffect();
        QVERIFY(ombre);
        // The working image is gone: nothing can be framed.
        QFile::remove(chemin_donnees("image_oeuvre_selectionnee.png"));
        ecrire_donnee(cle::choix_media_oeuvre, "Cadre noir classique");
        vue->traitement_de_l_oeuvre();
        QCOMPARE(oeuvre->scene(), static_cast<QGraphicsScene *>(vue->scene()));
        QCOMPARE(oeuvre->pos(), QPointF(500, 200));
        QCOMPARE(oeuvre->scale(), 0.5);
        QCOMPARE(oeuvre->rotation(), -3.0);
        QCOMPARE(oeuvre->zValue(), 2.0);
        // The same effect object, not an equal one made anew: the artwork itself went back on the
        // wall. A successful treatment would also have added a second register entry.
        QCOMPARE(oeuvre->graphicsEffect(), ombre);
        QCOMPARE(vue->registre().size(), 1);
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            "(* Info) Le traitement de l'oeuvre n'a pas pu être appliqué ; l'oeuvre reste en place\n"));
    }

    void oeuvre_illisible_signalee_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::newRow("pas une image") << QByteArray("ceci n'est pas une image");
        QTest::newRow("vide") << QByteArray();
        // The length is given because the bytes include a zero, where a length found by searching
        // for the terminator would stop after four.
        QTest::newRow("jpeg tronqué") << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF", 10);
    }
    void oeuvre_illisible_signalee()
    {
        QFETCH(QByteArray, octets);
        const QString chemin = images.filePath("abimee.jpg");
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        QVERIFY(!accrocher(chemin));
        QCOMPARE(echecs.size(), 1);
        QVERIFY(echecs.first().first().toString().contains(chemin));
        // The user's message and the last log line are the same text, the log adding just its
        // prefix and a newline.
        QVERIFY(CapterCommandesTolVani::contenu().endsWith("(* Info) " + echecs.first().first().toString() +
                                                           '\n'));
        QCOMPARE(vue->scene()->items().size(), 1);
    }

    void sauvegarde_impossible_signalee()
    {
        accrocher(b);
        // The parent folders do not exist, so the file cannot be created although the dialog
        // returned a name. The path key must then stay absent and the flag at "0", as after no
        // export at all.
        dialogues.reponse = images.filePath("dossier/absent/expo.png");
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        vue->sauvegarder_image_entiere_expo();
        QCOMPARE(echecs.size(), 1);
        QVERIFY(echecs.first().first().toString().contains(dialogues.reponse));
        QVERIFY(!lire_premiere_ligne(cle::chemin_enregistrement_image_exposition));
        QCOMPARE(lire_premiere_ligne(cle::fin_exportation_exposition_image).value(), QStringLiteral("0"));
    }

    void ombres_data()
    {
        QTest::addColumn<QString>("marque");
        QTest::addColumn<QString>("rayon");
        QTest::addColumn<bool>("accrochee");
        // -1 stands for no shadow expected. In the rayon column a null string means that the key's
        // file is removed, which is not the same as a key holding unusable text.
        QTest::addColumn<int>("rayon_attendu");
        QTest::addColumn<QPointF>("decalage_attendu");
        QTest::newRow("reglages") << "Ombre portée oeuvre"
                                  << "20" << true << 20 << QPointF(3, 3);
        // The offset keys still hold 3 and 3, but the expected offset is 7 by 7: one unreadable
        // number replaces all three settings by the fallback, not just the radius.
        QTest::newRow("rayon non numerique") << "Ombre portée oeuvre"
                                             << "abc" << true << 13 << QPointF(7, 7);
        QTest::newRow("sans ombre") << ""
                                    << "20" << true << -1 << QPointF();
        // A missing key is treated more strictly than a bad value: the hanging itself is refused.
        QTest::newRow("cle absente") << "Ombre portée oeuvre" << QString() << false << -1 << QPointF();
    }
    void ombres()
    {
        QFETCH(QString, marque);
        QFETCH(QString, rayon);
        QFETCH(bool, accrochee);
        QFETCH(int, rayon_attendu);
        QFETCH(QPointF, decalage_attendu);
        ecrire_donnee(cle::ombre_portee_sur_oeuvre, marque);
        if (rayon.isNull())
            QFile::remove(chemin_donnees("data_rayon_estompe_ombre_oeuvre_tolvani_.txt"));
        else
            ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, rayon);
        auto *oeuvre = accrocher(b);
        QCOMPARE(oeuvre != nullptr, accrochee);
        if (!accrochee) {
            QCOMPARE(vue->scene()->items().size(), 1);
            return;
        }
        // The view's effect is an OmbrePorteeBornee; that this cast succeeds shows it is still a
        // QGraphicsDropShadowEffect, so radius and offset can be read from it. With no effect the
        // cast gives null.
        auto *effet = qobject_cast<QGraphicsDropShadowEffect *>(oeuvre->graphicsEffect());
        if (rayon_attendu < 0) {
            QVERIFY(!effet);
            return;
        }
        QVERIFY(effet);
        QCOMPARE(effet->blurRadius(), qreal(rayon_attendu));
        QCOMPARE(effet->offset(), decalage_attendu);
    }

    // The wall capture draws the shadows as Qt's own effect always has.
    void capture_ombre_inchangee()
    {
        auto *oeuvre = accrocher(a);
        oeuvre->setPos(700, 150);
        oeuvre->setScale(2.2);
        oeuvre->setRotation(12);
        auto *deuxieme = accrocher(b);
        deuxieme->setPos(1800, 300);
        // Makes sure that the first rendering uses the view's own effect; otherwise the test would
        // compare Qt's effect with itself.
        QVERIFY(qobject_cast<OmbrePorteeBornee *>(oeuvre->graphicsEffect()));
        const QImage avec_la_notre = rendu_du_mur(vue->scene());
        // setGraphicsEffect() takes ownership of the new effect and deletes the one it replaces,
        // so each item needs its own and the earlier pointers must not be used again.
        for (QGraphicsItem *item : std::initializer_list<QGraphicsItem *>{oeuvre, deuxieme}) {
            auto *effet = new QGraphicsDropShadowEffect;
            effet->setBlurRadius(20);
            effet->setOffset(3, 3);
            item->setGraphicsEffect(effet);
        }
        QCOMPARE(rendu_du_mur(vue->scene()), avec_la_notre);
    }

    void taille_intermediaire_endommagee_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<bool>("accrochee");
        // 600 and 1600 are accepted and 599 is refused, which fixes the lower limit to the pixel.
        // A value out of range is refused, not brought back to the nearest limit.
        QTest::newRow("600") << "600" << true;
        QTest::newRow("1600") << "1600" << true;
        QTest::newRow("599") << "599" << false;
        QTest::newRow("100000") << "100000" << false;
        QTest::newRow("texte") << "grand" << false;
    }
    void taille_intermediaire_endommagee()
    {
        QFETCH(QString, valeur);
        QFETCH(bool, accrochee);
        ecrire_donnee(cle::taille_image_traitement_intermediaire, valeur);
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        // The large picture is needed here: at 600 it is reduced to 450 x 600, and at 1600 it
        // keeps its full height, so its longer side equals the setting in both accepted rows.
        QCOMPARE(accrocher(a) != nullptr, accrochee);
        // A refused hanging tells the user why.
        QCOMPARE(echecs.size(), accrochee ? 0 : 1);
        if (!accrochee)
            QVERIFY(echecs.first().first().toString().contains("taille intermédiaire"));
        QCOMPARE(vue->scene()->items().size(), accrochee ? 2 : 1);
        if (accrochee)
            QCOMPARE(qMax(QImageReader(chemin_donnees("image_oeuvre.png")).size().width(),
                          QImageReader(chemin_donnees("image_oeuvre.png")).size().height()),
                     valeur.toInt());
    }

    void clavier_selectionne_et_deplace()
    {
        auto *premiere = accrocher(a);
        auto *seconde = accrocher(b);
        vue->show();
        vue->setFocus();
        // The second artwork is selected from its hanging, so Page Down goes past the end and
        // round to the first. Page Up later wraps the other way, from the first to the second.
        QTest::keyClick(vue.get(), Qt::Key_PageDown);
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{premiere});
        QCOMPARE(lire_premiere_ligne(cle::selection_index_oeuvre_ds_scene).value(), QStringLiteral("0"));
        QTest::keyClick(vue.get(), Qt::Key_PageDown);
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{seconde});
        QTest::keyClick(vue.get(), Qt::Key_PageDown);
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{premiere});
        QTest::keyClick(vue.get(), Qt::Key_PageUp);
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{seconde});
        // One centimetre right, ten down (Shift), at the wall's scale.
        const double echelle = mesures_mur(vue->mur_affiche_actuel()).echelle;
        const QPointF premiere_avant = premiere->pos();
        const QPointF seconde_avant = seconde->pos();
        // An arrow moves by one centimetre and Shift makes it ten. On a wall of 3 pixels per
        // centimetre, for instance, the two keys together move the artwork by (3, 30).
        QTest::keyClick(vue.get(), Qt::Key_Right);
        QTest::keyClick(vue.get(), Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(seconde->pos(), seconde_avant + QPointF(echelle, 10 * echelle));
        QCOMPARE(premiere->pos(), premiere_avant);
    }

    // Showing the wall again or destroying the view ends a selection without the user having done
    // so. Neither may leave a trace in the command log.
    void fermeture_et_affichage_du_mur_sans_ecriture()
    {
        auto *oeuvre = accrocher(b);
        selectionner(oeuvre);
        const QString avant = CapterCommandesTolVani::contenu();
        vue->afficher_mur();
        QCOMPARE(CapterCommandesTolVani::contenu(), avant);
        // Hung and selected again so that the view is destroyed with an artwork selected; the
        // pointer from before the wall was shown is not used any more.
        oeuvre = accrocher(b);
        selectionner(oeuvre);
        const QString avant_fermeture = CapterCommandesTolVani::contenu();
        vue.reset();
        QCOMPARE(CapterCommandesTolVani::contenu(), avant_fermeture);
    }

    void relever_abaisser()
    {
        auto *oeuvre = accrocher(b);
        selectionner(oeuvre);
        const QString avant = CapterCommandesTolVani::contenu();
        vue->relever_item();
        vue->relever_item();
        QCOMPARE(oeuvre->zValue(), 2.0);
        // Lowering stops at 0: from 2 the values are 1, 0 and 0 again. The third call changes
        // nothing but is still logged, hence three lines below for two effective steps.
        for (int i = 0; i < 3; ++i)
            vue->rabaisser_item();
        QCOMPARE(oeuvre->zValue(), 0.0);
        const QString ajout = CapterCommandesTolVani::contenu().mid(avant.size());
        const QString id = vue->identite_item(oeuvre);
        QCOMPARE(compter(ajout, "(* Action) Item " + id + " relevé dans la vue\n"), 2);
        QCOMPARE(compter(ajout, "(* Action) Item " + id + " rabaissé dans la vue\n"), 3);
    }

    void tourner()
    {
        auto *oeuvre = accrocher(b);
        selectionner(oeuvre);
        const QString avant = CapterCommandesTolVani::contenu();
        // Each call turns by one degree, but the log gives the angle reached: the third line says
        // 3 degrees, and the third turn back says 0.
        for (int i = 0; i < 3; ++i)
            vue->tourner_vers_la_droite();
        QCOMPARE(oeuvre->rotation(), 3.0);
        const QString id = vue->identite_item(oeuvre);
        QVERIFY(CapterCommandesTolVani::contenu()
                    .mid(avant.size())
                    .endsWith("(* Action) Item " + id +
                              " tourné vers la droite d'une valeur de 3 degrés dans la vue\n"));
        vue->tourner_vers_la_gauche();
        vue->tourner_vers_la_gauche();
        vue->tourner_vers_la_gauche();
        QCOMPARE(oeuvre->rotation(), 0.0);
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            "(* Action) Item " + id + " tourné vers la gauche d'une valeur de 0 degrés dans la vue\n"));
    }

    void echelle_et_rien_de_selectionne()
    {
        auto *premiere = accrocher(a);
        auto *seconde = accrocher(b);
        premiere->setScale(0.3);
        const QString avant = CapterCommandesTolVani::contenu();
        vue->scene()->clearSelection();
        // The argument is in thousandths: 1000 gives a scale of 1.0 and 100 gives 0.1. The 1500
        // here would give 1.5, and must leave the artwork at 0.3 because nothing is selected.
        vue->redimensionner_selection(1500);
        vue->relever_item();
        vue->tourner_vers_la_droite();
        QCOMPARE(premiere->scale(), 0.3);
        QCOMPARE(CapterCommandesTolVani::contenu(), avant);
        // Selected directly and not through selectionner(), which would leave just one of them.
        // The scale is set to the same absolute value on both, whatever each had before.
        premiere->setSelected(true);
        seconde->setSelected(true);
        vue->redimensionner_selection(1000);
        QCOMPARE(premiere->scale(), 1.0);
        QCOMPARE(seconde->scale(), 1.0);
        vue->redimensionner_selection(100);
        QCOMPARE(seconde->scale(), 0.1);
    }

    void capture_de_l_oeuvre_a_cheval()
    {
        auto *oeuvre = accrocher(b); // 400 x 200 in blue, brought to one wall pixel a pixel
        oeuvre->setGraphicsEffect(nullptr);
        oeuvre->setScale(1);
        // The artwork spans x 2320 to 2720 on a wall 2520 wide, so half of it hangs over the right
        // edge. The capture must keep the wall's size and cut it there.
        oeuvre->setPos(2520 - 200, 300);
        vue->image_de_l_exposition();
        const QImage capture(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QCOMPARE(capture.size(), QSize(2520, 720));
        // x 2420 is 100 pixels inside the artwork and x 2300 is 20 pixels to its left. With the
        // shadow removed above, nothing of the artwork should reach the second point.
        QCOMPARE(capture.pixelColor(2420, 400), QColor(40, 40, 200));
        QVERIFY(capture.pixelColor(2300, 400) != QColor(40, 40, 200));
        QVERIFY(CapterCommandesTolVani::contenu().contains("(* Traitement) Rectangle de la scène : "));
    }

    void capture_du_logo_seul()
    {
        // The view made by init() already shows a wall, so everything is rebuilt with the screen
        // keys alone; this view has no wall and shows the logo.
        vue.reset();
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        vue = std::make_unique<MonGraphiqueVueMur>();
        vue->image_de_l_exposition();
        const QImage capture(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QCOMPARE(capture.size(), QSize(2520, 720));
        QCOMPARE(qAlpha(capture.pixel(2000, 600)), 0);
        // Stricter than a zero alpha: the colour channels must be zero too, as in a picture
        // cleared before it is drawn on.
        QCOMPARE(capture.pixel(2000, 600), 0u);
        // Holds whether or not the logo can be loaded: if it is null, the point (300, 100) must be
        // transparent, and if it is there, the point must not be.
        QCOMPARE(QImage(ressource_tolvani("logo_tolvani_general_664x280.png")).isNull(),
                 qAlpha(capture.pixel(300, 100)) == 0);
    }

    void selection_sans_contour_et_deselectionnee()
    {
        auto *oeuvre = accrocher(b);
        vue->image_de_l_exposition();
        const QImage sans(chemin_donnees("sauvegarde_image_scene_finale.png"));
        selectionner(oeuvre);
        // This writes over the same file, so the first capture had to be loaded into sans
        // beforehand.
        vue->image_de_l_exposition();
        const QImage avec(chemin_donnees("sauvegarde_image_scene_finale.png"));
        QCOMPARE(avec, sans);
        // A capture leaves the artwork deselected, so code that needs the selection afterwards has
        // to make it again.
        QVERIFY(!oeuvre->isSelected());
    }

    void sauvegarde_de_l_image_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QByteArray>("format");
        QTest::newRow("sans suffixe") << "expo"
                                      << "expo.png" << QByteArray("png");
        QTest::newRow("jpeg") << "expo.jpg"
                              << "expo.jpg" << QByteArray("jpeg");
    }
    void sauvegarde_de_l_image()
    {
        QFETCH(QString, nom);
        QFETCH(QString, fichier);
        QFETCH(QByteArray, format);
        QTemporaryDir dossier;
        accrocher(b);
        ecrire_donnee(cle::chem_sauv_rep_img_panoramique_expo, dossier.path());
        dialogues.reponse = dossier.filePath(nom);
        vue->sauvegarder_image_entiere_expo();
        QCOMPARE(dialogues.dernier_titre, QStringLiteral("Enregistrer l'image de l'exposition"));
        QCOMPARE(dialogues.dernier_dossier, dossier.path());
        const QString chemin = dossier.filePath(fichier);
        QImageReader lecteur(chemin);
        // The reader recognises the format and names it "jpeg" whatever the spelling of the
        // suffix, which is why the format has its own column.
        QCOMPARE(lecteur.format(), format);
        const QImage sauvee = lecteur.read();
        QCOMPARE(sauvee.size(), QSize(2520, 720));
        // A mean difference and not equality, because the JPEG row loses some detail when it is
        // saved.
        QVERIFY(ecart_moyen(sauvee, QImage(chemin_donnees("sauvegarde_image_scene_finale.png"))) < 2.0);
        // The path stored is that of the file really written, with the suffix added: "expo" is
        // recorded as "expo.png".
        QCOMPARE(lire_premiere_ligne(cle::chemin_enregistrement_image_exposition).value(), chemin);
        QCOMPARE(lire_premiere_ligne(cle::fin_exportation_exposition_image).value(), QStringLiteral("1"));
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            "(* Action) Image de l'exposition sauvegardée ici (chemin + nom de fichier) : " + chemin + '\n'));
    }

    void drapeau_de_fin_une_fois()
    {
        QTemporaryDir dossier;
        dialogues.reponse = QString();
        vue->sauvegarder_image_entiere_expo();
        QCOMPARE(lire_premiere_ligne(cle::fin_exportation_exposition_image).value(), QStringLiteral("0"));
        // A cancelled dialog leaves the flag and the path key untouched, but the capture file
        // exists already: it is made whether or not a name is given.
        QVERIFY(!lire_donnee(cle::chemin_enregistrement_image_exposition));
        QVERIFY(QFile::exists(chemin_donnees("sauvegarde_image_scene_finale.png")));
        dialogues.reponse = dossier.filePath("une");
        vue->sauvegarder_image_entiere_expo();
        QCOMPARE(lire_premiere_ligne(cle::fin_exportation_exposition_image).value(), QStringLiteral("1"));
        dialogues.reponse = dossier.filePath("deux");
        vue->sauvegarder_image_entiere_expo();
        // The flag is a mark and not a count: a second export leaves it at "1".
        QCOMPARE(lire_premiere_ligne(cle::fin_exportation_exposition_image).value(), QStringLiteral("1"));
        QVERIFY(QFile::exists(dossier.filePath("deux.png")));
    }

    void chemin_du_gif()
    {
        QTemporaryDir dossier;
        dialogues.reponse = QString();
        vue->sauvegarder_gif_anime();
        QVERIFY(!lire_donnee(cle::chemin_enregistrement_gif_anim));
        dialogues.reponse = dossier.filePath("animation");
        // The dialog opened after this is rejected at once by executer(), yet the path key is
        // written and the capture made, so neither depends on the animation being produced.
        vue->sauvegarder_gif_anime();
        QCOMPARE(dialogues.dernier_titre, QStringLiteral("Enregistrer le gif animé"));
        // No folder configured: the dialog chooses where it opens.
        QCOMPARE(dialogues.dernier_dossier, QString());
        QCOMPARE(lire_premiere_ligne(cle::chemin_enregistrement_gif_anim).value(),
                 dossier.filePath("animation.gif"));
        QVERIFY(QFile::exists(chemin_donnees("sauvegarde_image_scene_finale.png")));
    }
};

// The macro creates the QApplication that the view and its pixmaps need before it runs the test
// object. The .moc is included because the Q_OBJECT class is defined in this source and not in a
// header.
QTEST_MAIN(TestOeuvresAuMur)
#include "test_oeuvres_au_mur.moc"

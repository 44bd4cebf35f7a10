// The wall's undo history: every change is one step, undone and redone
// exactly, named in the menu and the journal.

#include "capter_commandes_tolvani.h"
#include "exposition.h"
#include "fabrique_tolvani_gui.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mur_compose.h"

#include <QAction>
#include <QComboBox>
#include <QGraphicsTextItem>
#include <QSlider>
#include <QTemporaryDir>
#include <QToolButton>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace mur_compose;

namespace {

// Each value is one case of faire(). The data table carries it as an int and
// annuler_puis_retablir() casts it back.
enum class Geste {
    accrocher,
    supprimer,
    glisser,
    fleche,
    redimensionner,
    tourner_gauche,
    tourner_droite,
    relever,
    abaisser,
    traiter,
    panneau,
    texte,
    decoration,
    changer_de_mur,
};

// What undoing must give back: the picture, the description, the register
// and lists the catalogue is made from, and the data files that hold them.
struct Photo
{
    // Compared through ecart_maximal() with a tolerance of 1, where the other fields must match in
    // full.
    QImage rendu;
    // Serves twice: as the expected state in pareil(), and as the source restaurer_etat_mur()
    // rebuilds the wall from.
    EtatMur etat;
    QStringList donnees;
};

// An absent list file and an empty one say the same.
QStringList donnees_du_mur()
{
    QStringList donnees;
    // The order of the keys is the order of the list, and pareil() compares whole lists. An absent
    // file gives a null QString, which compares equal to an empty one.
    for (const char *cle :
         {cle::capture_oeuvres_chargees, cle::capture_oeuvres_supprimees, cle::choix_du_mur})
        donnees << lire_texte(cle).value_or(QString());
    return donnees;
}

// Reads the live view and the data folder at the moment of the call, so both must be settled.
// Tests clear the selection after a gesture before taking the photo, so that what is compared is
// the wall with nothing selected.
Photo photo(MonGraphiqueVueMur &vue)
{
    return {rendu_du_mur(vue.scene()), etat_du_mur(vue), donnees_du_mur()};
}

// The register and the two lists are also read straight from the view, besides the description. A
// view whose own lists lag behind its described state therefore fails here, even when
// memes_etats() accepts it.
bool pareil(MonGraphiqueVueMur &vue, const Photo &attendue)
{
    const Photo maintenant = photo(vue);
    return ecart_maximal(maintenant.rendu, attendue.rendu) <= 1 &&
           memes_etats(maintenant.etat, attendue.etat) && vue.registre() == attendue.etat.registre &&
           vue.oeuvres_chargees() == attendue.etat.oeuvres_chargees &&
           vue.oeuvres_supprimees() == attendue.etat.oeuvres_supprimees &&
           maintenant.donnees == attendue.donnees;
}

// Works on the viewport because a graphics view receives its mouse events there. `boutons` is what
// is held once the event has happened: left for a press or a move, none for a release. sendEvent()
// delivers at once, so the effects are in place on return.
void souris(QWidget *viewport, QEvent::Type type, const QPoint &position, Qt::MouseButtons boutons)
{
    QMouseEvent evenement(type, position, viewport->mapToGlobal(position), Qt::LeftButton, boutons,
                          Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &evenement);
}

// Drags the item with the mouse, in `pas` moves.
void glisser(MonGraphiqueVueMur &vue, QGraphicsItem *item, const QPoint &vers, int pas)
{
    QWidget *viewport = vue.viewport();
    // The drag starts at the item's centre, converted from scene to viewport coordinates, since
    // the events are sent in viewport pixels.
    const QPoint depart = vue.mapFromScene(item->sceneBoundingRect().center());
    souris(viewport, QEvent::MouseButtonPress, depart, Qt::LeftButton);
    // Each position is computed from the start, so rounding does not build up, and the last move
    // lands exactly on `vers`. For (60, 25) in 10 moves, the third is (180, 75) / 10, rounded to
    // (18, 8). With `pas` at 0 there is a press and a release but no move.
    for (int i = 1; i <= pas; ++i)
        souris(viewport, QEvent::MouseMove, depart + vers * i / pas, Qt::LeftButton);
    souris(viewport, QEvent::MouseButtonRelease, depart + vers, Qt::NoButton);
}

// Finds the lowest picture in the stacking order that is selectable and whose identity is in the
// register, or returns null. Tests call it again after an undo instead of keeping the old pointer.
// Raising an item can change which one comes first.
QGraphicsItem *premiere_oeuvre(MonGraphiqueVueMur &vue)
{
    for (QGraphicsItem *item : vue.scene()->items(Qt::AscendingOrder))
        if (qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item) &&
            item->flags() & QGraphicsItem::ItemIsSelectable)
            for (const TripletRegistre &t : vue.registre())
                if (t.identite == vue.identite_item(item))
                    return item;
    return nullptr;
}

// Copies the files of one folder over those of another, subfolders too.
bool copier_par_dessus(const QString &source, const QString &cible)
{
    // This is a merge: files that exist in the target alone are left there. A failure part way
    // returns false and leaves what was already copied.
    const QDir dossier(source);
    if (!QDir().mkpath(cible))
        return false;
    // Hidden entries are asked for explicitly, as Qt leaves them out by default. Without
    // NoDotAndDotDot the recursion would enter the folder itself and its parent.
    for (const QFileInfo &f :
         dossier.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString vers = cible + QLatin1Char('/') + f.fileName();
        if (f.isDir()) {
            if (!copier_par_dessus(f.filePath(), vers))
                return false;
            continue;
        }
        // Written over in place: QFile::copy's temporary file and rename cost
        // a tenth of a second for the folder, at every row.
        QFile de(f.filePath());
        // Both files live for one turn of the loop, so each is flushed and closed before the next
        // one is opened and before the caller reads the copy.
        QFile dans(vers);
        // Truncating matters when the old file is longer than the new one: its tail would
        // otherwise remain.
        if (!de.open(QIODevice::ReadOnly) || !dans.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray octets = de.readAll();
        // write() gives the number of bytes taken, or -1 on error; both a short write and an error
        // end the copy.
        if (dans.write(octets) != octets.size())
            return false;
    }
    return true;
}

} // namespace

// Every test function, and every row of a data-driven one, gets its own window and data folder
// from init() and loses the window in cleanup(). What outlives them is the composed wall, made
// once in initTestCase() and put back by the tests that need it.
class TestHistoriqueMur final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    // Owns the window. Resetting it in cleanup() ends the life of what the two pointers below
    // refer to.
    std::unique_ptr<Fabrique> fabrique;
    // Borrowed from the window, like `historique`: set in init(), null again after cleanup().
    MonGraphiqueVueMur *vue = nullptr;
    HistoriqueMur *historique = nullptr;
    // Path of a picture that must not hang on the composed wall, since one test expects hanging it
    // to lengthen the loaded list by one.
    QString oeuvre_neuve;
    // The composed wall, made once with real treatments: its description and
    // the data folder it left behind.
    Photo compose;
    // Kept apart from the working data folder because init() deletes that one before each test.
    QTemporaryDir donnees_composees;

    void faire(Geste geste);
    void partir_du_mur_compose();

private Q_SLOTS:
    // Qt Test calls init() and cleanup() around test functions but not around this one, hence the
    // two calls by hand. The photo and the copy must come before cleanup(), while the view still
    // exists and the folder is as the composition left it.
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_historique_mur"));
        oeuvre_neuve =
            ecrire_oeuvre(images.path(), QStringLiteral("neuve.png"), {640, 480}, QColor(200, 150, 20));
        // Composed as each test starts, once.
        init();
        composer(*vue, images.path());
        compose = photo(*vue);
        QVERIFY(copier_par_dessus(repertoire_donnees(), donnees_composees.path()));
        cleanup();
    }

    void init()
    {
        // The folder is emptied and prepared before the window is built, so that the window starts
        // from fresh data and nothing leaks from the previous test.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        fabrique = std::make_unique<Fabrique>();
        // A fixed size keeps the drags, given in pixels, comparable from one test to the next.
        fabrique->resize(1920, 1000);
        fabrique->show();
        QVERIFY(QTest::qWaitForWindowExposed(fabrique.get()));
        fabrique->activateWindow();
        // Qt gives keyboard focus to a widget of the active window, so the arrow keys, the
        // shortcuts and the hasFocus() check depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(fabrique.get()));
        vue = fabrique->vue_mur();
        historique = fabrique->historique();
        // The wall that Geste::changer_de_mur later chooses, under its name without the extension.
        assurer_mur(QStringLiteral("mur_003.png"), QColor(90, 90, 140));
    }

    void cleanup()
    {
        fabrique.reset();
        vue = nullptr;
        historique = nullptr;
    }

    void etapes_qui_se_prolongent_data();
    void etapes_qui_se_prolongent();
    void annuler_puis_retablir_data();
    void annuler_puis_retablir();
    void vingt_actions_annulees_puis_retablies();
    void un_glisser_est_une_etape();
    void une_suite_de_fleches_est_une_etape();
    void chaque_glisser_du_curseur_est_une_etape();
    void grises_au_depart_et_apres_repartir();
    void raccourcis_et_boutons();
    void annuler_la_suppression_rend_l_oeuvre_au_catalogue();
    void au_moins_cent_etapes();
};

void TestHistoriqueMur::faire(Geste geste)
{
    // Looked up before the switch, whatever the gesture. The cases that select or treat `oeuvre`
    // need a picture already hung, so a sequence has to begin with something that hangs one.
    QGraphicsItem *oeuvre = premiere_oeuvre(*vue);
    switch (geste) {
    case Geste::accrocher:
        accrocher(*vue, oeuvre_neuve);
        break;
    case Geste::supprimer:
        selectionner(*vue, oeuvre);
        vue->supprimer_image_oeuvre();
        break;
    case Geste::glisser:
        selectionner(*vue, oeuvre);
        glisser(*vue, oeuvre, QPoint(60, 25), 10);
        break;
    case Geste::fleche:
        selectionner(*vue, oeuvre);
        // The key is meant for the view, so the view takes the focus first.
        vue->setFocus();
        QTest::keyClick(vue, Qt::Key_Right);
        break;
    case Geste::redimensionner:
        selectionner(*vue, oeuvre);
        vue->redimensionner_selection(1300);
        break;
    case Geste::tourner_gauche:
        selectionner(*vue, oeuvre);
        vue->tourner_vers_la_gauche();
        break;
    case Geste::tourner_droite:
        selectionner(*vue, oeuvre);
        vue->tourner_vers_la_droite();
        break;
    case Geste::relever:
        selectionner(*vue, oeuvre);
        vue->relever_item();
        break;
    case Geste::abaisser: {
        // The highest item: lowering one at 0 changes nothing.
        QGraphicsItem *haut = vue->scene()->items(Qt::DescendingOrder).first();
        QVERIFY(haut->zValue() >= 1);
        selectionner(*vue, haut);
        vue->rabaisser_item();
        break;
    }
    case Geste::traiter:
        traiter(*vue, oeuvre, libelle::cadre_noir_classique, false);
        break;
    case Geste::panneau:
        vue->fonction_panneau();
        break;
    case Geste::texte:
        // fonction_texte() takes no argument: the text is handed over through the data file, which
        // must be written before the call.
        ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, QStringLiteral("Salle 1"));
        vue->fonction_texte();
        break;
    case Geste::decoration:
        // The figure fills x from 100 to 199 and y from 100 to 399 in a 300 by 500 image, leaving
        // a margin of 100 pixels on each side.
        ecrire_figure_detouree(chemin_donnees(fichier_travail::image_ajout_perso), {300, 500},
                               QColor(90, 60, 30), QRect(100, 100, 100, 300));
        vue->definir_ressource_decoration(QStringLiteral("plante_001.png"));
        vue->fonction_ajout_image_alpha_map();
        break;
    case Geste::changer_de_mur:
        // This key is one of those held in Photo::donnees, so undoing the change of wall must also
        // put the former choice back in the file.
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
        vue->changer_de_mur();
        break;
    }
}

// The view of this test, as it would be once composed: the data folder as the
// composition left it, then the wall put back from its description.
void TestHistoriqueMur::partir_du_mur_compose()
{
    QVERIFY(copier_par_dessus(donnees_composees.path(), repertoire_donnees()));
    // Callers follow this with repartir() before their first gesture, so that the steps they count
    // are their own.
    restaurer_etat_mur(*vue, compose.etat);
    QVERIFY(pareil(*vue, compose));
}

void TestHistoriqueMur::etapes_qui_se_prolongent_data()
{
    QTest::addColumn<int>("precedente");
    QTest::addColumn<int>("nouvelle");
    QTest::addColumn<qint64>("ecart");
    QTest::addColumn<bool>("meme_geste");
    QTest::addColumn<bool>("prolonge");
    const int clavier = int(ActionMur::deplacement_clavier);
    const int souris = int(ActionMur::deplacement);
    const int taille = int(ActionMur::redimensionnement);
    QTest::newRow("flèches rapprochées") << clavier << clavier << qint64(200) << false << true;
    // The delay is inclusive: a gap equal to delai_suite_clavier_ms still extends the step, one
    // millisecond more starts a new one.
    QTest::newRow("flèches à la limite") << clavier << clavier << delai_suite_clavier_ms << false << true;
    QTest::newRow("flèches espacées") << clavier << clavier << delai_suite_clavier_ms + 1 << false << false;
    QTest::newRow("glisser après flèche") << clavier << souris << qint64(10) << false << false;
    QTest::newRow("deux glisser") << souris << souris << qint64(10) << true << false;
    // For the slider, time plays no part: 5000 ms within one gesture extends the step, while 10 ms
    // between two gestures does not.
    QTest::newRow("même glisser du curseur") << taille << taille << qint64(5000) << true << true;
    QTest::newRow("autre glisser du curseur") << taille << taille << qint64(10) << false << false;
    // From here on `meme_geste` is true and the gap short, yet the answer is no: repeating these
    // actions makes separate steps.
    QTest::newRow("rotations") << int(ActionMur::rotation_gauche) << int(ActionMur::rotation_gauche)
                               << qint64(10) << true << false;
    QTest::newRow("deux alignements") << int(ActionMur::alignement_hauts) << int(ActionMur::alignement_hauts)
                                      << qint64(10) << true << false;
    QTest::newRow("deux répartitions") << int(ActionMur::repartition_egale)
                                       << int(ActionMur::repartition_egale) << qint64(10) << true << false;
}

void TestHistoriqueMur::etapes_qui_se_prolongent()
{
    QFETCH(int, precedente);
    QFETCH(int, nouvelle);
    QFETCH(qint64, ecart);
    QFETCH(bool, meme_geste);
    QFETCH(bool, prolonge);
    QCOMPARE(prolonge_l_etape(ActionMur(precedente), ActionMur(nouvelle), ecart, meme_geste), prolonge);
}

void TestHistoriqueMur::annuler_puis_retablir_data()
{
    QTest::addColumn<int>("geste");
    QTest::addColumn<QString>("nom");
    // The text is both the row's name and the ending expected in the menu and the journal. A drag
    // and an arrow key share one label although they are different actions.
    const std::pair<Geste, const char *> lignes[] = {
        {Geste::accrocher, "l'accrochage de l'oeuvre"},
        {Geste::supprimer, "la suppression de la sélection"},
        {Geste::glisser, "le déplacement"},
        {Geste::fleche, "le déplacement"},
        {Geste::redimensionner, "le redimensionnement"},
        {Geste::tourner_gauche, "la rotation à gauche"},
        {Geste::tourner_droite, "la rotation à droite"},
        {Geste::relever, "le relèvement de la sélection"},
        {Geste::abaisser, "l'abaissement de la sélection"},
        {Geste::traiter, "le traitement de l'oeuvre"},
        {Geste::panneau, "l'ajout d'un panneau"},
        {Geste::texte, "l'ajout d'un texte"},
        {Geste::decoration, "l'ajout d'une décoration"},
        {Geste::changer_de_mur, "le changement de mur"},
    };
    for (const auto &[geste, nom] : lignes)
        QTest::newRow(nom) << int(geste) << QString::fromUtf8(nom);
}

void TestHistoriqueMur::annuler_puis_retablir()
{
    QFETCH(int, geste);
    QFETCH(QString, nom);
    partir_du_mur_compose();
    // Starts the history afresh so that the count of 1 below belongs to the gesture alone.
    historique->repartir();
    const Photo avant = photo(*vue);

    faire(Geste(geste));
    vue->scene()->clearSelection();
    const Photo apres = photo(*vue);
    // Guards the rest of the test: if the gesture changed nothing, undoing it would appear to
    // succeed whatever the history did.
    QVERIFY(ecart_maximal(apres.rendu, avant.rendu) > 1 || !memes_etats(apres.etat, avant.etat));
    QCOMPARE(historique->pile()->count(), 1);
    QCOMPARE(historique->action_annuler()->text(), QStringLiteral("Annuler ") + nom);

    const QString journal = CapterCommandesTolVani::contenu();
    historique->action_annuler()->trigger();
    QVERIFY(pareil(*vue, avant));
    QCOMPARE(historique->action_retablir()->text(), QStringLiteral("Rétablir ") + nom);
    // The journal's earlier length cuts away what was there before, so this checks that the undo
    // added exactly one line and nothing more.
    QCOMPARE(CapterCommandesTolVani::contenu().mid(journal.size()),
             QStringLiteral("(* Action) Annulation : %1\n").arg(nom));

    historique->action_retablir()->trigger();
    QVERIFY(pareil(*vue, apres));
    QVERIFY(CapterCommandesTolVani::contenu().endsWith(
        QStringLiteral("(* Action) Rétablissement : %1\n").arg(nom)));
}

void TestHistoriqueMur::vingt_actions_annulees_puis_retablies()
{
    // Starts from another wall than mur_003, so that the last gesture of the sequence is a real
    // change.
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
    vue->changer_de_mur();
    historique->repartir();
    const Photo depart = photo(*vue);
    // The order matters. A picture is hung first because later gestures need one, and two are hung
    // before the deletion. The two arrow gestures are kept apart by others, so they cannot join
    // into one step.
    const Geste suite[] = {
        Geste::accrocher,      Geste::glisser,        Geste::panneau,   Geste::fleche,
        Geste::redimensionner, Geste::accrocher,      Geste::traiter,   Geste::texte,
        Geste::tourner_gauche, Geste::decoration,     Geste::relever,   Geste::fleche,
        Geste::tourner_droite, Geste::supprimer,      Geste::accrocher, Geste::traiter,
        Geste::glisser,        Geste::redimensionner, Geste::panneau,   Geste::changer_de_mur};
    int etapes = 0;
    for (Geste geste : suite) {
        faire(geste);
        vue->scene()->clearSelection();
        etapes = historique->pile()->count();
    }
    // Twenty gestures must give twenty steps: a lower count would mean that one was merged or not
    // recorded.
    QCOMPARE(etapes, 20);
    const Photo fin = photo(*vue);

    // The photo is compared at the two ends only, so small errors that add up over twenty steps
    // show here.
    while (historique->pile()->canUndo())
        historique->action_annuler()->trigger();
    QVERIFY(pareil(*vue, depart));
    while (historique->pile()->canRedo())
        historique->action_retablir()->trigger();
    QVERIFY(pareil(*vue, fin));
}

void TestHistoriqueMur::un_glisser_est_une_etape()
{
    partir_du_mur_compose();
    historique->repartir();
    QGraphicsItem *oeuvre = premiere_oeuvre(*vue);
    selectionner(*vue, oeuvre);
    const QPointF depart = oeuvre->pos();
    // Fifty moves between one press and one release must still count as one step.
    glisser(*vue, oeuvre, QPoint(100, 40), 50);
    QVERIFY(premiere_oeuvre(*vue)->pos() != depart);
    QCOMPARE(historique->pile()->count(), 1);
    historique->action_annuler()->trigger();
    QCOMPARE(premiere_oeuvre(*vue)->pos(), depart);

    // A click that moves nothing is no step.
    historique->repartir();
    oeuvre = premiere_oeuvre(*vue);
    selectionner(*vue, oeuvre);
    // A press, one move to the same point and a release.
    glisser(*vue, oeuvre, QPoint(0, 0), 1);
    QCOMPARE(historique->pile()->count(), 0);
}

void TestHistoriqueMur::une_suite_de_fleches_est_une_etape()
{
    partir_du_mur_compose();
    historique->repartir();
    QGraphicsItem *oeuvre = premiere_oeuvre(*vue);
    const QPointF depart = oeuvre->pos();
    selectionner(*vue, oeuvre);
    vue->setFocus();
    // Even turns press Right and odd turns press Down, three of each. Changing direction does not
    // break the run, as long as the keys follow each other within the keyboard delay.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(vue, i % 2 ? Qt::Key_Down : Qt::Key_Right);
    // Three centimetres right and three down, at the wall's scale.
    const double echelle = vue->exposition().mur_courant().mesures.echelle;
    QCOMPARE(oeuvre->pos(), depart + QPointF(3 * echelle, 3 * echelle));
    QCOMPARE(historique->pile()->count(), 1);
    historique->action_annuler()->trigger();
    QCOMPARE(premiere_oeuvre(*vue)->pos(), depart);

    // After an undo the next arrow starts a step of its own.
    selectionner(*vue, premiere_oeuvre(*vue));
    QTest::keyClick(vue, Qt::Key_Left);
    QTest::keyClick(vue, Qt::Key_Left);
    // The new step replaces the undone one, which could still be redone until then, so the count
    // stays at 1. The second key joins the first, otherwise the count would be 2.
    QCOMPARE(historique->pile()->count(), 1);
    QCOMPARE(historique->pile()->index(), 1);
}

void TestHistoriqueMur::chaque_glisser_du_curseur_est_une_etape()
{
    partir_du_mur_compose();
    // Done before repartir(), so that nothing the menu change may cause is counted among the
    // slider's steps.
    fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(1);
    historique->repartir();
    selectionner(*vue, premiere_oeuvre(*vue));
    auto *curseur = fabrique->findChild<QSlider *>(QStringLiteral("slider_redimensionner_2"));
    QVERIFY(curseur);
    const qreal depart = premiere_oeuvre(*vue)->scale();
    for (int glisser = 0; glisser < 3; ++glisser) {
        // Setting the slider down and up again marks the bounds of one gesture, as a press and a
        // release of the mouse would.
        curseur->setSliderDown(true);
        for (int pas = 1; pas <= 10; ++pas)
            curseur->setSliderPosition(800 + glisser * 200 + pas * 10);
        curseur->setSliderDown(false);
    }
    QCOMPARE(premiere_oeuvre(*vue)->scale(), 1.3);
    QCOMPARE(historique->pile()->count(), 3);
    historique->action_annuler()->trigger();
    // One undo goes back to the end of the second drag, not to its last intermediate position.
    QCOMPARE(premiere_oeuvre(*vue)->scale(), 1.1);
    historique->action_annuler()->trigger();
    historique->action_annuler()->trigger();
    QCOMPARE(premiere_oeuvre(*vue)->scale(), depart);
}

void TestHistoriqueMur::grises_au_depart_et_apres_repartir()
{
    auto *annuler = fabrique->findChild<QToolButton *>(QStringLiteral("bout_annuler"));
    auto *retablir = fabrique->findChild<QToolButton *>(QStringLiteral("bout_retablir"));
    QVERIFY(annuler && retablir);
    // The wall image prepared in init() and the opening of the window must not leave a step
    // behind.
    QVERIFY(!annuler->isEnabled());
    QVERIFY(!retablir->isEnabled());
    QCOMPARE(annuler->accessibleName(), QStringLiteral("Annuler"));

    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
    vue->changer_de_mur();
    QVERIFY(annuler->isEnabled());
    QCOMPARE(annuler->accessibleName(), QStringLiteral("Annuler le changement de mur"));
    QCOMPARE(annuler->toolTip(), annuler->accessibleName());
    // Clicks the button itself, so its link to the undo action is tested too.
    QTest::mouseClick(annuler, Qt::LeftButton);
    QVERIFY(!annuler->isEnabled());
    QVERIFY(retablir->isEnabled());
    QVERIFY(!vue->mur_garni());
    QVERIFY(vue->mur_affiche_actuel().isEmpty()); // the start logo again

    // At this point a redo is still available; repartir() must drop it as well as the undo side.
    historique->repartir();
    QVERIFY(!annuler->isEnabled());
    QVERIFY(!retablir->isEnabled());
}

void TestHistoriqueMur::raccourcis_et_boutons()
{
    partir_du_mur_compose();
    historique->repartir();
    const Photo avant = photo(*vue);
    faire(Geste::tourner_droite);
    vue->scene()->clearSelection();
    const Photo apres = photo(*vue);

    vue->setFocus();
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(pareil(*vue, avant));
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(pareil(*vue, apres));
    // Undoes once more so that Ctrl+Y, the second redo shortcut, has something to redo.
    QTest::keyClick(vue, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(vue, Qt::Key_Y, Qt::ControlModifier);
    QVERIFY(pareil(*vue, apres));

    auto *annuler = fabrique->findChild<QToolButton *>(QStringLiteral("bout_annuler"));
    annuler->setFocus();
    QVERIFY(annuler->hasFocus());
    // Space presses a focused button, which shows that undo can be reached from the keyboard
    // without its shortcut.
    QTest::keyClick(annuler, Qt::Key_Space);
    QVERIFY(pareil(*vue, avant));
}

void TestHistoriqueMur::annuler_la_suppression_rend_l_oeuvre_au_catalogue()
{
    partir_du_mur_compose();
    historique->repartir();
    // A copy taken before any gesture, to compare with the list after the hanging is undone.
    const QStringList chargees = vue->oeuvres_chargees();
    faire(Geste::supprimer);
    QVERIFY(!vue->oeuvres_supprimees().isEmpty());
    historique->action_annuler()->trigger();
    QVERIFY(vue->oeuvres_supprimees().isEmpty());
    // The list must be empty on disk as well as in the view; a missing file counts as empty.
    QCOMPARE(lire_texte(cle::capture_oeuvres_supprimees).value_or(QString()), QString());

    // Undoing the only hanging of a picture takes it off the loaded list.
    faire(Geste::accrocher);
    QCOMPARE(vue->oeuvres_chargees().size(), chargees.size() + 1);
    historique->action_annuler()->trigger();
    QCOMPARE(vue->oeuvres_chargees(), chargees);
}

void TestHistoriqueMur::au_moins_cent_etapes()
{
    partir_du_mur_compose();
    historique->repartir();
    // Raising and turning alternate, neither of which should extend the step before it. With 110
    // gestures, the test passes if at least 100 can be undone, so a history that drops its oldest
    // steps is accepted down to that number.
    for (int i = 0; i < 110; ++i)
        faire(i % 2 ? Geste::tourner_droite : Geste::relever);
    int annulees = 0;
    while (historique->pile()->canUndo()) {
        historique->action_annuler()->trigger();
        ++annulees;
    }
    QVERIFY(annulees >= 100);
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestHistoriqueMur)
#include "test_historique_mur.moc"

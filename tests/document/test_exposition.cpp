// The exhibition model alone: every wall action is a command that applies,
// undoes and redoes exactly, touching only what it changes.

#include "commandes_exposition.h"
#include "exposition.h"
#include "geometrie_mur.h"
#include "pose_element.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

namespace {

// The fill is needed because a QImage built from a size holds uninitialised pixels, and states
// with such pictures could not be compared reliably.
QImage image_unie(const QSize &taille, const QColor &couleur)
{
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(couleur);
    return image;
}

// The path is derived from the identity, so "oeuvre_1" gives "/images/oeuvre_1.png", the same
// string etat_compose writes in its lists. The index is the zero-based row of the artwork in the
// register.
ElementMur oeuvre(const QString &identite, const QPointF &position, const QColor &couleur, int index)
{
    ElementMur e;
    e.details.genre = GenreElement::oeuvre;
    e.details.image_intermediaire = image_unie({120, 90}, couleur);
    e.identite = identite;
    e.position = position;
    e.image = image_unie({300, 200}, couleur);
    e.chemin_original = QStringLiteral("/images/%1.png").arg(identite);
    e.index_registre = index;
    e.ombre = {true, 20, {3, 3}, QColor(0, 0, 0, 180)};
    return e;
}

// Three artworks (one scaled and turned), a panel, a text and a decoration
// on wall 1, with the register of the artworks.
EtatMur etat_compose()
{
    EtatMur etat;
    etat.mur = QStringLiteral("mur_001");
    // The indexes 0, 1 and 2 follow the order of the lists filled further down. Adding an artwork
    // means extending those lists as well, in the same order.
    etat.elements << oeuvre(QStringLiteral("oeuvre_1"), {100, 120}, Qt::red, 0)
                  << oeuvre(QStringLiteral("oeuvre_2"), {700, 80}, Qt::green, 1)
                  << oeuvre(QStringLiteral("oeuvre_3"), {1400, 150}, Qt::blue, 2);
    // A scale and an angle away from the plain values make chargement_et_description_exacts check
    // more than a copied position.
    etat.elements[1].echelle = 1.4;
    etat.elements[1].rotation = -7;
    // This raised level gives the "abaisser" row of the action table something to lower.
    etat.elements[2].z = 2;

    ElementMur panneau;
    panneau.details.genre = GenreElement::panneau;
    panneau.details.type_panneau = identifiant_type_panneau(1);
    panneau.details.taille_panneau = QSize(260, 90);
    panneau.details.couleur_panneau = QColor(250, 250, 240);
    panneau.details.contour = 2;
    panneau.identite = QStringLiteral("panneau_4");
    panneau.position = {1200, 430};
    etat.elements << panneau;

    ElementMur texte;
    texte.details.genre = GenreElement::texte;
    texte.identite = QStringLiteral("texte_5");
    texte.contenu = QStringLiteral("Salle 3 — les paysages");
    texte.police = QFont(QStringLiteral("Liberation Serif"), 28);
    texte.couleur_texte = QColor(120, 10, 10);
    texte.position = {1210, 440};
    texte.rotation = 3;
    etat.elements << texte;

    ElementMur decoration;
    decoration.details.genre = GenreElement::decoration;
    decoration.details.ressource = QStringLiteral("plante_001.png");
    decoration.identite = QStringLiteral("decoration_6");
    decoration.image = image_unie({200, 400}, QColor(30, 90, 60));
    decoration.position = {2200, 250};
    etat.elements << decoration;

    etat.pre_collecte =
        QStringList{QStringLiteral("/images/oeuvre_1.png"), QStringLiteral("/images/oeuvre_2.png"),
                    QStringLiteral("/images/oeuvre_3.png")};
    etat.images_oeuvres = etat.pre_collecte;
    etat.identites_collectees =
        QStringList{QStringLiteral("oeuvre_1"), QStringLiteral("oeuvre_2"), QStringLiteral("oeuvre_3")};
    etat.registre = construire_registre(etat.identites_collectees, etat.images_oeuvres);
    // These entries end with a newline, unlike the paths in pre_collecte. avec_oeuvre and the
    // "suppression" row build theirs in the same form.
    etat.oeuvres_chargees =
        QStringList{QStringLiteral("/images/oeuvre_1.png\n"), QStringLiteral("/images/oeuvre_2.png\n"),
                    QStringLiteral("/images/oeuvre_3.png\n")};
    // The six identities above end in 1 to 6 and share one numbering whatever their kind, so 7 is
    // the first free number. identites_jamais_redonnees relies on this value.
    etat.prochaine_identite = 7;
    return etat;
}

// Prepares an element without adding it: the exhibition changes when the command made from it is
// pushed. The switch fills in just the fields that the kind needs.
ElementExposition nouvel_element(Exposition &expo, GenreElement genre)
{
    ElementExposition e;
    e.details.genre = genre;
    // Asking for the next identity does not use it up. Two elements prepared before either is
    // pushed would get the same one.
    e.identite = expo.identite_suivante(identifiant_genre(genre));
    e.pose.centre = {400, 150};
    e.pose.echelle = 0.9;
    switch (genre) {
    case GenreElement::oeuvre:
        e.image = image_unie({180, 120}, QColor(200, 200, 40));
        e.details.image_intermediaire = e.image;
        e.chemin_original = QStringLiteral("/images/nouvelle.png");
        // With rows counted from zero, the current size is the row that the new artwork takes once
        // avec_oeuvre has extended the register: 3 after the rows 0, 1 and 2.
        e.index_registre = expo.registre().registre.size();
        break;
    case GenreElement::panneau:
        e.details.type_panneau = identifiant_type_panneau(3);
        e.details.taille_panneau = QSize(180, 120);
        e.details.couleur_panneau = Qt::white;
        break;
    case GenreElement::texte:
        e.contenu = QStringLiteral("Prêt du musée");
        e.police = QFont(QStringLiteral("Liberation Sans"), 20);
        e.couleur_texte = Qt::black;
        break;
    case GenreElement::decoration:
        e.details.ressource = QStringLiteral("banc_002.png");
        e.image = image_unie({500, 200}, QColor(90, 60, 30));
        break;
    }
    return e;
}

// Works on a copy, as the register comes in by value, so the exhibition keeps its own until the
// command is applied. The identity and path lists must grow together, before the register is
// rebuilt from them.
RegistreExposition avec_oeuvre(RegistreExposition r, const ElementExposition &e)
{
    r.pre_collecte << e.chemin_original;
    r.images_oeuvres << e.chemin_original;
    r.identites_collectees << e.identite;
    r.registre = construire_registre(r.identites_collectees, r.images_oeuvres);
    r.oeuvres_chargees << e.chemin_original + QLatin1Char('\n');
    return r;
}

using Fabrique = std::function<std::unique_ptr<ChangementExposition>(Exposition &)>;

// One row of the table behind actions_du_mur. The row holds a factory and not a finished command,
// because a command is built against the exhibition it will act on, and each run loads a new one.
struct Action
{
    const char *nom;
    ActionMur action;
    Fabrique fabrique;
    // How many element signals each way: what the change touches.
    int elements_touches;
};

// An artwork and a text that are not neighbours in the list, so commands on several elements are
// tried on mixed kinds.
const QStringList deux{QStringLiteral("oeuvre_1"), QStringLiteral("texte_5")};

// The table is built on the first call and then shared by the data function and the test, so an
// index means the same row in both.
const QVector<Action> &actions()
{
    static const QVector<Action> table = {
        {"accrochage", ActionMur::accrochage,
         [](Exposition &x) {
             const ElementExposition e = nouvel_element(x, GenreElement::oeuvre);
             return commande_ajout(x, ActionMur::accrochage, e, avec_oeuvre(x.registre(), e));
         },
         1},
        {"suppression", ActionMur::suppression,
         [](Exposition &x) {
             // The command receives the whole register as it must be after the removal. The
             // artwork is marked in both lists of removed works, while the panel has no entry
             // there.
             RegistreExposition r = x.registre();
             r.identites_supprimees << QStringLiteral("oeuvre_1");
             r.oeuvres_supprimees << QStringLiteral("/images/oeuvre_1.png\n");
             return commande_suppression(x, {QStringLiteral("oeuvre_1"), QStringLiteral("panneau_4")}, r);
         },
         2},
        {"deplacement", ActionMur::deplacement,
         [](Exposition &x) {
             return commande_deplacement(x, deux, {12.5, -3}, false);
         },
         2},
        {"deplacement_clavier", ActionMur::deplacement_clavier,
         [](Exposition &x) {
             // A third has no exact binary form, so an undo that merely added the opposite step
             // could drift away from the starting position.
             return commande_deplacement(x, {QStringLiteral("decoration_6")}, {-1.0 / 3, 0}, true);
         },
         1},
        {"redimensionnement", ActionMur::redimensionnement,
         [](Exposition &x) { return commande_redimensionnement(x, {QStringLiteral("oeuvre_2")}, 0.8); }, 1},
        {"rotation_gauche", ActionMur::rotation_gauche,
         [](Exposition &x) { return commande_rotation(x, deux, -1); }, 2},
        {"rotation_droite", ActionMur::rotation_droite,
         [](Exposition &x) { return commande_rotation(x, {QStringLiteral("oeuvre_2")}, 1); }, 1},
        {"relever", ActionMur::relever, [](Exposition &x) { return commande_empilement(x, deux, true); }, 2},
        {"abaisser", ActionMur::abaisser,
         [](Exposition &x) {
             // The artwork at level 0 stays: only the one above it goes down.
             return commande_empilement(x, {QStringLiteral("oeuvre_1"), QStringLiteral("oeuvre_3")}, false);
         },
         1},
        {"traitement", ActionMur::traitement,
         [](Exposition &x) {
             // The copy keeps the pose and the path of oeuvre_2 but takes a new identity,
             // oeuvre_7. The two signals expected account for the artwork that goes and the copy
             // that takes its place.
             ElementExposition copie = *x.element(QStringLiteral("oeuvre_2"));
             copie.identite = x.identite_suivante(QStringLiteral("oeuvre"));
             copie.image = image_unie({340, 240}, Qt::black);
             copie.details.traitement = QStringLiteral("cadre_noir_classique");
             RegistreExposition r = x.registre();
             r.identites_collectees << copie.identite;
             r.images_oeuvres << copie.chemin_original;
             r.registre = construire_registre(r.identites_collectees, r.images_oeuvres);
             // A flag that belongs to the register and not to an element, so the undo has to bring
             // it back through the register as well.
             r.cadre_en_attente = true;
             return commande_traitement(x, QStringLiteral("oeuvre_2"), copie, r);
         },
         2},
        {"panneau", ActionMur::panneau,
         [](Exposition &x) {
             return commande_ajout(x, ActionMur::panneau, nouvel_element(x, GenreElement::panneau),
                                   std::nullopt);
         },
         1},
        {"texte", ActionMur::texte,
         [](Exposition &x) {
             return commande_ajout(x, ActionMur::texte, nouvel_element(x, GenreElement::texte), std::nullopt);
         },
         1},
        {"decoration", ActionMur::decoration,
         [](Exposition &x) {
             return commande_ajout(x, ActionMur::decoration, nouvel_element(x, GenreElement::decoration),
                                   std::nullopt);
         },
         1},
        {"changement_de_mur", ActionMur::changement_de_mur,
         [](Exposition &x) {
             // The six signals expected match the six elements that etat_compose hangs on wall 1.
             return commande_changement_de_mur(x, QStringLiteral("mur_004"), mesures_par_defaut(2520, 720));
         },
         6},
    };
    return table;
}

// Counts the element signals of one exhibition. It must be created after charger and after any
// push that should stay out of the count, since a spy records from its construction on.
struct Espion
{
    explicit Espion(Exposition &x)
        : ajouts(&x, &Exposition::element_ajoute), retraits(&x, &Exposition::element_retire),
          modifications(&x, &Exposition::element_modifie)
    {
    }
    // A replacement made of one removal and one addition counts as two, which is how the table
    // states its numbers.
    int elements() const { return ajouts.count() + retraits.count() + modifications.count(); }
    void vider()
    {
        ajouts.clear();
        retraits.clear();
        modifications.clear();
    }
    QSignalSpy ajouts;
    QSignalSpy retraits;
    QSignalSpy modifications;
};

} // namespace

// Qt Test runs each private slot as a test and takes the rows of a slot from the one with the same
// name plus _data. Each test loads its own Exposition, so none depends on what another left
// behind.
class TestExposition final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void chargement_et_description_exacts()
    {
        const EtatMur etat = etat_compose();
        Exposition expo;
        expo.charger(etat);
        QVERIFY(memes_etats(expo.etat(), etat));
        // The cast matters because QCOMPARE wants both sides to have the same type.
        QCOMPARE(expo.prochaine_identite(), quint64(7));
        QCOMPARE(expo.mur_courant().identifiant, QStringLiteral("mur_001"));
        QCOMPARE(expo.mur_courant().elements.size(), etat.elements.size());
    }

    // A 300 x 200 picture at its own size with its top-left corner at the
    // picture's left edge, 200 px above the floor row: 100 x 66.7 cm, its
    // centre 50 cm from the left and 33.3 cm up, at 3 px per cm.
    void poses_en_centimetres()
    {
        const MesuresMur mesures = mesures_par_defaut(2520, 720);
        const QSizeF taille(300, 200);
        const PoseItem item{QPointF(0, mesures.rang_sol - 200), 1, 0};
        const PoseElement pose = pose_en_cm(mesures, item, taille);
        QCOMPARE(taille_en_cm(mesures, pose, taille), QSizeF(100, 200.0 / 3));
        QCOMPARE(pose.centre, QPointF(50, 100.0 / 3));
        // The way back goes from the centre to the top-left corner: 50 cm at 3 px per cm is 150
        // px, less half of the 300 px width, gives 0 again.
        const PoseItem retour = pose_en_pixels(mesures, pose, taille);
        QCOMPARE(retour.position, item.position);
        QCOMPARE(retour.echelle, 1.0);

        // Turned and scaled about its origin: the origin comes back.
        const PoseItem tourne{QPointF(812.25, 101.5), 1.37, -23};
        // For a turned picture the path between origin and centre goes through sines and cosines,
        // hence the small tolerance on the position.
        const PoseItem revenu = pose_en_pixels(mesures, pose_en_cm(mesures, tourne, taille), taille);
        QVERIFY(qAbs(revenu.position.x() - tourne.position.x()) < 1e-9);
        QVERIFY(qAbs(revenu.position.y() - tourne.position.y()) < 1e-9);
        QCOMPARE(revenu.echelle, tourne.echelle);
        QCOMPARE(revenu.rotation, tourne.rotation);
    }

    void actions_du_mur_data()
    {
        // Only the row number travels as test data, which spares passing a struct with a
        // std::function through Qt's meta-type system.
        QTest::addColumn<int>("index");
        for (int i = 0; i < actions().size(); ++i)
            QTest::newRow(actions()[i].nom) << i;
    }

    // Apply, undo, redo on the model alone: each step gives back exactly the
    // exhibition before or after, and touches only the elements it changes.
    void actions_du_mur()
    {
        QFETCH(int, index);
        const Action &a = actions()[index];
        Exposition expo;
        expo.charger(etat_compose());
        const EtatMur avant = expo.etat();
        // The register is kept apart from the wall state so that the undo is checked on both.
        const RegistreExposition registre_avant = expo.registre();

        auto commande = a.fabrique(expo);
        QVERIFY(commande);
        // An empty command would make no step on the stack, and the checks below would then fail
        // for a less obvious reason.
        QVERIFY(!commande->vide());
        QCOMPARE(commande->action_mur(), a.action);
        QCOMPARE(commande->nom(), nom_action_mur(a.action));

        Espion espion(expo);
        // Pushing applies the command and hands its ownership to the stack. The pointer is null
        // from here on, so the later checks use the table row and the stack's own texts.
        expo.pile().push(std::move(commande));
        QCOMPARE(espion.elements(), a.elements_touches);
        const EtatMur apres = expo.etat();
        // Guards against a command that emits the right number of signals and yet leaves the wall
        // as it was.
        QVERIFY(!memes_etats(apres, avant));
        QCOMPARE(expo.pile().undoText(), nom_action_mur(a.action));

        // Emptied before each step, so that undo and redo are each held to the same number and not
        // to a running total.
        espion.vider();
        expo.pile().undo();
        QCOMPARE(espion.elements(), a.elements_touches);
        QVERIFY(memes_etats(expo.etat(), avant));
        QCOMPARE(expo.registre(), registre_avant);
        QCOMPARE(expo.pile().redoText(), nom_action_mur(a.action));

        espion.vider();
        expo.pile().redo();
        QCOMPARE(espion.elements(), a.elements_touches);
        QVERIFY(memes_etats(expo.etat(), apres));
    }

    // On a wall of 180 elements, undoing a move touches the one moved.
    void une_annulation_touche_un_element()
    {
        EtatMur etat;
        etat.mur = QStringLiteral("mur_001");
        // Identities start at 1 and positions at 0, so oeuvre_90 stands at index 89, with x = 890.
        for (int i = 0; i < 180; ++i)
            etat.elements << oeuvre(QStringLiteral("oeuvre_%1").arg(i + 1), {10.0 * i, 100}, QColor(i, 0, 0),
                                    i);
        Exposition expo;
        expo.charger(etat);
        // The move is pushed before the spies exist, so they count the undo alone.
        expo.pile().push(commande_deplacement(expo, {QStringLiteral("oeuvre_90")}, {5, 5}, false));
        Espion espion(expo);
        QSignalSpy registre(&expo, &Exposition::registre_modifie);
        expo.pile().undo();
        QCOMPARE(espion.modifications.count(), 1);
        QCOMPARE(espion.modifications.first().first().toString(), QStringLiteral("oeuvre_90"));
        QCOMPARE(espion.elements(), 1);
        // A move leaves the register alone, so undoing it must not announce a register change
        // either.
        QCOMPARE(registre.count(), 0);
        QVERIFY(memes_etats(expo.etat(), etat));
    }

    void suppression_puis_annulation_garde_l_ordre()
    {
        Exposition expo;
        expo.charger(etat_compose());
        const EtatMur avant = expo.etat();
        // The identities are given out of wall order on purpose: they stand at indexes 4, 0 and 2.
        // The undo has to put each back at its own index, not append them or follow the order of
        // this list.
        expo.pile().push(commande_suppression(
            expo, {QStringLiteral("texte_5"), QStringLiteral("oeuvre_1"), QStringLiteral("oeuvre_3")},
            std::nullopt));
        QCOMPARE(expo.mur_courant().elements.size(), 3);
        expo.pile().undo();
        QVERIFY(memes_etats(expo.etat(), avant));
    }

    // A run of arrow keys (or one slider drag) is one step, even over several elements.
    void une_suite_forme_une_etape()
    {
        Exposition expo;
        expo.charger(etat_compose());
        const EtatMur depart = expo.etat();
        expo.pile().push(commande_deplacement(expo, {QStringLiteral("oeuvre_1")}, {0, 1}, true));
        // The second argument of push asks to continue the step on top. Without it the same
        // command would open a step, as the last push of this test shows.
        expo.pile().push(commande_deplacement(expo, {QStringLiteral("oeuvre_1")}, {1, 0}, true), true);
        expo.pile().push(commande_deplacement(expo, {QStringLiteral("oeuvre_2")}, {1, 0}, true), true);
        // Three pushes and still one step, although the third moves another element.
        QCOMPARE(expo.pile().index(), 1);
        const EtatMur fin = expo.etat();
        expo.pile().undo();
        QVERIFY(memes_etats(expo.etat(), depart));
        expo.pile().redo();
        QVERIFY(memes_etats(expo.etat(), fin));

        // Not told to go on: steps of their own.
        expo.pile().push(commande_deplacement(expo, {QStringLiteral("oeuvre_1")}, {1, 0}, true));
        QCOMPARE(expo.pile().index(), 2);
    }

    // An undo ends a run: the next arrow starts a step of its own.
    void une_annulation_clot_la_suite()
    {
        Exposition expo;
        expo.charger(etat_compose());
        const QStringList une{QStringLiteral("oeuvre_1")};
        expo.pile().push(commande_deplacement(expo, une, {0, 1}, true));
        const EtatMur apres_premiere = expo.etat();
        // The rotation and its undo leave the first move on top again: same kind, same element.
        // The push that follows asks to continue, and would merge with it if the undo had not
        // closed the run.
        expo.pile().push(commande_rotation(expo, une, 1));
        expo.pile().undo();
        expo.pile().push(commande_deplacement(expo, une, {1, 0}, true), true);
        QCOMPARE(expo.pile().index(), 2);
        // Taking back one step must stop right after the first move, which shows that the first
        // step was not altered.
        expo.pile().undo();
        QVERIFY(memes_etats(expo.etat(), apres_premiere));
    }

    // The request to continue is not enough to merge: a rotation after a move, then a removal
    // after a rotation, each stay a step.
    void actions_differentes_jamais_fusionnees()
    {
        Exposition expo;
        expo.charger(etat_compose());
        const QStringList une{QStringLiteral("oeuvre_1")};
        expo.pile().push(commande_deplacement(expo, une, {0, 1}, true));
        expo.pile().push(commande_rotation(expo, une, 1), true);
        expo.pile().push(commande_suppression(expo, une, std::nullopt), true);
        QCOMPARE(expo.pile().index(), 3);
    }

    void nouvelle_etape_oublie_les_annulees()
    {
        Exposition expo;
        expo.charger(etat_compose());
        const QStringList une{QStringLiteral("oeuvre_1")};
        expo.pile().push(commande_rotation(expo, une, 1));
        expo.pile().push(commande_rotation(expo, une, 1));
        expo.pile().undo();
        QVERIFY(expo.pile().canRedo());
        expo.pile().push(commande_empilement(expo, une, true));
        QVERIFY(!expo.pile().canRedo());
        // The count was already 2 before the last push, so it is canRedo that shows the undone
        // rotation gone: what remains is one rotation and the raise.
        QCOMPARE(expo.pile().count(), 2);
    }

    void cent_etapes_au_plus()
    {
        Exposition expo;
        expo.charger(etat_compose());
        // The limit is set while the stack is still empty, before there are steps to drop.
        expo.pile().setUndoLimit(100);
        // No push asks to continue, so the 120 rotations stay separate steps. The angle climbs to
        // 120, and the 100 undos still possible bring it down to 20.
        for (int i = 0; i < 120; ++i)
            expo.pile().push(commande_rotation(expo, {QStringLiteral("oeuvre_1")}, 1));
        QCOMPARE(expo.pile().count(), 100);
        while (expo.pile().canUndo())
            expo.pile().undo();
        // The twenty oldest steps are forgotten: they stay done.
        QCOMPARE(expo.element(QStringLiteral("oeuvre_1"))->pose.rotation, 20.0);
    }

    void etat_propre_suit_la_pile()
    {
        Exposition expo;
        expo.charger(etat_compose());
        QVERIFY(expo.pile().isClean());
        const QStringList une{QStringLiteral("oeuvre_1")};
        expo.pile().push(commande_rotation(expo, une, 1));
        QVERIFY(!expo.pile().isClean());
        // The clean mark is tied to a place in the history, here after one rotation. The next push
        // leaves it, one undo returns to it, and a second undo passes below it.
        expo.pile().setClean();
        expo.pile().push(commande_rotation(expo, une, 1));
        QVERIFY(!expo.pile().isClean());
        expo.pile().undo();
        QVERIFY(expo.pile().isClean());
        expo.pile().undo();
        QVERIFY(!expo.pile().isClean());
        // The saved state undone and replaced: no state of the history matches the file.
        expo.pile().push(commande_empilement(expo, une, true));
        expo.pile().undo();
        QVERIFY(!expo.pile().isClean());
    }

    void identites_jamais_redonnees()
    {
        Exposition expo;
        expo.charger(etat_compose());
        // This question leaves the numbering as it is: the panel added next still takes 7, and the
        // text asked for after that gets 8.
        QCOMPARE(expo.identite_suivante(QStringLiteral("oeuvre")), QStringLiteral("oeuvre_7"));
        expo.pile().push(commande_ajout(expo, ActionMur::panneau, nouvel_element(expo, GenreElement::panneau),
                                        std::nullopt));
        QCOMPARE(expo.identite_suivante(QStringLiteral("texte")), QStringLiteral("texte_8"));
        // Undoing the addition gives its mark back: the element is gone with it.
        expo.pile().undo();
        QCOMPARE(expo.identite_suivante(QStringLiteral("texte")), QStringLiteral("texte_7"));
    }

    void etat_propre_signale()
    {
        Exposition expo;
        expo.charger(etat_compose());
        QSignalSpy propre(&expo.pile(), &PileCommandes::cleanChanged);
        expo.pile().push(commande_rotation(expo, {QStringLiteral("oeuvre_1")}, 1));
        expo.pile().undo();
        expo.pile().redo();
        expo.pile().setClean();
        expo.pile().resetClean();
        // Each of the five calls flips the clean state once, so each must give one signal.
        // resetClean flips it without moving in the history.
        QCOMPARE(propre.count(), 5);
        QCOMPARE(propre.at(0).first().toBool(), false);
        QCOMPARE(propre.at(1).first().toBool(), true);
        QCOMPARE(propre.at(2).first().toBool(), false);
        QCOMPARE(propre.at(3).first().toBool(), true);
        QCOMPARE(propre.at(4).first().toBool(), false);
        // A change that changes nothing makes no step.
        expo.pile().push(commande_empilement(expo, {QStringLiteral("oeuvre_1")}, false));
        // oeuvre_1 is already at the lowest level, so the command is empty and the stack keeps the
        // single rotation.
        QCOMPARE(expo.pile().count(), 1);
    }

    void identites_inconnues_ignorees()
    {
        Exposition expo;
        expo.charger(etat_compose());
        // With no known identity the factories return an empty command, not a null pointer, which
        // is why the result can be used directly.
        QVERIFY(commande_deplacement(expo, {QStringLiteral("personne")}, {1, 1}, false)->vide());
        QVERIFY(commande_suppression(expo, {QStringLiteral("personne")}, std::nullopt)->vide());
        // Here the identity is known but the artwork is already at level 0, so nothing is left to
        // change.
        QVERIFY(commande_empilement(expo, {QStringLiteral("oeuvre_1")}, false)->vide());
    }
};

// The version with a graphical application is needed because the elements carry a QFont.
QTEST_MAIN(TestExposition)
#include "test_exposition.moc"

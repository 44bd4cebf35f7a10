// The wall's description: taken from the view and put back exactly.

#include "etat_mur.h"
#include "initialisation_vips.h"
#include "mur_compose.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;

// Checks that etat_du_mur() describes a wall completely and that restaurer_etat_mur() rebuilds it
// from that description. Most tests hang the same composition with composer(), take the
// description and a rendering, change something, restore, and compare both again. The rendering
// shows what a visitor would see. The description, the register and the keys on disk cover what
// the picture cannot show. The view and the data folder are made anew before each test, while the
// source pictures go to a temporary folder that lasts as long as the test object.
class TestEtatMur final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    std::unique_ptr<MonGraphiqueVueMur> vue;

    // Counts the elements of one kind. The conversion to int is there for QCOMPARE, which needs
    // both sides to have the same type.
    static int compter(const EtatMur &etat, GenreElement genre)
    {
        return int(std::count_if(etat.elements.begin(), etat.elements.end(),
                                 [genre](const ElementMur &e) { return e.details.genre == genre; }));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(initialiser_vips("test_etat_mur")); }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        vue = std::make_unique<MonGraphiqueVueMur>();
        // The choice has to be on disk before afficher_mur(). A view that is built but not told to
        // show a wall keeps the start logo, as retour_au_logo() uses.
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
        vue->afficher_mur();
    }

    void cleanup() { vue.reset(); }

    // Identifiers must be distinct and lead back to their own index: two types sharing one would
    // be restored as the same panel.
    void identifiants_des_types_de_panneaux()
    {
        QSet<QString> vus;
        for (int i = 0; i < nombre_types_panneaux; ++i) {
            const QString id = identifiant_type_panneau(i);
            QVERIFY(!id.isEmpty());
            QVERIFY(!vus.contains(id));
            vus.insert(id);
            QCOMPARE(index_type_panneau(id), i);
        }
        QCOMPARE(index_type_panneau(QString()), -1);
        // A label shown to the user is not an identifier, so it finds no type and gives -1, like
        // the null string above.
        QCOMPARE(index_type_panneau(QStringLiteral("Panneau format carré, coins arrondis")), -1);
    }

    void identifiants_des_traitements_data()
    {
        QTest::addColumn<QString>("libelle");
        QTest::addColumn<QString>("identifiant");
        QTest::newRow("brute") << "Photo brute"
                               << "photo_brute";
        QTest::newRow("cadre") << "Cadre noir classique"
                               << "cadre_noir_classique";
        QTest::newRow("verre") << "Sous verre, bordure"
                               << "sous_verre_bordure";
        QTest::newRow("toile") << "Toile peinte"
                               << "toile_peinte";
        // A label outside the four known treatments. What it is turned into must still pass
        // est_identifiant_traitement() below.
        QTest::newRow("autre") << "Aquarelle"
                               << "";
    }
    void identifiants_des_traitements()
    {
        QFETCH(QString, libelle);
        QFETCH(QString, identifiant);
        QCOMPARE(identifiant_traitement_de_libelle(libelle), identifiant);
        QVERIFY(est_identifiant_traitement(identifiant));
        // Labels and identifiers must not be mixed up: "Photo brute" is refused where
        // "photo_brute" is accepted.
        QVERIFY(!est_identifiant_traitement(libelle));
    }

    // Goes through the whole composition, nine elements in stacking order, and checks what a
    // restoration needs to know about each kind.
    void description_complete()
    {
        composer(*vue, images.path());
        const EtatMur etat = etat_du_mur(*vue);
        QCOMPARE(etat.mur, QStringLiteral("mur_001"));
        QCOMPARE(compter(etat, GenreElement::oeuvre), 3);
        QCOMPARE(compter(etat, GenreElement::panneau), 2);
        QCOMPARE(compter(etat, GenreElement::texte), 2);
        QCOMPARE(compter(etat, GenreElement::decoration), 2);
        // Bottom to top: the second decoration was sent below the raw artwork.
        QCOMPARE(etat.elements[0].details.genre, GenreElement::decoration);
        QCOMPARE(etat.elements[0].details.ressource, QStringLiteral("banc_002.png"));
        QVERIFY(etat.elements[0].ombre.presente);
        QCOMPARE(etat.elements[1].details.genre, GenreElement::oeuvre);
        QCOMPARE(etat.elements.last().details.genre, GenreElement::panneau); // raised twice

        QStringList traitements;
        for (const ElementMur &e : etat.elements) {
            if (e.details.genre != GenreElement::oeuvre)
                continue;
            traitements << e.details.traitement;
            // The intermediate picture is kept beside the finished one because a restored artwork
            // can be treated again, which les_oeuvres_restaurees_se_traitent() does.
            QVERIFY(!e.details.image_intermediaire.isNull());
            QVERIFY(!e.image.isNull());
            QVERIFY(QFileInfo(e.chemin_original).isAbsolute());
            // Each artwork points to its own entry in the register. A negative index would mean
            // that the link is lost.
            QVERIFY(e.index_registre >= 0);
            QVERIFY(e.ombre.presente);
            QCOMPARE(e.ombre.decalage, QPointF(3, 3));
        }
        // The treatments come in stacking order, from the bottom up. This check also protects the
        // two searches below, which use their result without testing it: if a treatment were
        // missing, the test would stop here.
        QCOMPARE(traitements, QStringList({"", "cadre_noir_classique", "sous_verre_bordure"}));
        const ElementMur &verre =
            *std::find_if(etat.elements.begin(), etat.elements.end(), [](const ElementMur &e) {
                return e.details.traitement == QLatin1String("sous_verre_bordure");
            });
        QVERIFY(verre.details.reglages.reflet);
        QCOMPARE(verre.details.reglages.intensite_reflet, 90);
        QCOMPARE(verre.details.reglages.couleur_bordure, QColor(250, 250, 240));
        QCOMPARE(verre.details.reglages.hauteur_bordure, 30);
        QCOMPARE(verre.rotation, -2.0);
        // The intermediate picture is the source shrunk to 950 on its longer side.
        const ElementMur &cadre =
            *std::find_if(etat.elements.begin(), etat.elements.end(), [](const ElementMur &e) {
                return e.details.traitement == QLatin1String("cadre_noir_classique");
            });
        // The height is the longer side of this artwork, so it is the one brought to 950.
        QCOMPARE(cadre.details.image_intermediaire.height(), 950);

        // The two panels are told apart by their shadow: the one that has it must be type 1, the
        // other type 9.
        for (const ElementMur &e : etat.elements)
            if (e.details.genre == GenreElement::panneau)
                QCOMPARE(e.details.type_panneau,
                         e.ombre.presente ? identifiant_type_panneau(1) : identifiant_type_panneau(9));
        QCOMPARE(etat.registre.size(), 5); // three hangings, two treated copies
        // Treated copies enter the register but add nothing to the loaded paths, hence 3 here
        // against 5 above.
        QCOMPARE(etat.oeuvres_chargees.size(), 3);
        QVERIFY(etat.oeuvres_supprimees.isEmpty());
    }

    // The description has to be enough on its own: the second view has shown no wall and knows
    // nothing of the first.
    void restauration_dans_une_autre_vue()
    {
        composer(*vue, images.path());
        const EtatMur etat = etat_du_mur(*vue);
        // Rendered before the other view exists, so it shows the composition as it was described.
        const QImage avant = rendu_du_mur(vue->scene());

        MonGraphiqueVueMur autre;
        QVERIFY(autre.mur_affiche_actuel().isEmpty()); // the start logo
        restaurer_etat_mur(autre, etat);
        QCOMPARE(autre.mur_affiche_actuel(), QStringLiteral("mur_001"));
        QVERIFY(autre.scene()->selectedItems().isEmpty());
        // A difference of 1 is let through, because drawing the rebuilt items may round a colour
        // differently.
        QVERIFY(ecart_maximal(rendu_du_mur(autre.scene()), avant) <= 1);
        QVERIFY(memes_etats(etat_du_mur(autre), etat));
        QCOMPARE(autre.registre(), vue->registre());
        QCOMPARE(autre.oeuvres_chargees(), vue->oeuvres_chargees());
        // The key on disk must follow the restored list as well. It holds the paths joined without
        // a separator.
        QCOMPARE(lire_texte(cle::capture_oeuvres_chargees).value_or(QString()),
                 vue->oeuvres_chargees().join(QString()));
    }

    void restauration_apres_changements()
    {
        composer(*vue, images.path());
        const EtatMur etat = etat_du_mur(*vue);
        const QImage avant = rendu_du_mur(vue->scene());
        // The lowest item is the wall itself. Its address is kept to check at the end that the
        // restoration left it in place instead of building it again.
        QGraphicsItem *fond_avant = vue->scene()->items(Qt::AscendingOrder).first();

        // Every kind of change, then back.
        for (QGraphicsItem *item : vue->scene()->items())
            if (item->flags() & QGraphicsItem::ItemIsSelectable)
                item->setSelected(true);
        vue->tourner_vers_la_droite();
        vue->relever_item();
        vue->redimensionner_selection(1500);
        // Without this, the deletion below would still have the whole composition selected,
        // instead of the one artwork picked next.
        vue->scene()->clearSelection();
        // The artwork is found by its identity in the register, because its place in the stacking
        // has just changed.
        for (QGraphicsItem *item : vue->scene()->items())
            if (vue->identite_item(item) == vue->registre().first().identite)
                selectionner(*vue, item);
        vue->supprimer_image_oeuvre();
        QVERIFY(!vue->oeuvres_supprimees().isEmpty());
        vue->fonction_panneau();
        // Makes sure the changes can be seen. Otherwise the comparison after the restoration would
        // pass even if nothing had been put back.
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) > 1);

        restaurer_etat_mur(*vue, etat);
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) <= 1);
        QVERIFY(memes_etats(etat_du_mur(*vue), etat));
        // The artwork is back on the wall, so it must have left the deleted list, in memory and on
        // disk.
        QVERIFY(vue->oeuvres_supprimees().isEmpty());
        QCOMPARE(lire_texte(cle::capture_oeuvres_supprimees).value_or(QString()), QString());
        // The same wall stays up: the view's zoom is the user's.
        QCOMPARE(vue->scene()->items(Qt::AscendingOrder).first(), fond_avant);

        // New items never take a restored identity.
        const QString nouvelle = vue->identite_item(ajouter(*vue, [this] { vue->fonction_texte(); }));
        // A new item sharing an identity with a restored one would make the journal and the
        // register ambiguous.
        for (const ElementMur &e : etat.elements)
            QVERIFY(e.identite != nouvelle);
    }

    // A restored artwork must be a working one, not just a picture: it keeps its identity and can
    // be treated like the item it replaces.
    void les_oeuvres_restaurees_se_traitent()
    {
        const QString source =
            ecrire_oeuvre(images.path(), QStringLiteral("seule.png"), {600, 300}, QColor(200, 200, 40));
        auto *oeuvre = accrocher(*vue, source);
        QVERIFY(oeuvre);
        const EtatMur etat = etat_du_mur(*vue);
        // A mark on the hung item tells it from the rebuilt one: comparing
        // addresses would not, the new item may take the freed memory.
        const int marque = 0x7e57;
        oeuvre->setData(marque, true);
        // Added after the description was taken, so it has to be gone once the wall is restored.
        vue->fonction_panneau();
        restaurer_etat_mur(*vue, etat);
        auto *restauree = vue->dernier_item();
        QVERIFY(restauree);
        QVERIFY(!restauree->data(marque).isValid());
        QCOMPARE(vue->identite_item(restauree), etat.elements.first().identite);
        auto *copie = traiter(*vue, restauree, libelle::cadre_noir_classique, false);
        // A treatment adds a copy and returns it, so the pointer must differ from the item that
        // was treated.
        QVERIFY(copie != restauree);
        QCOMPARE(details_element(copie)->traitement, QStringLiteral("cadre_noir_classique"));
        // The copy starts from the same intermediate picture as the artwork in the description.
        // The comparison is by content, not by address.
        QCOMPARE(details_element(copie)->image_intermediaire,
                 etat.elements.first().details.image_intermediaire);
    }

    void retour_au_logo()
    {
        // A view that was not told to show a wall, so its description is that of the start logo:
        // no wall and no elements.
        MonGraphiqueVueMur vierge;
        const EtatMur logo = etat_du_mur(vierge);
        QVERIFY(logo.mur.isEmpty());
        QVERIFY(logo.elements.isEmpty());
        const QImage rendu_logo = rendu_du_mur(vierge.scene());

        composer(*vue, images.path());
        restaurer_etat_mur(*vue, logo);
        QVERIFY(vue->mur_affiche_actuel().isEmpty());
        QVERIFY(!vue->mur_garni());
        QVERIFY(vue->registre().isEmpty());
        QVERIFY(vue->oeuvres_chargees().isEmpty());
        // init() had written mur_001 here. The key must be removed, or it would name a wall that
        // is no longer shown.
        QVERIFY(!donnee_presente(QLatin1String(cle::choix_du_mur)));
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), rendu_logo) <= 1);
    }

    void changer_de_mur_et_revenir()
    {
        preparer(QStringLiteral("mur_003"));
        // Written again after the second wall is prepared, so that the key names the wall the view
        // is showing.
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
        composer(*vue, images.path());
        const EtatMur etat = etat_du_mur(*vue);
        const QImage avant = rendu_du_mur(vue->scene());
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
        vue->changer_de_mur();
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_003"));
        restaurer_etat_mur(*vue, etat);
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_001"));
        // The choice on disk must return to mur_001 together with the view, since changer_de_mur()
        // was called with mur_003 written there.
        QCOMPARE(lire_texte(cle::choix_du_mur).value_or(QString()).trimmed(), QStringLiteral("mur_001"));
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) <= 1);
    }

    void chaque_changement_est_signale()
    {
        // Connected before the composition, so that its signals are counted from the first hanging
        // on.
        QSignalSpy modifie(vue.get(), &MonGraphiqueVueMur::mur_modifie);
        composer(*vue, images.path());
        // Three hangings, two treatments, two panels, two texts, two decorations,
        // and the scaling, turning and raising of the composition.
        QVERIFY(modifie.count() >= 11);
        // The hangings, treatments, panels, texts and decorations add up to 3 + 2 + 2 + 2 + 2 =
        // 11. The other changes may add more, so the count is kept and compared instead of being
        // fixed.
        const int avant = modifie.count();
        // The description is taken first and then put back, so this covers both: neither may send
        // the signal.
        restaurer_etat_mur(*vue, etat_du_mur(*vue));
        QCOMPARE(modifie.count(), avant); // putting a description back is no user change
    }

    // Taking a description must stay cheap, so two of them share the same pixels.
    void prendre_un_etat_ne_copie_aucune_image()
    {
        composer(*vue, images.path());
        const EtatMur a = etat_du_mur(*vue);
        const EtatMur b = etat_du_mur(*vue);
        for (int i = 0; i < a.elements.size(); ++i) {
            // QImage shares its data until one copy is written to, so equal addresses mean that
            // nothing was duplicated. constBits() is needed here: bits() could detach the picture
            // and make the very copy this test rules out.
            QCOMPARE(a.elements[i].image.constBits(), b.elements[i].image.constBits());
            QCOMPARE(a.elements[i].details.image_intermediaire.constBits(),
                     b.elements[i].details.image_intermediaire.constBits());
        }
    }
};

QTEST_MAIN(TestEtatMur)
#include "test_etat_mur.moc"

/*
 * Drives a real Fabrique window through simulated clicks, keys and value changes, then checks what
 * each action leaves behind: a text value under a data key, new lines in the command journal, or
 * the state of graphics items on the wall. Tests share one pattern: find the control, take a
 * snapshot of the journal, act, then compare the stored value and the text added since. The data
 * directory and the window are rebuilt before each test and data row, so no case depends on
 * another. The Dialogues replacement and the sample picture are set up once for the whole run.
 */
#include "capter_commandes_tolvani.h"
#include "dialogues_essai.h"
#include "fabrique_tolvani_gui.h"
#include "fixtures_mur.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <iterator>
#include <memory>
#include <utility>
#include <vips/vips8>

namespace {

// Returns what the journal gained since the snapshot `avant`, by cutting off as many characters as
// the snapshot holds. This relies on the journal only growing in between: the start of the text is
// not compared.
QString nouvelles_entrees(const QString &avant)
{
    return CapterCommandesTolVani::contenu().mid(avant.size());
}

// Reads a key as text. A missing key comes back as "<absent>", so it can't be confused with a key
// that holds an empty text, which is what the unticked check boxes are expected to write.
QString valeur(const char *cle)
{
    return lire_texte(QLatin1String(cle)).value_or(QStringLiteral("<absent>"));
}

} // namespace

// Qt Test calls the private slots itself. A slot ending in _data fills the table for the slot of
// the same name, and init() and cleanup() surround each row, so a row starts from a new window
// too.
class TestPhase2 final : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fabrique> fabrique;
    // Holds the sample picture outside the data directory, which init() wipes; it is removed when
    // the test object is destroyed.
    QTemporaryDir images;
    // Full path of the sample picture, set in initTestCase() and used by the tests that hang a
    // work.
    QString oeuvre;
    // Answers the real size question of the "+" button with the size offered.
    DialoguesEssai dialogues;

    // Lookups give nullptr when a control is missing or renamed: every test
    // checks what it gets before using it, so that case fails with the name.
    template <typename T> T *controle(const char *nom)
    {
        // The search is recursive and goes by object name and type together: a control that keeps
        // its name but changes class is not found either.
        return fabrique->findChild<T *>(QLatin1String(nom));
    }
    // Finds a button by its visible text or by its tooltip, which also covers buttons that show no
    // text. The first match wins, so a text shared by two buttons would reach just one of them.
    QPushButton *bouton(const QString &texte)
    {
        for (auto *b : fabrique->findChildren<QPushButton *>())
            if (b->text() == texte || b->toolTip() == texte)
                return b;
        return nullptr;
    }
    // Tests the control's own hidden flag rather than isVisible(), which is also false when a
    // parent page is not on display. The result therefore doesn't depend on which page is in
    // front.
    bool montre(QWidget *w) { return !w->isHidden(); }
    // Finds a control's label through the buddy link, so labels need no object name. A label
    // without setBuddy() gives nullptr and the calling test fails.
    QLabel *etiquette_de(QWidget *w)
    {
        for (auto *e : fabrique->findChildren<QLabel *>())
            if (e->buddy() == w)
                return e;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Must come before any window is built, since the works are handled with vips; a failure
        // here makes Qt Test skip all the test functions.
        QVERIFY(initialiser_vips("test_phase_2"));
        Dialogues::installer(&dialogues);
        // A plain 500 by 400 picture is enough: the tests look at scale, rotation and effects, not
        // at pixels.
        QImage image(500, 400, QImage::Format_RGB32);
        image.fill(QColor(30, 160, 60));
        oeuvre = images.filePath("oeuvre.png");
        QVERIFY(image.save(oeuvre));
    }
    // Removes the pointer to `dialogues` before the test object that owns it is destroyed.
    void cleanupTestCase() { Dialogues::installer(nullptr); }

    // The order matters: wipe and recreate the directory, write the starting values, and only then
    // build the window, whose constructor must find them in place.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        // A previous run's values, which the page overwrites.
        ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, "99");
        // Together with the 99 above, this seeds values that differ from the defaults, so
        // valeurs_de_depart() can tell a written default from a leftover.
        ecrire_donnee(cle::ombre_portee_sur_oeuvre, "");
        fabrique = std::make_unique<Fabrique>();
        fabrique->resize(1600, 900);
        fabrique->show();
    }

    // Destroys the window after each case, even a failed one, before init() wipes the directory
    // under it. Pointers to controls or items must not outlive the test that fetched them.
    void cleanup() { fabrique.reset(); }

    void valeurs_de_depart()
    {
        QCOMPARE(valeur(cle::choix_media_oeuvre), QStringLiteral("Photo brute"));
        // init() stored 99 here, so reading 24 proves that building the window wrote the value.
        // The shadow key, seeded empty, is checked the same way further down.
        QCOMPARE(valeur(cle::largeur_baguette_cadre_oeuvre), QStringLiteral("24"));
        QCOMPARE(valeur(cle::epaisseur_cadre_ou_toile_oeuvre), QStringLiteral("8"));
        QCOMPARE(valeur(cle::rayon_estompe_ombre_oeuvre), QStringLiteral("20"));
        QCOMPARE(valeur(cle::decalage_horizontal_ombre_oeuvre), QStringLiteral("3"));
        QCOMPARE(valeur(cle::decalage_vertical_ombre_oeuvre), QStringLiteral("3"));
        QCOMPARE(valeur(cle::largeur_bordure_oeuvre_sous_verre), QStringLiteral("20"));
        QCOMPARE(valeur(cle::hauteur_bordure_oeuvre_sous_verre), QStringLiteral("20"));
        QCOMPARE(valeur(cle::largeur_couleur_bordure_oeuvre), QStringLiteral("0, 0, 0"));
        QCOMPARE(valeur(cle::reflet_sur_oeuvre), QStringLiteral("Reflet sur l'oeuvre"));
        QCOMPARE(valeur(cle::intensite_reflet_oeuvre), QStringLiteral("44"));
        QCOMPARE(valeur(cle::ombre_portee_sur_oeuvre), QStringLiteral("Ombre portée oeuvre"));
        // Only the end of the journal is compared, because other entries may come before this one
        // while the window is being built.
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            "(* Action) Changement de type de media ; choix du type Photo brute\n"));
        auto *slider = controle<QSlider>("slider_redimensionner_2");
        QVERIFY(slider);
        // The slider counts thousandths of the scale: 600 stands for 0.6, and the range 100 to
        // 2200 for 0.1 to 2.2.
        QCOMPARE(slider->value(), 600);
        QCOMPARE(slider->minimum(), 100);
        QCOMPARE(slider->maximum(), 2200);
        auto *intensite = controle<QSpinBox>("spinbox_intensite_reflet");
        QVERIFY(intensite);
        QCOMPARE(intensite->maximum(), 256);
        for (const char *nom : {"case_reflet_1", "case_ombre_portee"}) {
            auto *caseacocher = controle<QCheckBox>(nom);
            QVERIFY2(caseacocher, nom);
            QVERIFY2(caseacocher->isChecked(), nom);
        }
    }

    // One row per entry of the media list: the index, then whether the frame controls show,
    // whether the under-glass controls show, and whether "Appliquer" is enabled. That button is
    // expected only for the two media that have settings of their own.
    void visibilite_par_media_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("cadre");
        QTest::addColumn<bool>("sous_verre");
        QTest::addColumn<bool>("appliquer");
        QTest::newRow("Photo brute") << 0 << false << false << false;
        QTest::newRow("Cadre noir classique") << 1 << true << false << true;
        QTest::newRow("Sous verre, bordure") << 2 << false << true << true;
        QTest::newRow("Toile peinte") << 3 << false << false << false;
    }
    void visibilite_par_media()
    {
        QFETCH(int, index);
        QFETCH(bool, cadre);
        QFETCH(bool, sous_verre);
        QFETCH(bool, appliquer);
        auto *combo = controle<QComboBox>("combo_medias");
        QVERIFY(combo);
        // A combo box signals nothing when set to the index it already has. Row 0 goes 3 then 0,
        // the others go through 0 first.
        combo->setCurrentIndex(index == 0 ? 3 : 0); // leave the entry, so the change below is one
        // Taken after the detour, so that the entry written by the detour isn't counted and
        // exactly one new entry is expected.
        const QString avant = CapterCommandesTolVani::contenu();
        combo->setCurrentIndex(index);
        const std::pair<const char *, bool> attendus[] = {
            {"spinbox_larg_bag_cadre", cadre},
            {"spinbox_ep_cadre_ou_toile", cadre},
            {"spinbox_larg_bord_sous_verre", sous_verre},
            {"spinbox_haut_bord_sous_verre", sous_verre},
        };
        for (const auto &[nom, visible] : attendus) {
            auto *spin = controle<QSpinBox>(nom);
            QVERIFY2(spin, nom);
            // The label is checked along with its spin box: hiding the control alone would leave
            // an orphan caption on the page.
            QLabel *etiquette = etiquette_de(spin);
            QVERIFY2(etiquette, nom);
            QCOMPARE(montre(spin), visible);
            QCOMPARE(montre(etiquette), visible);
        }
        auto *couleur = controle<QComboBox>("combo_couleur_bordure");
        QVERIFY(couleur);
        QCOMPARE(montre(couleur), sous_verre);
        QVERIFY(montre(combo));
        auto *bouton_appliquer = bouton("Appliquer");
        QVERIFY(bouton_appliquer);
        QCOMPARE(bouton_appliquer->isEnabled(), appliquer);
        QCOMPARE(valeur(cle::choix_media_oeuvre), combo->itemText(index));
        QCOMPARE(nouvelles_entrees(avant),
                 "(* Action) Changement de type de media ; choix du type " + combo->itemText(index) + '\n');
    }

    void taper_150_ecrit_15_puis_150()
    {
        auto *combo = controle<QComboBox>("combo_medias");
        QVERIFY(combo);
        // The under-glass medium shows the border width box, which can then take the focus. This
        // happens before the snapshot, so its journal entry stays out of the comparison.
        combo->setCurrentIndex(2);
        auto *spin = controle<QSpinBox>("spinbox_larg_bord_sous_verre");
        QVERIFY(spin);
        spin->setFocus();
        // Selecting the current 20 makes the first digit replace it; otherwise the digits would be
        // inserted into the existing number.
        spin->selectAll();
        const QString avant = CapterCommandesTolVani::contenu();
        QTest::keyClicks(spin, "150");
        QCOMPARE(valeur(cle::largeur_bordure_oeuvre_sous_verre), QStringLiteral("150"));
        // "1" lies outside 10..250: only 15 and 150 are written and journaled.
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Action) Changement de la largeur de la bordure du sous verre : 15\n"
                                "(* Action) Changement de la largeur de la bordure du sous verre : 150\n"));
    }

    // Each expected value is the starting value plus one step, for example 24 to 25 for the frame
    // width and 44 to 45 for the reflection. The messages are compared to the letter, so they must
    // match the journal's wording exactly, spelling and quotes included.
    void un_pas_de_fleche_une_ecriture_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("message");
        QTest::newRow("baguette") << "spinbox_larg_bag_cadre" << cle::largeur_baguette_cadre_oeuvre << "25"
                                  << "(* Action) Changement de la largeur de la baguette du cadre (pour un "
                                     "'Cadre noir classique) : 25\n";
        QTest::newRow("epaisseur")
            << "spinbox_ep_cadre_ou_toile" << cle::epaisseur_cadre_ou_toile_oeuvre << "9"
            << "(* Action) Changement de l'épaisseur du cadre (pour un 'Cadre noir classique) : 9\n";
        QTest::newRow("hauteur") << "spinbox_haut_bord_sous_verre" << cle::hauteur_bordure_oeuvre_sous_verre
                                 << "21"
                                 << "(* Action) Changement de la hauteur de la bordure du sous verre : 21\n";
        QTest::newRow("rayon") << "spinbox_rayon_estompe_ombre" << cle::rayon_estompe_ombre_oeuvre << "21"
                               << "(* Action) Changement du rayon de l'estompage de l'ombre : 21\n";
        QTest::newRow("decalage h") << "spinbox_decal_h_ombre" << cle::decalage_horizontal_ombre_oeuvre << "4"
                                    << "(* Action) Changement du décalage horizontal de l'ombre : 4\n";
        QTest::newRow("decalage v") << "spinbox_decal_v_ombre" << cle::decalage_vertical_ombre_oeuvre << "4"
                                    << "(* Action) Changement du décalage vertical de l'ombre : 4\n";
        QTest::newRow("intensite") << "spinbox_intensite_reflet" << cle::intensite_reflet_oeuvre << "45"
                                   << "(* Action) Changement de l'intesité du reflet sur l'oeuvre : 45\n";
    }
    void un_pas_de_fleche_une_ecriture()
    {
        QFETCH(QString, nom);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QString, message);
        auto *spin = controle<QSpinBox>(nom.toLatin1().constData());
        QVERIFY2(spin, qPrintable(nom));
        const QString avant = CapterCommandesTolVani::contenu();
        // The key is sent straight to the spin box, so the rows whose control is hidden for "Photo
        // brute" need no change of medium first.
        QTest::keyClick(spin, Qt::Key_Up);
        // The fetched variable `valeur` hides the helper of that name here, hence the direct call
        // to lire_texte().
        QCOMPARE(lire_texte(cle).value(), valeur);
        QCOMPARE(nouvelles_entrees(avant), message);
    }

    void couleur_de_bordure()
    {
        auto *combo = controle<QComboBox>("combo_couleur_bordure");
        QVERIFY(combo);
        const QString avant = CapterCommandesTolVani::contenu();
        // Starts from the first entry, stored as "0, 0, 0", so both selections are real changes
        // and each one signals.
        combo->setCurrentIndex(1);
        QCOMPARE(valeur(cle::largeur_couleur_bordure_oeuvre), QStringLiteral("127, 127, 127"));
        combo->setCurrentIndex(2);
        QCOMPARE(valeur(cle::largeur_couleur_bordure_oeuvre), QStringLiteral("255, 255, 255"));
        // Two selections were made since the snapshot, so only the first entry is matched and the
        // second may follow it.
        QVERIFY(nouvelles_entrees(avant).startsWith(
            "(* Action) Changement de la couleur de la bordure du sous verre ; choix d'une Bordure grise\n"));
    }

    void reflet_decoche_puis_recoche()
    {
        auto *reflet = controle<QCheckBox>("case_reflet_1");
        QVERIFY(reflet);
        auto *intensite = controle<QSpinBox>("spinbox_intensite_reflet");
        QVERIFY(intensite);
        QLabel *etiquette = etiquette_de(intensite);
        QVERIFY(etiquette);
        // Moves away from the default of 44, so that the final check can tell a kept value from
        // one reset when the box is ticked again.
        intensite->setValue(100);
        // Clicks near the left edge, on the tick mark. A check box reacts only over its mark and
        // text, so the default click in the centre could miss when the widget is wider than its
        // text.
        QTest::mouseClick(reflet, Qt::LeftButton, {}, QPoint(5, reflet->height() / 2));
        QVERIFY(!reflet->isChecked());
        // Unticking must store an empty text, not remove the key: a missing key would read as
        // "<absent>" and fail here.
        QCOMPARE(valeur(cle::reflet_sur_oeuvre), QString());
        QVERIFY(!montre(intensite));
        QVERIFY(!montre(etiquette));
        // Taken after the unticking, so only the entry for ticking again is compared.
        const QString avant = CapterCommandesTolVani::contenu();
        QTest::mouseClick(reflet, Qt::LeftButton, {}, QPoint(5, reflet->height() / 2));
        QCOMPARE(valeur(cle::reflet_sur_oeuvre), reflet->text());
        QVERIFY(montre(intensite));
        QCOMPARE(intensite->value(), 100);
        QCOMPARE(nouvelles_entrees(avant), QStringLiteral("(* Action) Choix d'un reflet sur l'oeuvre\n"));
    }

    void ombre_decochee()
    {
        auto *ombre = controle<QCheckBox>("case_ombre_portee");
        QVERIFY(ombre);
        auto *ajouter = bouton("Ajoute l'image chargée au mur d'exposition");
        QVERIFY(ajouter);
        // Names the picture to hang; it must be written before the click on the add button.
        ecrire_donnee(cle::chemin_image_oeuvre, oeuvre);
        QTest::mouseClick(ajouter, Qt::LeftButton);
        auto *avec_ombre = fabrique->vue_mur()->dernier_item();
        QVERIFY(avec_ombre && avec_ombre->graphicsEffect());

        QTest::mouseClick(ombre, Qt::LeftButton, {}, QPoint(5, ombre->height() / 2));
        QCOMPARE(valeur(cle::ombre_portee_sur_oeuvre), QString());
        for (const char *nom :
             {"spinbox_rayon_estompe_ombre", "spinbox_decal_h_ombre", "spinbox_decal_v_ombre"}) {
            auto *spin = controle<QSpinBox>(nom);
            QVERIFY2(spin, nom);
            QLabel *etiquette = etiquette_de(spin);
            QVERIFY2(etiquette, nom);
            // Unlike the reflection's intensity, which is hidden, the shadow settings stay in view
            // and are greyed out with their labels.
            QVERIFY2(!spin->isEnabled(), nom);
            QVERIFY2(!etiquette->isEnabled(), nom);
        }
        QTest::mouseClick(ajouter, Qt::LeftButton);
        auto *sans_ombre = fabrique->vue_mur()->dernier_item();
        QVERIFY(sans_ombre);
        // Without this, a second click that added nothing would go unnoticed, since dernier_item()
        // would still give the first work.
        QVERIFY(sans_ombre != avec_ombre);
        QVERIFY(!sans_ombre->graphicsEffect());
        // The box counts only when a work is hung: a work already on the wall keeps its shadow
        // after the unticking.
        QVERIFY(avec_ombre->graphicsEffect());

        const QString avant = CapterCommandesTolVani::contenu();
        QTest::mouseClick(ombre, Qt::LeftButton, {}, QPoint(5, ombre->height() / 2));
        QCOMPARE(valeur(cle::ombre_portee_sur_oeuvre), QStringLiteral("Ombre portée oeuvre"));
        auto *rayon = controle<QSpinBox>("spinbox_rayon_estompe_ombre");
        QVERIFY(rayon);
        QVERIFY(rayon->isEnabled());
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Action) Choix d'une ombre portée pour l'oeuvre\n"));
    }

    void boutons_et_curseur_sur_la_selection()
    {
        const char *textes[] = {"Ajoute l'image chargée au mur d'exposition",
                                "Relever",
                                "Abaisser",
                                "Tourne la sélection vers la droite",
                                "Tourne la sélection vers la gauche",
                                "Supprime l'image chargée du mur d'exposition"};
        // Starts filled with nullptr. The names unpacked below follow the order of `textes`, so
        // both must change together, in number and in order.
        QPushButton *boutons[std::size(textes)] = {};
        for (std::size_t i = 0; i < std::size(textes); ++i) {
            boutons[i] = bouton(QString::fromUtf8(textes[i]));
            QVERIFY2(boutons[i], textes[i]);
        }
        auto [ajouter, relever, abaisser, droite, gauche, supprimer] = boutons;
        auto *slider = controle<QSlider>("slider_redimensionner_2");
        QVERIFY(slider);

        ecrire_donnee(cle::chemin_image_oeuvre, oeuvre);
        QTest::mouseClick(ajouter, Qt::LeftButton);
        auto *item = fabrique->vue_mur()->dernier_item();
        QVERIFY(item);
        // The slider does nothing until it moves: the work keeps its real size.
        const qreal a_l_accrochage = item->scale();
        // The slider and the buttons act on the selection, so nothing below would have an effect
        // without this.
        item->setSelected(true);
        QCOMPARE(item->scale(), a_l_accrochage);
        slider->setValue(2200);
        // 2200 thousandths give 2.2. The scale is set, not multiplied: 100 afterwards gives 0.1,
        // whatever came before.
        QCOMPARE(item->scale(), 2.2);
        slider->setValue(100);
        QCOMPARE(item->scale(), 0.1);
        QTest::mouseClick(relever, Qt::LeftButton);
        QCOMPARE(item->zValue(), 1.0);
        QTest::mouseClick(abaisser, Qt::LeftButton);
        QTest::mouseClick(abaisser, Qt::LeftButton);
        // From 1, two lowerings would reach -1; the expected 0 shows that a work stops at the
        // bottom level and can't sink further.
        QCOMPARE(item->zValue(), 0.0);
        QTest::mouseClick(droite, Qt::LeftButton);
        QCOMPARE(item->rotation(), 1.0);
        QTest::mouseClick(gauche, Qt::LeftButton);
        QTest::mouseClick(gauche, Qt::LeftButton);
        // Rotation has no such floor: from 1, two turns to the left of one degree each go through
        // 0 to -1.
        QCOMPARE(item->rotation(), -1.0);
        QGraphicsScene *scene = fabrique->vue_mur()->scene();
        QVERIFY(scene);
        QTest::mouseClick(supprimer, Qt::LeftButton);
        // The item may be deleted by now: its address is compared, never followed.
        QVERIFY(!scene->items().contains(item));
        QCOMPARE(scene->items().size(), 1); // the wall alone
        // The path of the removed work is recorded, followed by a line break.
        QCOMPARE(valeur(cle::capture_oeuvres_supprimees), oeuvre + '\n');
    }

    // Each resize slider shows the first selected item's scale, without
    // applying anything; its read-out gives the scale in percent.
    void curseurs_suivent_la_selection_data()
    {
        // `phase` is the index in the menu list, one less than the phase number. The expected
        // position is the scale times 1000, held within the slider's range, while the text gives
        // the true scale: 0.06 would be 60, so phase 2 stops at 100 yet reads "6 %", and 3.0 stops
        // at 2200 yet reads "300 %".
        QTest::addColumn<int>("phase");
        QTest::addColumn<QString>("curseur");
        QTest::addColumn<QString>("lecture");
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("texte");
        const char *phase_2[] = {"slider_redimensionner_2", "lecture_redimensionner_2"};
        const char *phase_3[] = {"slider_redimensionnement_selection", "lecture_redimensionnement_selection"};
        const char *phase_4[] = {"slider_redimensionnement_phase_4", "lecture_redimensionnement_phase_4"};
        QTest::newRow("phase 2, nouvel item") << 1 << phase_2[0] << phase_2[1] << 1.0 << 1000 << "100 %";
        QTest::newRow("phase 2, agrandi") << 1 << phase_2[0] << phase_2[1] << 1.5 << 1500 << "150 %";
        QTest::newRow("phase 2, sous son minimum") << 1 << phase_2[0] << phase_2[1] << 0.06 << 100 << "6 %";
        QTest::newRow("phase 3") << 2 << phase_3[0] << phase_3[1] << 0.75 << 750 << "75 %";
        QTest::newRow("phase 4, son minimum") << 3 << phase_4[0] << phase_4[1] << 0.06 << 60 << "6 %";
        QTest::newRow("phase 4, au-dessus du maximum")
            << 3 << phase_4[0] << phase_4[1] << 3.0 << 2200 << "300 %";
    }
    void curseurs_suivent_la_selection()
    {
        QFETCH(int, phase);
        QFETCH(QString, curseur);
        QFETCH(QString, lecture);
        QFETCH(qreal, echelle);
        QFETCH(int, position);
        QFETCH(QString, texte);
        auto *slider = controle<QSlider>(qPrintable(curseur));
        QVERIFY(slider);
        auto *affichage = controle<QLabel>(qPrintable(lecture));
        QVERIFY(affichage);
        auto *menu = controle<QComboBox>("liste_menu");
        QVERIFY(menu);
        // Brings the slider's page to the front, which is why isVisible() can be used just below.
        menu->setCurrentIndex(phase);
        QVERIFY(slider->isVisible() && affichage->isVisible());

        QGraphicsScene *scene = fabrique->vue_mur()->scene();
        // Plain rectangles will do: following the selection needs only an item's scale, not a real
        // work.
        auto *item = scene->addRect(0, 0, 100, 50);
        item->setFlag(QGraphicsItem::ItemIsSelectable);
        item->setScale(echelle);
        auto *autre = scene->addRect(0, 0, 100, 50);
        autre->setFlag(QGraphicsItem::ItemIsSelectable);
        // A second item with another scale shows that the slider reads the selected one rather
        // than whichever was added last.
        autre->setScale(0.5);
        // Counts value changes from here on. Showing a scale must not signal, or it would be
        // applied back: the item at 0.06, shown at 100, would be blown up to 0.1.
        QSignalSpy mouvements(slider, &QSlider::valueChanged);
        item->setSelected(true);
        QCOMPARE(slider->value(), position);
        QCOMPARE(affichage->text(), texte);
        // Nothing applied: no signal, and the item keeps its own scale.
        QCOMPARE(mouvements.size(), 0);
        QCOMPARE(item->scale(), echelle);

        // Emptying the selection leaves the slider where it is.
        scene->clearSelection();
        QCOMPARE(slider->value(), position);
        // Moved by the user, it scales the selection and says so.
        autre->setSelected(true);
        // 0.5 gives 500, which shows that the slider follows a new selection after having been
        // left alone by an empty one.
        QCOMPARE(slider->value(), 500);
        slider->setValue(800);
        QCOMPARE(autre->scale(), 0.8);
        QCOMPARE(affichage->text(), QStringLiteral("80 %"));
        // The first item is no longer selected, so moving the slider must leave its scale alone.
        QCOMPARE(item->scale(), echelle);
    }

    void ouvrir_image_demande_l_onglet_1()
    {
        QSignalSpy onglet(fabrique.get(), &Fabrique::customSignal_onglet_ouvrir_oeuvre);
        auto *ouvrir = bouton("Ouvrir image");
        QVERIFY(ouvrir);
        QTest::mouseClick(ouvrir, Qt::LeftButton);
        QCOMPARE(onglet.size(), 1);
        // The signal's first argument is the number of the tab to open.
        QCOMPARE(onglet.first().first().toInt(), 1);
    }

    void visuel_capture_puis_visionnage()
    {
        QSignalSpy onglet(fabrique.get(), &Fabrique::customSignal_onglet_visuel_exposition);
        bool capture_avant_signal = false;
        // The file is looked for while the signal is being delivered. Checking after the click
        // would only show that the capture exists, not that it was written before the tab was
        // asked to open.
        connect(fabrique.get(), &Fabrique::customSignal_onglet_visuel_exposition, this, [&] {
            capture_avant_signal = QFile::exists(chemin_donnees("sauvegarde_image_scene_finale.png"));
        });
        auto *visuel = bouton("Visuel");
        QVERIFY(visuel);
        QTest::mouseClick(visuel, Qt::LeftButton);
        // Waits with the event loop running, so the signal may come some time after the click.
        QTRY_COMPARE(onglet.size(), 1);
        QCOMPARE(onglet.first().first().toInt(), 5);
        QVERIFY(capture_avant_signal);
    }

    void controles_accessibles()
    {
        // Goes through the whole widget tree, pages not on display included, so a control added to
        // any page of the window has to meet these rules.
        for (QWidget *w : fabrique->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QAbstractSpinBox *>(w) &&
                !qobject_cast<QComboBox *>(w) && !qobject_cast<QSlider *>(w))
                continue;
            // Only a button may go without an accessible name, when it shows a text.
            auto *b = qobject_cast<QAbstractButton *>(w);
            QVERIFY2(!w->accessibleName().isEmpty() || (b && !b->text().isEmpty()),
                     qPrintable(w->objectName()));
            // Tests the Tab bit alone, so the policies that also accept clicks or the wheel pass
            // as well.
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(TestPhase2)
#include "test_phase_2.moc"

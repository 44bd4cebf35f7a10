// The phase 3 page: panel type, outline, rounding, free size, shading and
// the text zone, driven through its real widgets.

#include "capter_commandes_tolvani.h"
#include "fabrique_tolvani_gui.h"
#include "fixtures_mur.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mon_graphique_vue_mur.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

#include <memory>
#include <vips/vips8>

namespace {

// Cuts the journal at the length it had when the caller took its snapshot, so a test sees only
// what its own gesture added. With a snapshot of 120 characters the result starts at character
// 120, and it is empty when nothing was written. This holds only while the journal grows at its
// end, so take the snapshot right before the gesture.
QString nouvelles_entrees(const QString &avant)
{
    return CapterCommandesTolVani::contenu().mid(avant.size());
}

// A missing key comes back as a visible marker, so a comparison fails with a readable message
// instead of reading an empty optional.
QString valeur(const char *cle)
{
    return lire_texte(QLatin1String(cle)).value_or(QStringLiteral("<absent>"));
}

// The position in this table is the index in the combo box, and type_de_panneau_data derives its
// flags from it: 0 to 3 are rounded with fixed proportions, 4 to 7 square-cornered with fixed
// proportions, 8 rounded and free, 9 square-cornered and free. The strings hold accents, hence the
// fromUtf8 conversions where they are compared.
const char *const types[] = {
    "Panneau format carré, coins arrondis",
    "Panneau format paysage, coins arrondis",
    "Panneau format portrait, coins arrondis",
    "Panneau panoramique, coins arrondis",
    "Panneau format carré, coins carrés",
    "Panneau format paysage, coins carrés",
    "Panneau format portrait, coins carrés",
    "Panneau panoramique, coins carrés",
    "Panneau coins arrondis avec redimensionnement libre",
    "Panneau coins carrés avec redimensionnement libre",
};

} // namespace

// Each test gets a new main window built over a data folder that init has wiped and refilled, acts
// on the page's widgets by object name or button text, then checks up to three results: the stored
// keys, the lines added to the journal and the items in the wall's scene. The tests share no
// window, so they can run in any order or alone.
class TestPhase3 final : public QObject
{
    Q_OBJECT

    std::unique_ptr<Fabrique> fabrique;

    // Looked up at each call because init replaces the window before every test; a pointer kept
    // from one test would dangle in the next.
    QWidget *page() { return fabrique->findChild<QWidget *>(QStringLiteral("menu_stack_3")); }
    template <typename T> T *controle(const char *nom) { return page()->findChild<T *>(QLatin1String(nom)); }
    // Matches the whole visible text, so renaming a button breaks the tests that click it. Returns
    // null when no button of the page carries that text.
    QPushButton *bouton(const QString &texte)
    {
        for (auto *b : page()->findChildren<QPushButton *>())
            if (b->text() == texte)
                return b;
        return nullptr;
    }
    // Finds the label through its buddy link, not by name or position, so the tests that use it
    // also require the label to be tied to its control. Returns null if no label points to the
    // widget.
    QLabel *etiquette_de(QWidget *w)
    {
        for (auto *e : page()->findChildren<QLabel *>())
            if (e->buddy() == w)
                return e;
        return nullptr;
    }
    // Reads the widget's own hidden flag. isVisible would also depend on its parents being shown,
    // and so on more than what the page decided for this control.
    bool montre(QWidget *w) { return !w->isHidden(); }
    QTextEdit *zone() { return controle<QTextEdit>("texte_edit_panneau"); }
    // Ascending order runs from the bottom of the stack to the top, so among items of equal height
    // first() is the oldest and last() the newest. The cast goes by the item's type number and
    // passes over everything else in the scene.
    template <typename T> QList<T *> items()
    {
        QList<T *> trouves;
        for (QGraphicsItem *item : fabrique->vue_mur()->scene()->items(Qt::AscendingOrder))
            if (auto *t = qgraphicsitem_cast<T *>(item))
                trouves << t;
        return trouves;
    }
    // Clicks 5 pixels from the left edge, on the box itself. A check box stretched by its layout
    // can be wider than its text, and a click in the middle could then miss the sensitive area.
    void cliquer(QCheckBox *boite)
    {
        QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(5, boite->height() / 2));
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(initialiser_vips("test_phase_3")); }

    // The order matters: folder, screen keys, wall picture and old settings must all be in place
    // before the window is built, since its constructor is what the start value test observes. The
    // page is then selected and the wall displayed, so that each test can hang items at once.
    void init()
    {
        // Without this wipe, keys and captures left by one test would be found by the next one.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        // What a previous run left: the page's settings are overwritten, the text is kept.
        ecrire_donnee(cle::largeur_contour_panneau_cartel, "17");
        ecrire_donnee(cle::arrondi_panneau_cartel, "80");
        ecrire_donnee(cle::ombrage_panneau_ou_texte, "1");
        ecrire_donnee(cle::choix_type_de_panneau_cartel, types[6]);
        // Like the other old values here, 2000 and 60 lie inside the spin boxes' range of 50 to
        // 2500. Finding 400 afterwards therefore proves that the keys were reset, not that an
        // invalid value was clamped.
        ecrire_donnee(cle::largeur_redim_libre_panneau_cartel, "2000");
        ecrire_donnee(cle::hauteur_redim_libre_panneau_cartel, "60");
        ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, "Texte d'hier");
        fabrique = std::make_unique<Fabrique>();
        fabrique->resize(1600, 900);
        fabrique->show();
        // The menu counts from 0, so index 2 brings up the third page, menu_stack_3.
        fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(2);
        fabrique->vue_mur()->afficher_mur();
    }

    // Destroys the window before the next init removes the folder it works on.
    void cleanup() { fabrique.reset(); }

    // Checks both sides of the start: the keys written over the old ones, then the widgets showing
    // the same numbers. The user's text is the exception, kept in its key while the zone opens
    // empty.
    void valeurs_de_depart()
    {
        QCOMPARE(valeur(cle::largeur_contour_panneau_cartel), QStringLiteral("5"));
        QCOMPARE(valeur(cle::arrondi_panneau_cartel), QStringLiteral("15"));
        QCOMPARE(valeur(cle::ombrage_panneau_ou_texte), QStringLiteral("0"));
        QCOMPARE(valeur(cle::choix_type_de_panneau_cartel), QString::fromUtf8(types[0]));
        QCOMPARE(valeur(cle::largeur_redim_libre_panneau_cartel), QStringLiteral("400"));
        QCOMPARE(valeur(cle::hauteur_redim_libre_panneau_cartel), QStringLiteral("400"));
        QCOMPARE(valeur(cle::contenu_texte_utilisateur_panneau_cartel), QStringLiteral("Texte d'hier"));

        auto *combo = controle<QComboBox>("combo_choix_panneau");
        QCOMPARE(combo->count(), 10);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(combo->itemText(i), QString::fromUtf8(types[i]));
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->minimumHeight(), 36);
        QCOMPARE(combo->minimumWidth(), 410);
        QCOMPARE(combo->maximumWidth(), 410);
        const struct
        {
            const char *nom;
            int minimum, maximum, depart;
        } spins[] = {{"spinbox_contour_qpen", 2, 20, 5},
                     {"spinbox_arrondi_rounded_rect", 2, 100, 15},
                     {"spinbox_redim_largeur_selection", 50, 2500, 400},
                     {"spinbox_redim_hauteur_selection", 50, 2500, 400}};
        for (const auto &s : spins) {
            auto *spin = controle<QSpinBox>(s.nom);
            // Stops with the name of the missing spin box before the pointer is used.
            QVERIFY2(spin, s.nom);
            QCOMPARE(spin->minimum(), s.minimum);
            QCOMPARE(spin->maximum(), s.maximum);
            QCOMPARE(spin->value(), s.depart);
        }
        auto *slider = controle<QSlider>("slider_redimensionnement_selection");
        // The slider counts in thousandths of the item's scale, as panneau_et_operations shows
        // with 2000 giving 2.0. Its range of 100 to 2200 thus runs from 0.1 to 2.2.
        QCOMPARE(slider->minimum(), 100);
        QCOMPARE(slider->maximum(), 2200);
        QCOMPARE(slider->value(), 500);
        QVERIFY(!controle<QCheckBox>("case_ombrage_panneau_ou_texte")->isChecked());
        // The old text is not shown, yet it can still be hung on the wall;
        // texte_d_un_run_precedent relies on that.
        QVERIFY(zone()->toPlainText().isEmpty());
        QCOMPARE(zone()->minimumHeight(), 150);
        QCOMPARE(zone()->maximumHeight(), 150);
        QCOMPARE(zone()->toolTip(), QStringLiteral("Ecrivez votre texte ici ..."));
        // The state of entry 0.
        QVERIFY(controle<QSpinBox>("spinbox_arrondi_rounded_rect")->isEnabled());
        QVERIFY(montre(slider));
        QVERIFY(!montre(controle<QSpinBox>("spinbox_redim_largeur_selection")));
        QVERIFY(!montre(controle<QSpinBox>("spinbox_redim_hauteur_selection")));
    }

    // One row per panel type, with the flags worked out from the index: 5 gives neither rounded
    // nor free, 8 gives both, 9 gives free alone. Reordering the types table means changing these
    // two conditions.
    void type_de_panneau_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("arrondi");
        QTest::addColumn<bool>("libre");
        for (int i = 0; i < 10; ++i)
            QTest::newRow(types[i]) << i << (i < 4 || i == 8) << (i >= 8);
    }
    void type_de_panneau()
    {
        QFETCH(int, index);
        QFETCH(bool, arrondi);
        QFETCH(bool, libre);
        auto *combo = controle<QComboBox>("combo_choix_panneau");
        auto *spin_arrondi = controle<QSpinBox>("spinbox_arrondi_rounded_rect");
        auto *slider = controle<QSlider>("slider_redimensionnement_selection");
        auto *largeur = controle<QSpinBox>("spinbox_redim_largeur_selection");
        auto *hauteur = controle<QSpinBox>("spinbox_redim_hauteur_selection");
        // 30 differs from the start value of 15, so a reset of the rounding during a change of
        // type would show up below.
        spin_arrondi->setValue(30);
        combo->setCurrentIndex(index == 1 ? 2 : 1); // leave the entry, so the change below is one
        // Taken after the detour through another entry, whose own journal line must not be
        // counted.
        const QString avant = CapterCommandesTolVani::contenu();
        combo->setCurrentIndex(index);
        QCOMPARE(spin_arrondi->isEnabled(), arrondi);
        // The label has to be greyed together with its spin box, while its text stays the same.
        QCOMPARE(etiquette_de(spin_arrondi)->isEnabled(), arrondi);
        QCOMPARE(etiquette_de(spin_arrondi)->text(), QStringLiteral("Arrondi :"));
        QCOMPARE(montre(slider), !libre);
        QCOMPARE(montre(etiquette_de(slider)), !libre);
        // The slider and the two free size boxes replace each other, labels included. The sizes
        // must still read 400 whether they are shown or hidden.
        for (QSpinBox *spin : {largeur, hauteur}) {
            QCOMPARE(montre(spin), libre);
            QCOMPARE(montre(etiquette_de(spin)), libre);
            QCOMPARE(spin->value(), 400);
        }
        // Greyed or not, the rounding keeps its value and its key.
        QCOMPARE(spin_arrondi->value(), 30);
        QCOMPARE(valeur(cle::arrondi_panneau_cartel), QStringLiteral("30"));
        QCOMPARE(valeur(cle::choix_type_de_panneau_cartel), QString::fromUtf8(types[index]));
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Action) Choix du type de panneau/cartel : %1\n").arg(types[index]));
        // Back to entry 0: the state of the start.
        combo->setCurrentIndex(0);
        QVERIFY(spin_arrondi->isEnabled());
        QCOMPARE(spin_arrondi->value(), 30);
        QVERIFY(montre(slider));
        QVERIFY(!montre(largeur));
    }

    // Each row expects the start value plus one: 5 gives 6, 15 gives 16, 400 gives 401. A change
    // of the start values must be carried over here.
    void un_pas_une_ecriture_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("message");
        QTest::newRow("contour") << "spinbox_contour_qpen" << cle::largeur_contour_panneau_cartel << "6"
                                 << "(* Action) Largeur du contour sur le panneau/cartel : 6\n";
        QTest::newRow("arrondi")
            << "spinbox_arrondi_rounded_rect" << cle::arrondi_panneau_cartel << "16"
            << "(* Action) Valeur de l'arrondi (en degrés) sur les coins du panneau/cartel : 16\n";
        QTest::newRow("largeur libre")
            << "spinbox_redim_largeur_selection" << cle::largeur_redim_libre_panneau_cartel << "401"
            << "(* Action) Largeur du redimensionnement (libre) du panneau/cartel : 401\n";
        QTest::newRow("hauteur libre")
            << "spinbox_redim_hauteur_selection" << cle::hauteur_redim_libre_panneau_cartel << "401"
            << "(* Action) Hauteur du redimensionnement (libre) du panneau/cartel : 401\n";
    }
    void un_pas_une_ecriture()
    {
        QFETCH(QString, nom);
        QFETCH(QString, cle);
        QFETCH(QString, valeur);
        QFETCH(QString, message);
        // Entry 8 is the only type both rounded and free, so the rounding box is enabled and the
        // two size boxes are visible at the same time. A disabled box would ignore the key press.
        controle<QComboBox>("combo_choix_panneau")->setCurrentIndex(8); // every spin box shown
        auto *spin = controle<QSpinBox>(nom.toLatin1().constData());
        const QString avant = CapterCommandesTolVani::contenu();
        QTest::keyClick(spin, Qt::Key_Up);
        // Inside this method the fetched columns hide the helper valeur and the namespace cle, so
        // the key is read directly. value() throws if the key was never written.
        QCOMPARE(lire_texte(cle).value(), valeur);
        QCOMPARE(nouvelles_entrees(avant), message);
    }

    // Follows the keyboard path, where the value passes through unfinished numbers. The store and
    // the journal are written at each number the range accepts, without waiting for Enter or for
    // the focus to leave.
    void taper_la_largeur_libre()
    {
        controle<QComboBox>("combo_choix_panneau")->setCurrentIndex(9);
        auto *spin = controle<QSpinBox>("spinbox_redim_largeur_selection");
        spin->setFocus();
        // Selects the 400 already there so that the first digit replaces it; otherwise the digits
        // would be added to the old number.
        spin->selectAll();
        const QString avant = CapterCommandesTolVani::contenu();
        QTest::keyClicks(spin, "1000");
        // "1" and "10" lie below 50: only 100 and 1000 are written.
        QCOMPARE(valeur(cle::largeur_redim_libre_panneau_cartel), QStringLiteral("1000"));
        QCOMPARE(
            nouvelles_entrees(avant),
            QStringLiteral("(* Action) Largeur du redimensionnement (libre) du panneau/cartel : 100\n"
                           "(* Action) Largeur du redimensionnement (libre) du panneau/cartel : 1000\n"));
    }

    // Goes on and off again in one test, so that each direction is seen to write its own key value
    // and its own journal line.
    void ombrage()
    {
        auto *boite = controle<QCheckBox>("case_ombrage_panneau_ou_texte");
        QCOMPARE(boite->text(), QStringLiteral("Apposer une ombre portée à la sélection"));
        const QString avant = CapterCommandesTolVani::contenu();
        cliquer(boite);
        QCOMPARE(valeur(cle::ombrage_panneau_ou_texte), QStringLiteral("1"));
        cliquer(boite);
        QCOMPARE(valeur(cle::ombrage_panneau_ou_texte), QStringLiteral("0"));
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Action) Ombrage sélectionné sur le panneau/cartel\n"
                                "(* Action) Ombrage désélectionné sur le "
                                "panneau/cartel\n"));
    }

    // Each key press stores the whole text and journals it whole, not just the new character.
    // Typing "Ab" therefore leaves two lines, "A" and then "Ab".
    void texte_tape()
    {
        zone()->setFocus();
        const QString avant = CapterCommandesTolVani::contenu();
        QTest::keyClicks(zone(), "Ab");
        QCOMPARE(valeur(cle::contenu_texte_utilisateur_panneau_cartel), QStringLiteral("Ab"));
        QCOMPARE(nouvelles_entrees(avant), QStringLiteral("(* Action) Texte entré par l'utilisateur : A\n"
                                                          "(* Action) Texte entré par l'utilisateur : Ab\n"));
        QTest::keyClick(zone(), Qt::Key_Return);
        QTest::keyClicks(zone(), "c");
        QCOMPARE(valeur(cle::contenu_texte_utilisateur_panneau_cartel), QStringLiteral("Ab\nc"));
        // Only the end of the journal is checked here, so whatever the Return key itself logged is
        // not tested. The entry spans two lines because the text is written with its line break.
        QVERIFY(
            CapterCommandesTolVani::contenu().endsWith("(* Action) Texte entré par l'utilisateur : Ab\nc\n"));

        // "Texte" hangs the two lines.
        QTest::mouseClick(bouton("Texte"), Qt::LeftButton);
        QCOMPARE(items<QGraphicsTextItem>().size(), 1);
        QCOMPARE(items<QGraphicsTextItem>().first()->toPlainText(), QStringLiteral("Ab\nc"));
        // Two blocks show that the line break became a real paragraph in the hung text.
        QCOMPARE(items<QGraphicsTextItem>().first()->document()->blockCount(), 2);
        // Tab leaves the zone instead of typing a tab.
        QTest::keyClick(zone(), Qt::Key_Tab);
        QCOMPARE(valeur(cle::contenu_texte_utilisateur_panneau_cartel), QStringLiteral("Ab\nc"));
    }

    // The zone is empty here, so the text hung on the wall can only come from the stored key. Once
    // the key is removed, the same button hangs a message asking for a text. That second item is
    // read with last() because the first one is still on the wall.
    void texte_d_un_run_precedent()
    {
        QTest::mouseClick(bouton("Texte"), Qt::LeftButton);
        QCOMPARE(items<QGraphicsTextItem>().first()->toPlainText(), QStringLiteral("Texte d'hier"));
        supprimer_donnee(cle::contenu_texte_utilisateur_panneau_cartel);
        QTest::mouseClick(bouton("Texte"), Qt::LeftButton);
        QCOMPARE(items<QGraphicsTextItem>().last()->toPlainText(),
                 QStringLiteral("Vous devez écrire un texte dans la zone de texte !!!"));
    }

    void texte_colle_en_clair()
    {
        // The clipboard takes ownership of this object, so it must not be deleted here.
        auto *donnees = new QMimeData;
        // Both forms are offered, as a browser or a word processor would do. An ordinary rich text
        // zone would take the HTML, and the test requires the plain form.
        donnees->setHtml(QStringLiteral("<b>Nature morte</b> <i>aux pommes</i>"));
        donnees->setText(QStringLiteral("Nature morte aux pommes"));
        QApplication::clipboard()->setMimeData(donnees);
        zone()->setFocus();
        zone()->paste();
        QCOMPARE(valeur(cle::contenu_texte_utilisateur_panneau_cartel),
                 QStringLiteral("Nature morte aux pommes"));
        // The stored text would be the same with or without formatting, so the zone's own HTML is
        // searched for bold and italic marks.
        const QString html = zone()->toHtml();
        QVERIFY(!html.contains(QStringLiteral("font-weight:600")) &&
                !html.contains(QStringLiteral("font-style:italic")));
    }

    // A font is accepted as three fields separated by commas, ending in a whole number size. The
    // refused rows each break one rule: a size of 24.5, then a missing middle field.
    void police_de_la_zone_data()
    {
        QTest::addColumn<QString>("police"); // null: no font chosen
        QTest::addColumn<bool>("appliquee");
        QTest::newRow("serif gras 24") << "Liberation Serif,Bold,24" << true;
        QTest::newRow("taille non entiere") << "Liberation Serif,Bold,24.5" << false;
        QTest::newRow("deux champs") << "Liberation Serif,24" << false;
        QTest::newRow("aucune") << QString() << false;
    }
    void police_de_la_zone()
    {
        QFETCH(QString, police);
        QFETCH(bool, appliquee);
        // Kept so that the refused cases can be compared with the real starting font, whatever the
        // platform provides.
        const QFont avant_police = zone()->font();
        // A null string leaves the key unwritten, which tests the case where no font was ever
        // chosen.
        if (!police.isNull())
            ecrire_donnee(cle::police_de_caractere_choisie, police);
        const QString avant = CapterCommandesTolVani::contenu();
        // The font key was written after the page was built, so it is the typing that makes the
        // zone pick it up.
        QTest::keyClicks(zone(), "x");
        if (appliquee) {
            QCOMPARE(zone()->font().family(), QStringLiteral("Liberation Serif"));
            QVERIFY(zone()->font().bold());
            QCOMPARE(zone()->font().pointSize(), 24);
        } else {
            QCOMPARE(zone()->font(), avant_police);
        }
        // The font never stops the text from being stored and journaled, once.
        QCOMPARE(valeur(cle::contenu_texte_utilisateur_panneau_cartel), QStringLiteral("x"));
        QCOMPARE(nouvelles_entrees(avant), QStringLiteral("(* Action) Texte entré par l'utilisateur : x\n"));
    }

    // Follows one panel through its life: hung, enlarged, raised, lowered, removed. It must stay
    // selected all along, since the page's operations are applied to the selection.
    void panneau_et_operations()
    {
        QTest::mouseClick(bouton("Panneau"), Qt::LeftButton);
        const auto panneaux = items<QGraphicsPathItem>();
        QCOMPARE(panneaux.size(), 1);
        QGraphicsPathItem *p = panneaux.first();
        // The path's own rectangle leaves out the outline, so it gives the bare 400 by 400 panel
        // placed at 10, 10.
        QCOMPARE(p->path().boundingRect(), QRectF(10, 10, 400, 400));
        // No colour has been chosen in this test, so this is the default fill, partly transparent
        // with an alpha of 160.
        QCOMPARE(p->brush().color(), QColor(120, 136, 145, 160));
        p->setSelected(true);
        auto *slider = controle<QSlider>("slider_redimensionnement_selection");
        slider->setValue(2000);
        // 2000 thousandths.
        QCOMPARE(p->scale(), 2.0);
        QTest::mouseClick(bouton("Relever"), Qt::LeftButton);
        QCOMPARE(p->zValue(), 1.0);
        QTest::mouseClick(bouton("Abaisser"), Qt::LeftButton);
        QCOMPARE(p->zValue(), 0.0);
        QTest::mouseClick(bouton("Supprimer"), Qt::LeftButton);
        QVERIFY(items<QGraphicsPathItem>().isEmpty());
    }

    void panneau_libre_et_ombre()
    {
        // Shading on, while the artwork shadow of phase 2 is off.
        fabrique->findChild<QCheckBox *>(QStringLiteral("case_ombre_portee"))->setChecked(false);
        cliquer(controle<QCheckBox>("case_ombrage_panneau_ou_texte"));
        controle<QComboBox>("combo_choix_panneau")->setCurrentIndex(9);
        // Width and height are far apart so that swapping them would be noticed.
        controle<QSpinBox>("spinbox_redim_largeur_selection")->setValue(1000);
        controle<QSpinBox>("spinbox_redim_hauteur_selection")->setValue(120);
        QTest::mouseClick(bouton("Panneau"), Qt::LeftButton);
        QGraphicsPathItem *p = items<QGraphicsPathItem>().first();
        // The scene rectangle includes the outline, 5 wide by default and centred on the edge.
        // Half of it, 2.5, spills over each side: 10 - 2.5 = 7.5 for the corner, 1000 + 5 = 1005
        // and 120 + 5 = 125 for the size.
        QCOMPARE(p->sceneBoundingRect(), QRectF(p->pos() + QPointF(7.5, 7.5), QSizeF(1005, 125)));
        auto *effet = qobject_cast<QGraphicsDropShadowEffect *>(p->graphicsEffect());
        QVERIFY(effet);
        QCOMPARE(effet->blurRadius(), 20.0);
        QCOMPARE(effet->offset(), QPointF(3, 3));
        QTest::mouseClick(bouton("Texte"), Qt::LeftButton);
        // The same check box governs the texts: one hung now gets an effect too.
        QVERIFY(items<QGraphicsTextItem>().first()->graphicsEffect());
    }

    // The stored colour reads red/green/blue/alpha and goes to both the fill and the outline. It
    // is taken when the panel is hung.
    void couleur_appliquee_a_la_suite()
    {
        ecrire_donnee(cle::couleur_panneau_cartel, "111/139/238/74");
        QTest::mouseClick(bouton("Panneau"), Qt::LeftButton);
        QGraphicsPathItem *p = items<QGraphicsPathItem>().first();
        QCOMPARE(p->brush().color(), QColor(111, 139, 238, 74));
        QCOMPARE(p->pen().color(), QColor(111, 139, 238, 74));
        // Items already on the wall keep their look.
        ecrire_donnee(cle::couleur_panneau_cartel, "1/2/3/4");
        QCOMPARE(p->brush().color(), QColor(111, 139, 238, 74));
    }

    // Empties the data folder while the window is open, leaving the folder itself. Hanging a panel
    // must then fall back on the default geometry, and a text must still be hung, though its
    // wording is not checked.
    void dossier_vide_pendant_le_run()
    {
        for (const QString &nom : QDir(repertoire_donnees()).entryList(QDir::Files))
            QFile::remove(repertoire_donnees() + '/' + nom);
        QTest::mouseClick(bouton("Panneau"), Qt::LeftButton);
        QTest::mouseClick(bouton("Texte"), Qt::LeftButton);
        QCOMPARE(items<QGraphicsPathItem>().first()->path().boundingRect(), QRectF(10, 10, 400, 400));
        QCOMPARE(items<QGraphicsTextItem>().size(), 1);
    }

    void onglets_demandes_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("indice");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("police") << "Choix de la police de caractère" << 2
                                << "(* Action) Direction onglet 'Choix police' à l'indice 2\n";
        QTest::newRow("couleurs") << "Modifier les couleurs" << 3
                                  << "(* Action) Direction onglet 'Choix couleur' à l'indice 3\n";
    }
    void onglets_demandes()
    {
        QFETCH(QString, texte);
        QFETCH(int, indice);
        QFETCH(QString, ligne);
        // Both signals are watched, whichever button is clicked, so that a total of one proves the
        // other signal stayed silent.
        QSignalSpy police(fabrique.get(), &Fabrique::customSignal_onglet_choix_police);
        QSignalSpy couleur(fabrique.get(), &Fabrique::customSignal_onglet_choix_couleur);
        const QString avant = CapterCommandesTolVani::contenu();
        QPushButton *b = bouton(texte);
        QCOMPARE(b->minimumWidth(), 410);
        QTest::mouseClick(b, Qt::LeftButton);
        // The tab index tells which signal is due: 2 for the font, 3 for the colours.
        QSignalSpy &emis = indice == 2 ? police : couleur;
        QCOMPARE(police.size() + couleur.size(), 1);
        QCOMPARE(emis.first().first().toInt(), indice);
        QCOMPARE(nouvelles_entrees(avant), ligne);
    }

    void visuel_capture_puis_visionnage()
    {
        QTest::mouseClick(bouton("Panneau"), Qt::LeftButton);
        QSignalSpy onglet(fabrique.get(), &Fabrique::customSignal_onglet_visuel_exposition);
        bool capture_avant_signal = false;
        // Looks for the file at the very moment the signal goes out. Checking after the click
        // could not tell a capture made before the signal from one made after it. The folder was
        // wiped in init, so the file cannot be an old one.
        connect(fabrique.get(), &Fabrique::customSignal_onglet_visuel_exposition, this, [&] {
            capture_avant_signal = QFile::exists(chemin_donnees("sauvegarde_image_scene_finale.png"));
        });
        QTest::mouseClick(bouton("Visuel"), Qt::LeftButton);
        // Waits through the event loop, so the signal may also come after the click has returned.
        QTRY_COMPARE(onglet.size(), 1);
        QCOMPARE(onglet.first().first().toInt(), 5);
        QVERIFY(capture_avant_signal);
    }

    // Checks that each control has a name for screen readers and can be reached with the Tab key.
    // The fixed total makes the test fail when a control is added or lost, so that the new one
    // gets looked at.
    void controles_accessibles()
    {
        int controles = 0;
        for (QWidget *w : page()->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QAbstractSpinBox *>(w) &&
                !qobject_cast<QComboBox *>(w) && !qobject_cast<QSlider *>(w) && !qobject_cast<QTextEdit *>(w))
                continue;
            ++controles;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            // Tests the Tab bit alone, so broader policies such as StrongFocus pass as well.
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
        }
        // The combo box, four spin boxes, the zone, the slider, the check box,
        // eight buttons and the two of the navigation row.
        QCOMPARE(controles, 18);
        // Without this, the Tab key would type into the zone and keyboard users could not get out
        // of it that way.
        QVERIFY(zone()->tabChangesFocus());
    }
};

// Supplies the main function and the application object that widgets need. The moc file is
// included after it because the class with Q_OBJECT is declared in this source file, not in a
// header.
QTEST_MAIN(TestPhase3)
#include "test_phase_3.moc"

// The phase 4 page: decoration categories, their lists, the preview and the
// decorations added to the wall. The catalogue pictures are small fixtures
// drawn in a program folder of the test's own, one of them missing.

#include "capter_commandes_tolvani.h"
#include "catalogue_decorations.h"
#include "fabrique_tolvani_gui.h"
#include "fixtures_mur.h"
#include "hauteurs_decorations.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mesures_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "signalement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vips/vips8>

namespace {

// Returns what the journal gained since the snapshot; an empty result means the gesture logged
// nothing, which choisir_une_entree checks.
QString nouvelles_entrees(const QString &avant)
{
    return CapterCommandesTolVani::contenu().mid(avant.size());
}

// The picture chosen on the page is copied to this file, and the tests read it to learn which
// decoration is current. It is absent when the chosen picture could not be found.
QString travail()
{
    return chemin_donnees(fichier_travail::image_ajout_perso);
}

// Gives an empty array when the file cannot be opened.
QByteArray octets(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Images are compared pixel by pixel, and a picture that went through a pixmap may come back in
// another format. Both sides are brought to the same one first.
QImage en_argb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Position is the category number, the same as in categories_decoration and in noms_combos: 0 for
// whole figures up to 5 for nature. The three tables must keep the same order.
const char *const noms_cases[] = {"case_personnages_entiers",
                                  "case_personnages_coupes",
                                  "case_cadres",
                                  "case_mobilier",
                                  "case_accessoires",
                                  "case_nature"};
const char *const noms_combos[] = {"combo_choix_persos_entiers", "combo_choix_persos_coupes",
                                   "combo_choix_cadres",         "combo_choix_mobilier",
                                   "combo_choix_accessoires",    "combo_choix_nature"};
// The last of the frames, never drawn by initTestCase, so that image_absente_du_dossier has a
// picture to miss.
constexpr char manquante[] = "cadre_019.png";

} // namespace

// The catalogue pictures are drawn once into a temporary program folder shared by all tests, while
// the data folder and the window are made anew for each test. A test follows a picture from the
// list entry to the working file, then to the preview and, after "Ajouter", to the item on the
// wall. A test that writes into the program folder has to clean up after itself.
class TestPhase4 final : public QObject
{
    Q_OBJECT

    QTemporaryDir programme;
    std::unique_ptr<Fabrique> fabrique;

    QWidget *page() { return fabrique->findChild<QWidget *>(QStringLiteral("menu_stack_4")); }
    QCheckBox *boite(int categorie) { return page()->findChild<QCheckBox *>(noms_cases[categorie]); }
    QComboBox *liste(int categorie) { return page()->findChild<QComboBox *>(noms_combos[categorie]); }
    QCheckBox *ombrage() { return page()->findChild<QCheckBox *>("case_ombrage_image_alpha_map"); }
    QLabel *apercu() { return page()->findChild<QLabel *>("label_visio_alpha_map"); }
    QPushButton *bouton(const QString &texte)
    {
        for (auto *b : page()->findChildren<QPushButton *>())
            if (b->text() == texte)
                return b;
        return nullptr;
    }
    void cliquer(QCheckBox *b) { QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(5, b->height() / 2)); }
    bool montre(QWidget *w) { return !w->isHidden(); }
    // Counts by item type, so the scene's other kinds of items are left out.
    int decorations()
    {
        int n = 0;
        for (QGraphicsItem *item : fabrique->vue_mur()->scene()->items())
            n += item->type() == MonGraphiquePixmapItemOeuvre::Type;
        return n;
    }
    // Rebuilds the preview from the source picture. The fast scaling must be the one the page
    // uses, since a smooth one would give other pixels. A picture of 40 by 23 becomes 160 by 92.
    QImage apercu_attendu(const QString &fichier)
    {
        return en_argb(
            QImage(ressource_tolvani(fichier)).scaled(160, 160, Qt::KeepAspectRatio, Qt::FastTransformation));
    }
    // A label without a picture gives a null image, which is how a test recognises an empty
    // preview.
    QImage apercu_montre()
    {
        const QPixmap pixmap = apercu()->pixmap(Qt::ReturnByValue);
        return pixmap.isNull() ? QImage() : en_argb(pixmap.toImage());
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_phase_4"));
        // The program folder: resources are looked up from the working directory.
        QVERIFY(programme.isValid());
        // Must come before the first call to ressource_tolvani, or the pictures would be written
        // under the directory the test was started from.
        QVERIFY(QDir::setCurrent(programme.path()));
        for (int c = 0; c < nombre_categories_decoration; ++c)
            for (int k = 1; k <= categories_decoration[c].nombre; ++k) {
                // Files are numbered from 1. Width depends on the category and height on the
                // number, so a mixed-up picture shows in its size as well as its colour: category
                // 5, number 3 is 40 + 50 = 90 wide and 20 + 9 = 29 high. The hue wraps at 360 to
                // stay in the range fromHsv accepts.
                const QString nom = fichier_decoration(categories_decoration[c], k);
                if (nom != QLatin1String(manquante))
                    ecrire_figure_detouree(ressource_tolvani(nom), QSize(40 + 10 * c, 20 + 3 * k),
                                           QColor::fromHsv((c * 60 + k * 9) % 360, 220, 200),
                                           QRect(0, 0, 20, 10));
            }
        // A plain grey square of the preview's size is enough here, because the tests check the
        // path in the style sheet and not the pattern.
        QImage damier(160, 160, QImage::Format_RGB32);
        damier.fill(Qt::lightGray);
        QVERIFY(damier.save(ressource_tolvani("tolvani_quadrillage_canal_alpha_160x160.png")));
    }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        // A previous run's values, which the page overwrites.
        ecrire_donnee(cle::ombrage_image_alpha_map, "1");
        // A black square of 10 by 10, unlike any catalogue picture, so a working file that was not
        // replaced at the start would be noticed.
        ecrire_figure_detouree(travail(), QSize(10, 10), Qt::black);
        fabrique = std::make_unique<Fabrique>();
        fabrique->resize(1600, 900);
        fabrique->show();
        // Index 3 is the fourth page, menu_stack_4.
        fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(3);
        fabrique->vue_mur()->afficher_mur();
    }

    void cleanup() { fabrique.reset(); }

    // Guards the catalogue itself: 28 + 18 + 19 + 25 + 23 + 15 = 128. The names checked are mostly
    // the last of their category and show the number padded to three digits.
    void catalogue()
    {
        int total = 0;
        for (const CategorieDecoration &c : categories_decoration)
            total += c.nombre;
        QCOMPARE(total, 128);
        QCOMPARE(fichier_decoration(categories_decoration[0], 28),
                 QStringLiteral("personnage_entier_028.png"));
        QCOMPARE(fichier_decoration(categories_decoration[1], 1), QStringLiteral("personnage_coupe_001.png"));
        QCOMPARE(fichier_decoration(categories_decoration[2], 19), QStringLiteral("cadre_019.png"));
        QCOMPARE(fichier_decoration(categories_decoration[3], 25), QStringLiteral("mobilier_025.png"));
        QCOMPARE(fichier_decoration(categories_decoration[4], 23), QStringLiteral("accessoire_023.png"));
        QCOMPARE(fichier_decoration(categories_decoration[5], 15), QStringLiteral("nature_015.png"));
    }

    void valeurs_de_depart_data()
    {
        QTest::addColumn<int>("categorie");
        QTest::addColumn<QString>("case_texte");
        QTest::addColumn<int>("nombre");
        QTest::addColumn<QString>("derniere");
        QTest::newRow("personnages entiers") << 0 << "Personnages entiers" << 28 << "Personnage entier 28";
        QTest::newRow("personnages coupes") << 1 << "Personnages coupés" << 18 << "Personnage coupé 18";
        QTest::newRow("cadres") << 2 << "Cadres" << 19 << "Cadre 19";
        QTest::newRow("mobilier") << 3 << "Mobilier" << 25 << "Mobilier 25";
        QTest::newRow("accessoires") << 4 << "Accessoires divers" << 23 << "Accessoire 23";
        QTest::newRow("nature") << 5 << "Nature" << 15 << "Nature 15";
    }
    // Runs once per category, but the page always opens on whole figures. The working file, the
    // preview and the shadow box are therefore the same in all six runs, and only the box and list
    // checks vary.
    void valeurs_de_depart()
    {
        QFETCH(int, categorie);
        QFETCH(QString, case_texte);
        QFETCH(int, nombre);
        QFETCH(QString, derniere);
        QCOMPARE(boite(categorie)->text(), case_texte);
        QCOMPARE(boite(categorie)->isChecked(), categorie == 0);
        QComboBox *combo = liste(categorie);
        QCOMPARE(montre(combo), categorie == 0);
        QCOMPARE(combo->count(), nombre);
        QCOMPARE(combo->itemText(nombre - 1), derniere);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(combo->minimumHeight(), 50);
        QCOMPARE(combo->iconSize(), QSize(80, 40));
        QVERIFY(combo->styleSheet().startsWith("background-color: qlineargradient"));
        // Entry k shows file k: the icon is that picture at icon size.
        const QString fichier = fichier_decoration(categories_decoration[categorie], 5);
        // Entry 4 counts from 0 and so stands for file 5. For whole figures that picture is 40 by
        // 35, which fits the 80 by 40 icon as 45 by 40; for nature it is 90 by 35 and the width
        // becomes the limit.
        const QSize taille = QImage(ressource_tolvani(fichier)).size().scaled(80, 40, Qt::KeepAspectRatio);
        QCOMPARE(combo->itemText(4).section(' ', -1), QStringLiteral("5"));
        QCOMPARE(combo->itemIcon(4).pixmap(QSize(80, 40)).size(), taille);

        // Compares bytes, so the working file has to be an exact copy and not a picture saved
        // again.
        QCOMPARE(octets(travail()), octets(ressource_tolvani("personnage_entier_001.png")));
        QCOMPARE(apercu_montre(), apercu_attendu("personnage_entier_001.png"));
        QCOMPARE(
            apercu()->styleSheet(),
            "background-image : url(" + ressource_tolvani("tolvani_quadrillage_canal_alpha_160x160.png") +
                ");background-repeat: no-repeat;background-position: center;background-origin: content;");
        QVERIFY(!montre(ombrage()));
        QVERIFY(!ombrage()->isChecked());
        // The old run left "1" in this key, so "0" shows that the page wrote its own start value.
        QCOMPARE(lire_texte(cle::ombrage_image_alpha_map).value(), QStringLiteral("0"));
        auto *slider = page()->findChild<QSlider *>("slider_redimensionnement_phase_4");
        QCOMPARE(slider->minimum(), 60);
        QCOMPARE(slider->maximum(), 2200);
        QCOMPARE(slider->value(), 400);
    }

    void cocher_une_categorie_data()
    {
        QTest::addColumn<int>("categorie");
        QTest::addColumn<QString>("ligne");
        QTest::newRow("personnages coupes") << 1 << "(* Action) Case 'Personnages coupés' sélectionnée\n";
        QTest::newRow("cadres") << 2 << "(* Action) Case 'Cadres' sélectionnée\n";
        QTest::newRow("mobilier") << 3 << "(* Action) Case 'Mobilier' sélectionnée\n";
        // The journal says "Accessoires" although the box reads "Accessoires divers"; the two
        // texts are separate and both are tested.
        QTest::newRow("accessoires") << 4 << "(* Action) Case 'Accessoires' sélectionnée\n";
        QTest::newRow("nature") << 5 << "(* Action) Case 'Nature' sélectionnée\n";
    }
    // Starts from whole figures, checks another box and expects the whole page to follow: one box
    // checked, one list shown, the first picture of that category in the file and in the preview.
    void cocher_une_categorie()
    {
        QFETCH(int, categorie);
        QFETCH(QString, ligne);
        const QString avant = CapterCommandesTolVani::contenu();
        cliquer(boite(categorie));
        // The unchecked box speaks first.
        QCOMPARE(nouvelles_entrees(avant), "(* Action) Case 'Personnages entiers' déselectionnée\n" + ligne);
        for (int i = 0; i < nombre_categories_decoration; ++i) {
            QCOMPARE(boite(i)->isChecked(), i == categorie);
            QCOMPARE(montre(liste(i)), i == categorie);
        }
        const QString fichier = fichier_decoration(categories_decoration[categorie], 1);
        QCOMPARE(octets(travail()), octets(ressource_tolvani(fichier)));
        QCOMPARE(apercu_montre(), apercu_attendu(fichier));
        // Only frames offer the shadow.
        QCOMPARE(montre(ombrage()), categorie == 2);
        cliquer(boite(0));
        QVERIFY(!montre(ombrage()));
    }

    // Each list keeps its own entry while it is hidden. Going back to the frames must therefore
    // bring back number 5, not number 1.
    void cadre_5_puis_nature_puis_cadres()
    {
        cliquer(boite(2));
        liste(2)->setCurrentIndex(4);
        QCOMPARE(liste(2)->currentText(), QStringLiteral("Cadre 5"));
        cliquer(boite(5));
        QCOMPARE(apercu_montre(), apercu_attendu("nature_001.png"));
        cliquer(boite(2));
        QCOMPARE(apercu_montre(), apercu_attendu("cadre_005.png"));
        QCOMPARE(octets(travail()), octets(ressource_tolvani("cadre_005.png")));

        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        QCOMPARE(decorations(), 1);
        auto *ajoutee = fabrique->vue_mur()->dernier_item();
        // The wall item is scaled smoothly, unlike the preview, into a square of 400, the slider's
        // start value. Frame 5 is 60 by 35, so it fills the width.
        const QImage attendue = QImage(ressource_tolvani("cadre_005.png"))
                                    .scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(en_argb(ajoutee->pixmap().toImage()), en_argb(attendue));
        // Decorations must stay out of the wall's register, even though they use the same item
        // class as the artworks.
        QVERIFY(fabrique->vue_mur()->registre().isEmpty());
        // A second click, a second item of the same picture.
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        QCOMPARE(decorations(), 2);
        QVERIFY(fabrique->vue_mur()->dernier_item() != ajoutee);
    }

    void ajoutee_a_sa_hauteur_sur_le_sol()
    {
        // nature_003 is 90 x 29, shown 400 x 129: 120 cm on a wall of 3 px/cm is 360 px.
        const QString fichier = ressource_tolvani(QLatin1String(nom_fichier_hauteurs_decorations));
        QFile hauteurs(fichier);
        QVERIFY(hauteurs.open(QIODevice::WriteOnly));
        hauteurs.write("nature_003.png\t120\t0\t28\n");
        // Closed before the click so that the line is on disk when the page looks up the height.
        hauteurs.close();
        cliquer(boite(5));
        liste(5)->setCurrentIndex(2);
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        // The program folder is shared, so a height left behind would resize this picture in later
        // tests. Removing it before the checks keeps a failed check from leaving it there.
        QVERIFY(QFile::remove(fichier));
        QCOMPARE(decorations(), 1);
        // The picture's own rectangle: a smooth item's bounds take half a pixel more around.
        const auto *ajoutee = fabrique->vue_mur()->dernier_item();
        const QRectF place = ajoutee->mapRectToScene(QRectF(QPointF(0, 0), ajoutee->pixmap().size()));
        // One pixel of tolerance absorbs the rounding of the scaled picture.
        QVERIFY2(qAbs(place.height() - 360) <= 1, qPrintable(QString::number(place.height())));
        const int sol = mesures_mur(QStringLiteral("mur_001")).rang_sol;
        QVERIFY2(qAbs(place.bottom() - sol) <= 1, qPrintable(QString::number(place.bottom())));
    }

    // Choosing in a list changes the working file and the preview but adds nothing to the journal,
    // unlike checking a category.
    void choisir_une_entree()
    {
        const QString avant = CapterCommandesTolVani::contenu();
        liste(0)->setCurrentIndex(12);
        QCOMPARE(octets(travail()), octets(ressource_tolvani("personnage_entier_013.png")));
        QCOMPARE(apercu_montre(), apercu_attendu("personnage_entier_013.png"));
        QCOMPARE(nouvelles_entrees(avant), QString());
        // The entry already shown writes nothing.
        QVERIFY(QFile::remove(travail()));
        liste(0)->setCurrentIndex(12);
        QVERIFY(!QFile::exists(travail()));
    }

    // The checked box can be cleared, which leaves no category checked. The list and the picture
    // chosen in it stay in use, so "Ajouter" still hangs figure 3.
    void decocher_la_categorie_cochee()
    {
        liste(0)->setCurrentIndex(2);
        const QString avant = CapterCommandesTolVani::contenu();
        cliquer(boite(0));
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Action) Case 'Personnages entiers' déselectionnée\n"));
        for (int i = 0; i < nombre_categories_decoration; ++i)
            QVERIFY(!boite(i)->isChecked());
        QVERIFY(montre(liste(0)));
        QCOMPARE(octets(travail()), octets(ressource_tolvani("personnage_entier_003.png")));
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        QCOMPARE(decorations(), 1);
    }

    // The shadow box is only hidden outside the frames. Its state and key survive, so furniture
    // added afterwards still gets the shadow, and the only way to turn it off is to go back to the
    // frames.
    void ombrage_sous_cadres_reste_sous_mobilier()
    {
        cliquer(boite(2));
        const QString avant = CapterCommandesTolVani::contenu();
        cliquer(ombrage());
        QCOMPARE(lire_texte(cle::ombrage_image_alpha_map).value(), QStringLiteral("1"));
        QCOMPARE(nouvelles_entrees(avant),
                 QStringLiteral("(* Action) Ombrage sélectionné sur l'image alpha map\n"));
        cliquer(boite(3));
        QVERIFY(!montre(ombrage()));
        QVERIFY(ombrage()->isChecked());
        QCOMPARE(lire_texte(cle::ombrage_image_alpha_map).value(), QStringLiteral("1"));
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        QVERIFY(fabrique->vue_mur()->dernier_item()->graphicsEffect());

        cliquer(boite(2));
        // A new snapshot, because the two category clicks in between have added their own lines.
        const QString avant_2 = CapterCommandesTolVani::contenu();
        cliquer(ombrage());
        QCOMPARE(lire_texte(cle::ombrage_image_alpha_map).value(), QStringLiteral("0"));
        QCOMPARE(nouvelles_entrees(avant_2),
                 QStringLiteral("(* Action) Ombrage désélectionné sur l'image alpha map\n"));
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        QVERIFY(!fabrique->vue_mur()->dernier_item()->graphicsEffect());
    }

    void image_absente_du_dossier()
    {
        cliquer(boite(2));
        // Connected before the entry is chosen, since a spy records only what is emitted after it
        // is created.
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        const QString avant = CapterCommandesTolVani::contenu();
        // Index 18 is frame 19, the picture that was not drawn.
        liste(2)->setCurrentIndex(18);
        // The entry stays, without icon; the preview shows the checkerboard alone.
        QCOMPARE(liste(2)->count(), 19);
        QCOMPARE(liste(2)->currentText(), QStringLiteral("Cadre 19"));
        QVERIFY(liste(2)->itemIcon(18).isNull());
        QVERIFY(apercu_montre().isNull());
        QVERIFY(!QFile::exists(travail()));
        QCOMPARE(echecs.size(), 1);
        // The failure is reported once, and the journal carries the same message as the signal
        // after its "(* Info)" mark.
        QCOMPARE(nouvelles_entrees(avant), "(* Info) " + echecs.first().first().toString() + '\n');
        QVERIFY(nouvelles_entrees(avant).contains(manquante));

        // With no working file, "Ajouter" hangs nothing and reports a second failure instead of
        // reusing the previous picture.
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        QCOMPARE(decorations(), 0);
        QCOMPARE(echecs.size(), 2);
        QVERIFY(CapterCommandesTolVani::contenu().endsWith("(* Info) " + echecs.last().first().toString() +
                                                           '\n'));

        // Another entry brings the picture back.
        liste(2)->setCurrentIndex(0);
        QCOMPARE(apercu_montre(), apercu_attendu("cadre_001.png"));
    }

    void operations_de_la_page()
    {
        QTest::mouseClick(bouton("Ajouter"), Qt::LeftButton);
        auto *item = fabrique->vue_mur()->dernier_item();
        item->setSelected(true);
        auto *slider = page()->findChild<QSlider *>("slider_redimensionnement_phase_4");
        slider->setValue(60);
        // As on the phase 3 page, the slider counts in thousandths: 60 gives 0.06, its smallest
        // scale.
        QCOMPARE(item->scale(), 0.06);
        QTest::mouseClick(bouton("Relever"), Qt::LeftButton);
        QCOMPARE(item->zValue(), 1.0);
        QTest::mouseClick(bouton("Abaisser"), Qt::LeftButton);
        QCOMPARE(item->zValue(), 0.0);
        QSignalSpy onglet(fabrique.get(), &Fabrique::customSignal_onglet_visuel_exposition);
        QTest::mouseClick(bouton("Visuel"), Qt::LeftButton);
        // The capture is checked as soon as the click returns, while the tab signal is allowed to
        // come a little later.
        QVERIFY(QFile::exists(chemin_donnees("sauvegarde_image_scene_finale.png")));
        QTRY_COMPARE(onglet.size(), 1);
        // The capture left nothing selected.
        item->setSelected(true);
        QTest::mouseClick(bouton("Supprimer"), Qt::LeftButton);
        QCOMPARE(decorations(), 0);
    }

    // The same accessibility check as on the phase 3 page. The total is 6 + 6 + 1 + 1 + 5 and two
    // navigation buttons, so 21; it must be updated when a control is added.
    void controles_accessibles()
    {
        int controles = 0;
        for (QWidget *w : page()->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<QComboBox *>(w) &&
                !qobject_cast<QSlider *>(w))
                continue;
            ++controles;
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            QVERIFY2(w->focusPolicy() & Qt::TabFocus, qPrintable(w->objectName()));
        }
        // Six boxes, six lists, the shadow box, the slider, five buttons and the navigation row.
        QCOMPARE(controles, 21);
    }
};

QTEST_MAIN(TestPhase4)
#include "test_phase_4.moc"

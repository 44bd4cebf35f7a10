// Every picture the program loads from ressources_tolvani and ressources_velk
// is there, decodes, and has the size the program relies on.

#include "chemin_data_ressources.h"

#include <QImage>
#include <QImageReader>
#include <QtTest>

namespace {

// A picture's file name and the size it must decode to. icones() and panneaux() fill lists of
// these, and fichier_present_et_lisible_data() turns each entry into one test row.
struct Attendu
{
    QString nom;
    // The size counts as absent only when isValid() is false, which is what a default QSize() of
    // -1 x -1 gives. QSize(0, 0) is valid and would demand a picture of zero pixels.
    QSize taille; // empty: any size
};

// Pads with zeros to at least three digits, as the numbered files are named: 7 gives "007" and 28
// gives "028".
QString trois(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}

// Each name listed gets the same 256 x 256 size, including the one whose name states no size.
QVector<Attendu> icones()
{
    const QSize i(256, 256);
    QVector<Attendu> liste;
    for (const char *nom :
         {// tabs of the main window
          "icone_conception_et_exportation_tolvani_256x256.png",
          "icone_chargement_des_images_tolvani_256x256.png", "icone_choix_police_tolvani_256x256.png",
          "icone_choix_couleur_tolvani_256x256.png", "icone_configuration_tolvani_256x256.png",
          "icone_visualisation_tolvani_256x256.png", "icone_terminal_tolvani_256x256.png",
          "icone_aide_version_tolvani_256x256.png",
          // configuration
          "icone_changements_de_configuration_256x256.png", "icone_png_dossier_tolvani_256x256.png",
          "icone_revenir_aux_reglages_par_defaut_tolvani_256x256.png",
          "icone_rubriques_combobox_velk_256x256.png",
          // navigation and workshop buttons
          "icone_2_fleches_gauche_tolvani_256x256.png", "icone_2_fleches_droite_tolvani_256x256.png",
          "icone_3_fleches_gauche_tolvani_256x256.png", "icone_3_fleches_droite_tolvani_256x256.png",
          "icone_plus_tolvani_256x256.png", "icone_moins_tolvani_256x256.png",
          "icone_relever_256x256_tolvani.png", "icone_abaisser_256x256_tolvani.png",
          "icone_tourner_a_gauche_256x256_tolvani.png", "icone_tourner_a_droite_256x256_tolvani.png",
          "icone_annuler_256x256_tolvani.png", "icone_retablir_256x256_tolvani.png",
          // export, dialogs and viewer
          "icone_exportation_tolvani_256x256.png", "icone_enregistrer_image_tolvani_256x256.png",
          "icone_lancer_le_traitement_tolvani_256x256.png", "icone_png_fermeture.png",
          "icone_loupe_plus_tolvani_256x256.png", "icone_loupe_moins_tolvani_256x256.png",
          "icone_vue_par_defaut_tolvani_256x256.png"})
        liste.append({QString::fromLatin1(nom), i});
    return liste;
}

// Panel pictures may have different shapes, so their size stays open and the test asks only for a
// minimum.
QVector<Attendu> panneaux()
{
    QVector<Attendu> liste;
    for (const char *nom :
         {"image_panneau_format_carre_coins_arrondis.png", "image_panneau_format_paysage_coins_arrondis.png",
          "image_panneau_format_portrait_coins_arrondis.png", "image_panneau_panoramique_coins_arrondis.png",
          "image_panneau_format_carre_coins_carres.png", "image_panneau_format_paysage_coins_carres.png",
          "image_panneau_format_portrait_coins_carres.png", "image_panneau_panoramique_coins_carres.png",
          "image_panneau_coins_arrondis_redimensionnement_libre.png",
          "image_panneau_coins_carres_redimensionnement_libre.png"})
        liste.append({QString::fromLatin1(nom), QSize()});
    return liste;
}

// A family of decorations whose files are numbered from 1 to nombre without gaps. A number left
// out in the middle shows up as a missing file.
struct Categorie
{
    const char *prefixe;
    int nombre;
};
// The counts add up to 128 pictures. The 19 frames are counted again in
// cadre_ouvert_au_centre_data(), so adding a frame means changing both places.
const Categorie categories[] = {{"personnage_entier_", 28}, {"personnage_coupe_", 18}, {"cadre_", 19},
                                {"mobilier_", 25},          {"accessoire_", 23},       {"nature_", 15}};

// Expands the table into file names, family by family: "personnage_entier_001.png" comes first and
// "nature_015.png" last.
QVector<QString> decorations()
{
    QVector<QString> liste;
    for (const Categorie &c : categories)
        for (int k = 1; k <= c.nombre; ++k)
            liste.append(QString::fromLatin1(c.prefixe) + trois(k) + QStringLiteral(".png"));
    return liste;
}

// Decodes by content instead of by extension, so a picture saved under another format's suffix
// still opens. A failure gives a null image, which the callers check before reading any pixel.
QImage ouvrir(const QString &chemin)
{
    QImageReader lecteur(chemin);
    lecteur.setDecideFormatFromContent(true);
    return lecteur.read();
}

// True when more than one pixel in fifty is fully transparent. Pixels that are only partly
// transparent do not count, so soft edges alone are not taken for a cut-out background.
bool a_de_la_transparence(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    // The scan lines are read as QRgb below, which holds only for a 32-bit format; a palette image
    // has to be converted first.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int transparents = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            transparents += qAlpha(ligne[x]) == 0;
    }
    // For a picture of 800 x 600 the threshold is 480000 / 50 = 9600, so 9601 transparent pixels
    // are enough.
    return transparents > argb.width() * argb.height() / 50;
}

} // namespace

// The slots share no state: each one decodes the files it needs, so they can run alone or in any
// order. A slot ending in _data supplies the rows of the slot with the same name.
class TestRessources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fichier_present_et_lisible_data();
    void fichier_present_et_lisible();
    void decoration_detouree_data();
    void decoration_detouree();
    void reflet_aussi_large_que_son_mur_data();
    void reflet_aussi_large_que_son_mur();
    void cadre_ouvert_au_centre_data();
    void cadre_ouvert_au_centre();
    void murs_distincts();
    void planche_contact_presente();
    void fond_gris_sans_bandes();
    void icones_de_paires_distinctes_a_16_px_data();
    void icones_de_paires_distinctes_a_16_px();
};

// Builds one row per file, so a missing picture fails under its own name and the others are still
// checked.
void TestRessources::fichier_present_et_lisible_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QSize>("taille");
    // Takes a full path rather than a bare name, because the last row comes from another folder.
    // The path is also the row's name in the test log.
    auto ajouter = [](const QString &chemin, const QSize &taille) {
        QTest::newRow(qPrintable(chemin)) << chemin << taille;
    };
    for (int n = 1; n <= 8; ++n) {
        ajouter(ressource_tolvani(QStringLiteral("mur_") + trois(n) + QStringLiteral(".png")),
                QSize(2520, 720));
        ajouter(ressource_tolvani(QStringLiteral("mur_") + trois(n) + QStringLiteral("_reflet.png")),
                QSize());
    }
    ajouter(ressource_tolvani(QStringLiteral("logo_tolvani_general_664x280.png")), QSize(664, 280));
    ajouter(ressource_tolvani(QStringLiteral("logo_tolvani_tv_format_carre_256x256.png")), QSize(256, 256));
    ajouter(ressource_tolvani(QStringLiteral("tolvani_quadrillage_canal_alpha_160x160.png")),
            QSize(160, 160));
    ajouter(ressource_tolvani(QStringLiteral("fond_gris.png")), QSize());
    for (const Attendu &a : icones())
        ajouter(ressource_tolvani(a.nom), a.taille);
    for (const Attendu &a : panneaux())
        ajouter(ressource_tolvani(a.nom), a.taille);
    for (const QString &nom : decorations())
        ajouter(ressource_tolvani(nom), QSize());
    // The conversion dialogs' launch icon has a folder of its own.
    ajouter(chemin_ressources(QStringLiteral("ressources_velk/icone_lancer_le_traitement_velk_256x256.png")),
            QSize(256, 256));
}

// Existence and decoding are checked separately, which tells a file that was not delivered from
// one that is damaged.
void TestRessources::fichier_present_et_lisible()
{
    QFETCH(QString, chemin);
    QFETCH(QSize, taille);
    QVERIFY2(QFileInfo::exists(chemin), qPrintable(chemin));
    const QImage image = ouvrir(chemin);
    QVERIFY2(!image.isNull(), qPrintable(chemin));
    // Without an imposed size, 16 pixels each way is the least accepted.
    if (taille.isValid())
        QCOMPARE(image.size(), taille);
    else
        QVERIFY(image.width() >= 16 && image.height() >= 16);
}

void TestRessources::decoration_detouree_data()
{
    QTest::addColumn<QString>("nom");
    for (const QString &nom : decorations())
        QTest::newRow(qPrintable(nom)) << nom;
}

// Checks that a decoration has a transparent background, the expected scale, and no wide empty
// border on any of its four sides.
void TestRessources::decoration_detouree()
{
    QFETCH(QString, nom);
    const QImage image = ouvrir(ressource_tolvani(nom));
    QVERIFY(!image.isNull());
    QVERIFY2(a_de_la_transparence(image), "no transparent background");
    // Long side about 800 pixels, trimmed to the content: the first and last
    // rows and columns each hold some visible pixel nearby.
    QVERIFY(std::max(image.width(), image.height()) >= 700 && std::max(image.width(), image.height()) <= 900);
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    // An alpha of 3 or less is treated as invisible, so a faint haze left by the cutting does not
    // count as content.
    auto ligne_visible = [&](int y) {
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) > 3)
                return true;
        return false;
    };
    auto colonne_visible = [&](int x) {
        for (int y = 0; y < argb.height(); ++y)
            if (qAlpha(argb.pixel(x, y)) > 3)
                return true;
        return false;
    };
    // Up to five empty rows or columns are tolerated on each side: content starting at index 5
    // passes, at index 6 it fails.
    const int marge = 6;
    bool haut = false, bas = false, gauche = false, droite = false;
    for (int k = 0; k < marge; ++k) {
        haut = haut || ligne_visible(k);
        // Counts inwards from the far edge: k = 0 is the last row and k = 5 the sixth from the
        // end.
        bas = bas || ligne_visible(argb.height() - 1 - k);
        gauche = gauche || colonne_visible(k);
        droite = droite || colonne_visible(argb.width() - 1 - k);
    }
    QVERIFY2(haut && bas && gauche && droite, "not trimmed to its content");
}

void TestRessources::reflet_aussi_large_que_son_mur_data()
{
    QTest::addColumn<int>("numero");
    for (int n = 1; n <= 8; ++n)
        QTest::newRow(qPrintable(QStringLiteral("mur_") + trois(n))) << n;
}

// A reflection must match its wall in width, and each quarter of it must show some contrast.
void TestRessources::reflet_aussi_large_que_son_mur()
{
    QFETCH(int, numero);
    const QImage mur =
        ouvrir(ressource_tolvani(QStringLiteral("mur_") + trois(numero) + QStringLiteral(".png")));
    const QImage reflet =
        ouvrir(ressource_tolvani(QStringLiteral("mur_") + trois(numero) + QStringLiteral("_reflet.png")));
    QVERIFY(!mur.isNull() && !reflet.isNull());
    QCOMPARE(reflet.width(), mur.width());
    // The program cuts the reflection into four strips: none may be flat.
    for (int q = 0; q < 4; ++q) {
        // With a width of 2520 the strips start at 0, 630, 1260 and 1890. They are turned to 8-bit
        // grey so that one byte is one pixel in the loop below.
        const QImage bande = reflet.copy(q * reflet.width() / 4, 0, reflet.width() / 4, reflet.height())
                                 .convertToFormat(QImage::Format_Grayscale8);
        // Starting from the opposite extremes makes the first sampled pixel set both bounds.
        int mini = 255, maxi = 0;
        // One pixel in four each way is enough to measure the contrast, and reads a sixteenth of
        // the strip.
        for (int y = 0; y < bande.height(); y += 4)
            for (int x = 0; x < bande.width(); x += 4) {
                const int v = bande.constScanLine(y)[x];
                mini = std::min(mini, v);
                maxi = std::max(maxi, v);
            }
        // Greys from 100 to 140 span exactly 40 and still count as flat; from 100 to 141 they
        // pass.
        QVERIFY2(maxi - mini > 40, qPrintable(QStringLiteral("strip %1 is flat").arg(q + 1)));
    }
}

// The upper bound repeats the count of the "cadre_" family in the categories table and must follow
// it.
void TestRessources::cadre_ouvert_au_centre_data()
{
    QTest::addColumn<int>("numero");
    for (int n = 1; n <= 19; ++n)
        QTest::newRow(qPrintable(QStringLiteral("cadre_") + trois(n))) << n;
}

void TestRessources::cadre_ouvert_au_centre()
{
    QFETCH(int, numero);
    const QImage cadre =
        ouvrir(ressource_tolvani(QStringLiteral("cadre_") + trois(numero) + QStringLiteral(".png")))
            .convertToFormat(QImage::Format_ARGB32);
    // A null image stays null through the conversion, so this one check covers a failed decoding
    // before pixel() is called.
    QVERIFY(!cadre.isNull());
    // The picture shows through the middle; the moulding is solid.
    QCOMPARE(qAlpha(cadre.pixel(cadre.width() / 2, cadre.height() / 2)), 0);
    // Eight pixels below the top edge, in the middle column, the point must fall on the upper
    // moulding and be fully opaque.
    QCOMPARE(qAlpha(cadre.pixel(cadre.width() / 2, 8)), 255);
}

void TestRessources::murs_distincts()
{
    // Eight different rooms: their mean colours differ pairwise.
    QVector<QColor> moyennes;
    for (int n = 1; n <= 8; ++n) {
        // Smooth scaling down to a single pixel blends the whole wall into about its mean colour.
        const QImage petit =
            ouvrir(ressource_tolvani(QStringLiteral("mur_") + trois(n) + QStringLiteral(".png")))
                .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(!petit.isNull());
        moyennes.append(petit.pixelColor(0, 0));
    }
    // Starting b after a compares each of the 28 pairs once and no wall with itself.
    for (int a = 0; a < 8; ++a)
        for (int b = a + 1; b < 8; ++b) {
            // The gap is the sum over the three channels: (120, 100, 90) against (125, 104, 94)
            // gives 5 + 4 + 4 = 13, which just passes.
            const int ecart = std::abs(moyennes[a].red() - moyennes[b].red()) +
                              std::abs(moyennes[a].green() - moyennes[b].green()) +
                              std::abs(moyennes[a].blue() - moyennes[b].blue());
            QVERIFY2(ecart > 12,
                     qPrintable(QStringLiteral("walls %1 and %2 look alike").arg(a + 1).arg(b + 1)));
        }
}

// The path is relative, so the test must be started from the folder that holds the contact sheet.
void TestRessources::planche_contact_presente()
{
    const QImage planche = ouvrir(QStringLiteral("planche_contact_ressources.png"));
    QVERIFY(!planche.isNull());
    QVERIFY(planche.height() > planche.width());
}

void TestRessources::fond_gris_sans_bandes()
{
    // Rounded to whole grey levels, a slow fall of the light climbs in
    // steps: averaged over a strip, one level is crossed within a few dozen
    // pixels, then nothing changes. Dithered, the average rises evenly.
    const QImage fond =
        ouvrir(ressource_tolvani(QStringLiteral("fond_gris.png"))).convertToFormat(QImage::Format_RGB32);
    QVERIFY(!fond.isNull());
    // One mean grey per column, taken over the sixteen rows around mid-height. Averaging the rows
    // evens out the dithering noise, which would otherwise hide the slope.
    QVector<double> colonnes(fond.width(), 0.0);
    const int haut = fond.height() / 2 - 8;
    for (int y = haut; y < haut + 16; ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(fond.constScanLine(y));
        for (int x = 0; x < fond.width(); ++x)
            colonnes[x] += qGray(ligne[x]) / 16.0;
    }
    constexpr int fenetre = 64;
    QVector<double> moyennes;
    double somme = 0;
    for (int x = 0; x < fond.width(); ++x) {
        // Running sum: each column enters once and leaves 64 columns later, so a mean costs the
        // same whatever the window. The first mean covers columns 0 to 63.
        somme += colonnes[x];
        if (x >= fenetre)
            somme -= colonnes[x - fenetre];
        if (x >= fenetre - 1)
            moyennes.append(somme / fenetre);
    }
    // Compares means 32 columns apart. A sharp step of one grey level moves half of the 64-column
    // window, a change of 0.5, and fails; an even slope passes while it stays under 0.4 per 32
    // pixels.
    double plus_raide = 0;
    for (int x = 32; x < moyennes.size(); ++x)
        plus_raide = std::max(plus_raide, std::abs(moyennes[x] - moyennes[x - 32]));
    QVERIFY2(plus_raide < 0.4, qPrintable(QString::number(plus_raide)));
}

// Each row pairs two icons with opposite meanings, which a user must not confuse at button size.
void TestRessources::icones_de_paires_distinctes_a_16_px_data()
{
    QTest::addColumn<QString>("une");
    QTest::addColumn<QString>("autre");
    QTest::newRow("tourner") << "icone_tourner_a_gauche_256x256_tolvani.png"
                             << "icone_tourner_a_droite_256x256_tolvani.png";
    QTest::newRow("relever, abaisser") << "icone_relever_256x256_tolvani.png"
                                       << "icone_abaisser_256x256_tolvani.png";
    QTest::newRow("zoom") << "icone_loupe_plus_tolvani_256x256.png"
                          << "icone_loupe_moins_tolvani_256x256.png";
}

void TestRessources::icones_de_paires_distinctes_a_16_px()
{
    QFETCH(QString, une);
    QFETCH(QString, autre);
    // Shown at 16 x 16 on their buttons: there, at least a stroke of pixels must differ clearly.
    const auto reduite = [](const QString &nom) {
        // The reduction is done here with smooth scaling, so thin strokes fade into their
        // surroundings much as they would on a small button.
        return ouvrir(ressource_tolvani(nom))
            .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    };
    const QImage a = reduite(une);
    const QImage b = reduite(autre);
    QVERIFY(!a.isNull() && !b.isNull());
    int differents = 0;
    // A pixel counts when its grey differs by more than 60. Only brightness is compared: two hues
    // of equal grey count as the same.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            differents += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 60;
    // Six of the 256 pixels must differ; on failure the number found is printed.
    QVERIFY2(differents >= 6, qPrintable(QString::number(differents)));
}

// No graphical application is created, since QImage works without one. A test here that used
// QPixmap or a widget would need another main.
QTEST_GUILESS_MAIN(TestRessources)
#include "test_ressources.moc"

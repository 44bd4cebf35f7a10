// Times the wall capture ("Visuel") of a wall holding 10 artworks, 10 panels
// and 10 decorations, each with its drop shadow: from the call to the
// capture file written. Also times the PNG encode alone at every zlib level,
// which is how the working capture's level was chosen.
//
//   tolvani-bench-capture [repetitions [copy.png]]      (run from the program folder)
//
// With a second argument, the capture is also copied there: a composed wall
// for the animated GIF bench.

#include "acces_donnees.h"
#include "capture_exposition.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "etat_mur.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "rendu_mur.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <vips/vips8>

namespace {

// Sorts its own copy, so the caller's times keep their order. The vector must not be empty; with
// an even count the upper of the two middle values is returned, index 2 out of 4.
double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Draws a picture that depends on i alone, so each run of the bench encodes the same content. The
// hues turn with i: for i = 9 the gradient goes from 333 to 453 % 360 = 93. The squares start
// below 900 and 650 and measure 50, so they stay inside the 950 x 700 picture.
QImage oeuvre_factice(int i)
{
    QImage image(950, 700, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient degrade(0, 0, 950, 700);
    degrade.setColorAt(0, QColor::fromHsv((i * 37) % 360, 180, 220));
    degrade.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
    p.fillRect(image.rect(), degrade);
    for (int k = 0; k < 40; ++k)
        p.fillRect(QRect((k * 97) % 900, (k * 53) % 650, 50, 50), QColor::fromHsv((k * 29) % 360, 150, 200));
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin when the QApplication is built, so this must be set before it;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    // HOME is changed before the first call that asks for the data directory. The temporary folder
    // is deleted when maison goes out of scope at the end of main.
    qputenv("HOME", maison.path().toLocal8Bit());
    if (!initialiser_vips(argv[0]))
        return 1;
    QApplication application(argc, argv);
    // atoi gives 0 for a text that is not a number, which becomes 1 here: the medians and extremes
    // below need at least one time.
    const int repetitions = argc > 1 ? std::max(1, atoi(argv[1])) : 15;

    QDir().mkpath(repertoire_donnees());
    ecrire_donnee(cle::resolution_desktop, QStringLiteral("1920x1080"));
    ecrire_donnee(cle::espace_dispo_haut_desktop, QStringLiteral("1920x1040"));
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));

    MonGraphiqueVueMur vue;
    vue.afficher_mur();
    QGraphicsScene *scene = vue.scene();

    // The items the view makes for artworks, panels and decorations.
    QHash<qint64, QPixmap> pixmaps;
    const OmbreElement ombre{true, 20, QPointF(3, 3), QColor(63, 63, 63, 180)};
    // The element comes by value, so the identity and the shadow are set on a copy. The scene
    // becomes the owner of the item it is given, and pixmaps is shared by all the calls.
    const auto poser = [&](ElementMur e, const QString &identite) {
        e.identite = identite;
        e.ombre = ombre;
        scene->addItem(creer_item(e, pixmaps));
    };
    // Each turn adds one item of each kind, numbered 3i + 1, 3i + 2 and 3i + 3: 1, 2, 3 at first
    // and 28, 29, 30 at the end, so no number is used twice.
    for (int i = 0; i < 10; ++i) {
        ElementMur oeuvre;
        oeuvre.details.genre = GenreElement::oeuvre;
        // The ratio is kept, so 950 x 700 becomes about 400 x 294. At a scale of 0.55 that is 220
        // wide, less than the step of 245 between artworks, so neighbours do not overlap.
        oeuvre.image = oeuvre_factice(i).scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        oeuvre.position = QPointF(30 + i * 245, 60 + (i % 3) * 40);
        oeuvre.echelle = 0.55;
        poser(oeuvre, QStringLiteral("MonGraphiquePixmapItemOeuvre_%1").arg(3 * i + 1));

        ElementMur panneau;
        panneau.details.genre = GenreElement::panneau;
        panneau.details.type_panneau = identifiant_type_panneau(1);
        panneau.details.taille_panneau = QSize(200, 120);
        panneau.details.couleur_panneau = QColor(111, 139, 238, 74);
        panneau.details.contour = 5;
        panneau.details.arrondi = 15;
        panneau.position = QPointF(40 + i * 245, 380);
        poser(panneau, QStringLiteral("panneau_%1").arg(3 * i + 2));

        const QStringList decorations{"personnage_entier_00%1.png", "nature_00%1.png", "mobilier_00%1.png"};
        ElementMur deco;
        deco.details.genre = GenreElement::decoration;
        // The kind follows i % 3 and the number 1 + i % 9: i = 4 gives nature_005.png. For i = 9
        // both come back to their start, so the last decoration uses the same resource as the
        // first.
        deco.details.ressource = decorations[i % 3].arg(1 + i % 9);
        deco.image = QImage(ressource_tolvani(deco.details.ressource));
        deco.echelle = 0.4;
        deco.position = QPointF(60 + i * 240, 400);
        poser(deco, QStringLiteral("decoration_%1").arg(3 * i + 3));
    }

    const QString capture = chemin_donnees(fichier_travail::capture_scene);
    std::vector<double> temps;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        // The picture returned is not used: what is timed is the whole call, and the file size
        // printed afterwards is that of the last capture written.
        vue.image_de_l_exposition();
        temps.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::printf(
        "capture (10 oeuvres, 10 panneaux, 10 décorations) : médiane %.1f ms sur %d, min %.1f, max %.1f, "
        "fichier %.2f Mo\n",
        mediane(temps), repetitions, *std::min_element(temps.begin(), temps.end()),
        *std::max_element(temps.begin(), temps.end()), QFileInfo(capture).size() / 1e6);

    // Where the time goes: rendering, then the encode at each level.
    std::vector<double> rendu;
    // Shared by the three rendering loops below, each of which replaces it. The encoding loops
    // further down therefore work on the last picture painted, the one from the renderer with its
    // default options.
    QImage image;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        image = rendu_du_mur(scene);
        rendu.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::printf("rendu de la scène seul : médiane %.1f ms\n", mediane(rendu));
    // What the capture does now: the view's description, then the wall's renderer.
    std::vector<double> renderer;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        // The description is taken again on each turn, inside the timed part, because a capture
        // needs the wall as it is at that moment.
        const EtatMur etat = etat_du_mur(vue);
        OptionsRendu options;
        options.source = QRectF(0, 0, largeur_capture, hauteur_capture);
        options.flou = flou_ombre_qt;
        image = rendre_mur(mur_depuis_etat(etat, vue.exposition().mur_courant().mesures), vue.image_du_fond(),
                           options);
        renderer.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::printf("description et rendu du modèle : médiane %.1f ms\n", mediane(renderer));
    // The renderer alone, with libvips' blur, as a worker without the view would paint.
    std::vector<double> sans_vue;
    // Description and background are taken once, outside the clock, so the loop below times
    // rendre_mur alone.
    const MurExposition mur = mur_depuis_etat(etat_du_mur(vue), vue.exposition().mur_courant().mesures);
    const QImage fond = vue.image_du_fond();
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        image = rendre_mur(mur, fond);
        sans_vue.push_back(chrono.nsecsElapsed() / 1e6);
    }
    std::printf("rendu du modèle, flou libvips : médiane %.1f ms\n", mediane(sans_vue));
    if (argc > 2) {
        // QFile::copy does not replace an existing file, so a copy left by an earlier run has to
        // go first.
        QFile::remove(QString::fromLocal8Bit(argv[2]));
        QFile::copy(capture, QString::fromLocal8Bit(argv[2]));
    }
    QTemporaryDir dossier;
    for (int niveau = 0; niveau <= 9; ++niveau) {
        std::vector<double> t;
        const QString chemin = dossier.filePath(QStringLiteral("n%1.png").arg(niveau));
        // Encoding is repeated less than rendering, but at least three times so that a median
        // means something: 15 repetitions give 5 encodes, 6 give 3 rather than 2.
        for (int i = 0; i < std::max(3, repetitions / 3); ++i) {
            QElapsedTimer chrono;
            chrono.start();
            enregistrer_image_atomique(image, chemin, niveau);
            t.push_back(chrono.nsecsElapsed() / 1e6);
        }
        std::printf("encodage PNG niveau %d : médiane %.1f ms, %.2f Mo\n", niveau, mediane(t),
                    QFileInfo(chemin).size() / 1e6);
    }
    {
        std::vector<double> t;
        const QString chemin = dossier.filePath(QStringLiteral("defaut.png"));
        for (int i = 0; i < std::max(3, repetitions / 3); ++i) {
            QElapsedTimer chrono;
            chrono.start();
            // No level is passed, so this measures the function's own default, beside the explicit
            // levels above.
            enregistrer_image_atomique(image, chemin);
            t.push_back(chrono.nsecsElapsed() / 1e6);
        }
        std::printf(
            "encodage PNG par défaut (image enregistrée par l'utilisateur) : médiane %.1f ms, %.2f Mo\n",
            mediane(t), QFileInfo(chemin).size() / 1e6);
    }
    // The same picture through libvips' PNG writer, for comparison.
    for (int niveau : {0, 1, 6}) {
        std::vector<double> t;
        const std::string chemin = dossier.filePath(QStringLiteral("vips%1.png").arg(niveau)).toStdString();
        for (int i = 0; i < std::max(3, repetitions / 3); ++i) {
            QElapsedTimer chrono;
            chrono.start();
            // libvips is told below to expect four bytes per pixel in R, G, B, A order without
            // gaps between rows. This format gives that order, and at four bytes per pixel QImage
            // adds no padding. The conversion is timed too, as it is part of the price of this
            // route.
            const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
            // libvips reads these pixels in place, without copying them, so rgba must live until
            // pngsave has finished. The const_cast only fits the parameter's type, and constBits
            // avoids a detach of the QImage.
            vips::VImage v = vips::VImage::new_from_memory(const_cast<uchar *>(rgba.constBits()),
                                                           size_t(rgba.sizeInBytes()), rgba.width(),
                                                           rgba.height(), 4, VIPS_FORMAT_UCHAR);
            // pngsave does the actual work. Row filters only prepare the bytes for better
            // compression, so at level 0, which compresses nothing, they would cost time for no
            // gain and are turned off.
            v.pngsave(chemin.c_str(), vips::VImage::option()
                                          ->set("compression", niveau)
                                          ->set("filter", niveau == 0 ? VIPS_FOREIGN_PNG_FILTER_NONE
                                                                      : VIPS_FOREIGN_PNG_FILTER_ALL));
            t.push_back(chrono.nsecsElapsed() / 1e6);
        }
        std::printf("libvips pngsave niveau %d : médiane %.1f ms, %.2f Mo\n", niveau, mediane(t),
                    QFileInfo(QString::fromStdString(chemin)).size() / 1e6);
    }
    return 0;
}

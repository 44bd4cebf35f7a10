/*
 * Builds the same exhibition wall for any test that asks for it and measures how far two captures
 * of it are apart. Settings travel through stored keys: preparer writes the starting values and
 * the missing wall pictures, then composer writes the keys of each item just before the call on
 * the view that adds it. A key keeps its value until the next write, so the order of the steps in
 * composer decides how the items look. New items come back through the view's last item or through
 * a comparison of the scene before and after.
 */
#pragma once

// A wall with every kind of item, each moved, scaled, turned or restacked:
// three artworks (raw, framed, under glass with a reflection), two panels,
// two texts and two decorations.

#include "acces_donnees.h"
#include "capture_exposition.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "dialogues_essai.h"
#include "fixtures_mur.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "murs_exposition.h"
#include "reglages.h"
#include "traitement_image_oeuvre.h"
#include "types_panneaux.h"

#include <QGraphicsItem>
#include <QLinearGradient>
#include <QtTest>

#include <algorithm>

namespace mur_compose {

// Only the top left ninth is darker, so a turned or mirrored artwork does not look like the
// original. For 900 x 600 in (200, 40, 40), the mark covers 300 x 200 in about (100, 20, 20).
// dossier must already exist, as saving creates no folder.
inline QString ecrire_oeuvre(const QString &dossier, const QString &nom, const QSize &taille,
                             const QColor &couleur)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    QPainter peintre(&image);
    peintre.fillRect(QRect(QPoint(0, 0), taille / 3), couleur.darker(200));
    peintre.end();
    const QString chemin = dossier + QLatin1Char('/') + nom;
    // The suffix picks the format: encadree.jpg goes through lossy JPEG, the two .png sources keep
    // their exact colours.
    image.save(chemin);
    return chemin;
}

// The keys the workshop pages write before anything is hung, and wall 1 with
// its reflection picture.
inline void preparer(const QString &mur = QStringLiteral("mur_001"))
{
    ecrire_cles_ecran(QStringLiteral("1920x1080"), QStringLiteral("1920x1040"));
    assurer_mur(fichier_mur(mur), QColor(230, 230, 225));
    const QString reflet = ressource_tolvani(nom_image_reflet_mur(mur));
    if (!QFileInfo::exists(reflet)) {
        // A new QImage holds uninitialised pixels; the gradient is painted over its whole
        // rectangle, so none of them reaches the file.
        QImage image(2520, 720, QImage::Format_RGB32);
        QPainter peintre(&image);
        QLinearGradient degrade(0, 0, 2520, 720);
        degrade.setColorAt(0, Qt::white);
        degrade.setColorAt(1, QColor(40, 60, 90));
        peintre.fillRect(image.rect(), degrade);
        peintre.end();
        image.save(reflet);
    }
    ecrire_donnee(cle::ombre_portee_sur_oeuvre, QStringLiteral("Ombre portée oeuvre"));
    ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, QStringLiteral("20"));
    ecrire_donnee(cle::decalage_horizontal_ombre_oeuvre, QStringLiteral("3"));
    ecrire_donnee(cle::decalage_vertical_ombre_oeuvre, QStringLiteral("3"));
    // Holds only until the first treatment: traiter writes this key again at each call.
    ecrire_donnee(cle::reflet_sur_oeuvre, QString());
    ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, QStringLiteral("24"));
    ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, QStringLiteral("8"));
    ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, QStringLiteral("250, 250, 240"));
    ecrire_donnee(cle::largeur_bordure_oeuvre_sous_verre, QStringLiteral("20"));
    ecrire_donnee(cle::hauteur_bordure_oeuvre_sous_verre, QStringLiteral("30"));
    ecrire_donnee(cle::intensite_reflet_oeuvre, QStringLiteral("90"));
    for (const ReglageEntier &r :
         {reglage::largeur_contour_panneau, reglage::arrondi_panneau, reglage::largeur_redim_libre_panneau,
          reglage::hauteur_redim_libre_panneau})
        r.ecrire_depart();
    ecrire_donnee(cle::choix_du_mur, mur);
}

// Leaves item as the scene's only selection, and composer relies on this before it resizes,
// treats, turns or raises. Qt ignores setSelected on an item that is not flagged selectable.
inline void selectionner(MonGraphiqueVueMur &vue, QGraphicsItem *item)
{
    vue.scene()->clearSelection();
    item->setSelected(true);
}

inline MonGraphiquePixmapItemOeuvre *accrocher(MonGraphiqueVueMur &vue, const QString &chemin)
{
    ecrire_donnee(cle::chemin_image_oeuvre, chemin);
    // Never read, but it has to be alive while afficher_image_oeuvre runs, so it is declared
    // before that call and lasts until the return.
    const ReponseTailleAssuree taille;
    vue.afficher_image_oeuvre();
    return vue.dernier_item();
}

// Go on with the returned pointer and not with the one passed in, as composer does for b and c.
// media is a source label, translated here before it is stored.
inline MonGraphiquePixmapItemOeuvre *traiter(MonGraphiqueVueMur &vue, QGraphicsItem *oeuvre,
                                             const char *media, bool reflet)
{
    ecrire_donnee(cle::choix_media_oeuvre, traduire(media));
    ecrire_donnee(cle::reflet_sur_oeuvre, reflet ? traduire(libelle::reflet_sur_oeuvre) : QString());
    selectionner(vue, oeuvre);
    vue.traitement_de_l_oeuvre();
    return vue.dernier_item();
}

// The item an addition put on the wall.
template <typename Ajout> QGraphicsItem *ajouter(MonGraphiqueVueMur &vue, Ajout ajout)
{
    // Finds the new item by difference, so it needs nothing from the call that adds it. The scene
    // lists its items from the top down: if ajout adds several, the topmost new one is returned,
    // and nullptr if it adds none.
    const QList<QGraphicsItem *> avant = vue.scene()->items();
    ajout();
    for (QGraphicsItem *item : vue.scene()->items())
        if (!avant.contains(item))
            return item;
    return nullptr;
}

// Composes the wall on a view showing wall 1; artwork sources go into dossier.
inline void composer(MonGraphiqueVueMur &vue, const QString &dossier)
{
    const QString brute =
        ecrire_oeuvre(dossier, QStringLiteral("brute.png"), {900, 600}, QColor(200, 40, 40));
    const QString encadree =
        ecrire_oeuvre(dossier, QStringLiteral("encadree.jpg"), {1200, 1600}, QColor(40, 160, 60));
    const QString sous_verre =
        ecrire_oeuvre(dossier, QStringLiteral("sous_verre.png"), {700, 500}, QColor(40, 40, 200));

    auto *a = accrocher(vue, brute);
    // A failing QVERIFY leaves composer alone, not its caller, which can ask
    // QTest::currentTestFailed() before it uses the wall.
    QVERIFY(a);
    a->setPos(1500, 200);
    selectionner(vue, a);
    vue.redimensionner_selection(800);
    vue.tourner_vers_la_droite();

    auto *b = accrocher(vue, encadree);
    QVERIFY(b);
    b->setPos(300, 150);
    b = traiter(vue, b, libelle::cadre_noir_classique, false);
    QVERIFY(b);

    auto *c = accrocher(vue, sous_verre);
    QVERIFY(c);
    // Position and scale are set before the treatment, so the treatment meets an item already
    // moved and scaled; b was only moved.
    c->setPos(800, 250);
    c->setScale(1.2);
    c = traiter(vue, c, libelle::sous_verre_bordure, true);
    QVERIFY(c);
    selectionner(vue, c);
    vue.tourner_vers_la_gauche();
    vue.tourner_vers_la_gauche();

    // Takes entries 1 and 9 of types_panneaux, so the table must keep at least ten. Type, colour
    // and shading are stored before fonction_panneau is called.
    ecrire_donnee(cle::choix_type_de_panneau_cartel, traduire(types_panneaux[1].libelle));
    ecrire_donnee(cle::couleur_panneau_cartel, QStringLiteral("255/250/230/255"));
    reglage::ombrage_panneau_ou_texte.ecrire(1);
    ajouter(vue, [&] { vue.fonction_panneau(); })->setPos(1150, 420);
    ecrire_donnee(cle::choix_type_de_panneau_cartel, traduire(types_panneaux[9].libelle));
    ecrire_donnee(cle::couleur_panneau_cartel, QStringLiteral("20/30/90/200"));
    reglage::ombrage_panneau_ou_texte.ecrire(0);
    auto *panneau = ajouter(vue, [&] { vue.fonction_panneau(); });
    panneau->setPos(2000, 80);
    selectionner(vue, panneau);
    vue.relever_item();
    vue.relever_item();

    ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, QStringLiteral("Salle 3 — les paysages"));
    ecrire_donnee(cle::couleur_police_de_caractere, QStringLiteral("120/10/10/255"));
    ecrire_donnee(cle::police_de_caractere_choisie, QStringLiteral("Liberation Serif,Bold,28"));
    // This text is added while the shading setting, shared with the panels, still holds the 0
    // written for the second panel; the next text gets 1, with the same font and colour keys.
    ajouter(vue, [&] { vue.fonction_texte(); })->setPos(1170, 440);
    ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, QStringLiteral("Prêt du musée"));
    reglage::ombrage_panneau_ou_texte.ecrire(1);
    auto *texte = ajouter(vue, [&] { vue.fonction_texte(); });
    texte->setPos(60, 600);
    selectionner(vue, texte);
    vue.tourner_vers_la_droite();

    // Both decorations pass through this one working file, so the first must be on the wall before
    // the second picture overwrites it. The first keeps a 100 pixel border around its hole; the
    // second has no hole.
    const QString travail = chemin_donnees(fichier_travail::image_ajout_perso);
    ecrire_figure_detouree(travail, {300, 500}, QColor(90, 60, 30), QRect(100, 100, 100, 300));
    vue.definir_ressource_decoration(QStringLiteral("plante_001.png"));
    ajouter(vue, [&] { vue.fonction_ajout_image_alpha_map(); })->setPos(2200, 300);
    ecrire_figure_detouree(travail, {500, 200}, QColor(30, 90, 60));
    vue.definir_ressource_decoration(QStringLiteral("banc_002.png"));
    reglage::ombrage_image_alpha_map.ecrire(1);
    auto *deco = ajouter(vue, [&] { vue.fonction_ajout_image_alpha_map(); });
    deco->setPos(1400, 560);
    // Sent below the raw artwork.
    deco->setZValue(0);
    // stackBefore orders only siblings of equal Z value, so the Z value is set first.
    deco->stackBefore(a);
    vue.scene()->clearSelection();
}

// A picture of one colour, as an element's image.
inline QImage image_unie(const QSize &taille, const QColor &couleur)
{
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(couleur);
    return image;
}

// The largest difference of one channel between two captures; 256 for sizes that differ.
inline int ecart_maximal(const QImage &a, const QImage &b)
{
    // One more than the largest possible difference, 255, so no tolerance on the channels can let
    // two sizes pass as equal.
    if (a.size() != b.size())
        return 256;
    // One common format lets the scan lines below be read as QRgb, whatever format each capture
    // came in.
    const QImage pa = a.convertToFormat(QImage::Format_ARGB32);
    const QImage pb = b.convertToFormat(QImage::Format_ARGB32);
    // Keeps the maximum and not a mean, so one wrong pixel is enough to show. (10, 20, 30, 255)
    // against (12, 20, 25, 255) gives 5.
    int ecart = 0;
    for (int y = 0; y < pa.height(); ++y) {
        const auto *la = reinterpret_cast<const QRgb *>(pa.constScanLine(y));
        const auto *lb = reinterpret_cast<const QRgb *>(pb.constScanLine(y));
        for (int x = 0; x < pa.width(); ++x)
            ecart = std::max({ecart, qAbs(qRed(la[x]) - qRed(lb[x])), qAbs(qGreen(la[x]) - qGreen(lb[x])),
                              qAbs(qBlue(la[x]) - qBlue(lb[x])), qAbs(qAlpha(la[x]) - qAlpha(lb[x]))});
    }
    return ecart;
}

} // namespace mur_compose

#include "generateur.h"
#include "outils_image.h"

#include <QFont>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

// Program icons: one flat style, a rounded tile in one of three role colours
// with a white Material Design glyph (Apache-2.0 icon font shipped by Debian).

QString chemin_police_icones();

namespace {

const QColor bleu(0x3C, 0x6E, 0xD8);
const QColor vert(0x2E, 0x9D, 0x5C);
const QColor rouge(0xD4, 0x45, 0x3A);

QString famille_icones()
{
    static QString famille;
    if (famille.isEmpty()) {
        const int id = QFontDatabase::addApplicationFont(chemin_police_icones());
        const QStringList familles = QFontDatabase::applicationFontFamilies(id);
        famille = familles.isEmpty() ? QStringLiteral("Material Icons") : familles.first();
    }
    return famille;
}

QImage tuile(const QColor &couleur)
{
    QImage image = toile(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 52, 52);
    return image;
}

// Draws the glyph centred at (cx, cy) with the given pixel size.
void glyphe(QPainter &p, uint code, double taille, QPointF centre, const QColor &couleur = Qt::white)
{
    QFont police(famille_icones());
    police.setPixelSize(static_cast<int>(taille));
    police.setStyleStrategy(QFont::PreferAntialias);
    QPainterPath chemin;
    const QString texte = QString::fromUcs4(&code, 1);
    chemin.addText(0, 0, police, texte);
    const QRectF boite = chemin.boundingRect();
    p.save();
    p.translate(centre - boite.center());
    p.setPen(Qt::NoPen);
    p.setBrush(couleur);
    p.drawPath(chemin);
    p.restore();
}

QImage icone_simple(uint code, const QColor &couleur, double taille = 168)
{
    QImage image = tuile(couleur);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    glyphe(p, code, taille, QPointF(128, 128));
    return image;
}

// Two or three chevrons side by side, pointing right (or left).
QImage icone_chevrons(int nombre, bool droite)
{
    QImage image = tuile(bleu);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const uint code = droite ? 0xe5cc : 0xe5cb;
    const double pas = nombre == 2 ? 44 : 40;
    const double taille = nombre == 2 ? 170 : 140;
    for (int i = 0; i < nombre; ++i) {
        const double decalage = (i - (nombre - 1) / 2.0) * pas;
        glyphe(p, code, taille, QPointF(128 + decalage, 128));
    }
    return image;
}

// The icons of the arranging and zoom buttons are shown at 16 x 16: drawn
// with strokes thick enough to survive the reduction, filling the tile, so
// that each pair (turn left/right, raise/lower, zoom in/out) differs at a glance.
QPen trait_epais(double largeur)
{
    return QPen(Qt::white, largeur, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

// A three-quarter circle ending in a large arrowhead, turning anticlockwise
// (left) or clockwise (right).
QImage icone_tourner(bool vers_la_droite)
{
    QImage image = tuile(bleu);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (vers_la_droite) {
        // The same drawing, mirrored.
        p.translate(256, 0);
        p.scale(-1, 1);
    }
    const QRectF cercle(58, 62, 140, 140);
    p.setPen(trait_epais(34));
    p.setBrush(Qt::NoBrush);
    // From the top, round the right-hand side and the bottom, up to the left.
    p.drawArc(cercle, 90 * 16, -270 * 16);
    // Head at the top of the circle, pointing left.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(128, 20), QPointF(128, 144), QPointF(48, 82)}));
    return image;
}

// A thick arrow up to a bar (raise) or down to a bar (lower).
QImage icone_pile(bool relever)
{
    QImage image = tuile(bleu);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (!relever) {
        p.translate(0, 256);
        p.scale(1, -1);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(40, 34, 176, 30));
    p.drawPolygon(QPolygonF({QPointF(128, 74), QPointF(218, 164), QPointF(38, 164)}));
    p.drawRect(QRectF(102, 150, 52, 76));
    return image;
}

// A magnifying glass filling the tile, with a plus or a minus inside.
QImage icone_loupe(bool plus)
{
    QImage image = tuile(bleu);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 44, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(172, 172), QPointF(214, 214));
    p.setPen(trait_epais(24));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(110, 110), 72, 72);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(66, 96, 88, 28));
    if (plus)
        p.drawRect(QRectF(96, 66, 28, 88));
    return image;
}

// The arrow of the combo boxes' drop-down, drawn at twice its shown size.
QImage fleche_liste_deroulante()
{
    QImage image = toile(20, 14);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x3A, 0x78));
    p.drawPolygon(QPolygonF({QPointF(1, 2), QPointF(19, 2), QPointF(10, 13)}));
    return image;
}

} // namespace

void generer_icones(Registre &r)
{
    const QString s = QStringLiteral("Icônes");
    struct Simple
    {
        const char *nom;
        uint code;
        QColor couleur;
    };
    const Simple simples[] = {
        {"icone_plus_tolvani_256x256.png", 0xe145, bleu},
        {"icone_moins_tolvani_256x256.png", 0xe15b, bleu},
        {"icone_png_dossier_tolvani_256x256.png", 0xe2c8, bleu},
        {"icone_visualisation_tolvani_256x256.png", 0xe8f4, bleu},
        {"icone_vue_par_defaut_tolvani_256x256.png", 0xea10, bleu},
        {"icone_enregistrer_image_tolvani_256x256.png", 0xe161, bleu},
        {"icone_exportation_tolvani_256x256.png", 0xe6b8, bleu},
        {"icone_changements_de_configuration_256x256.png", 0xf232, vert},
        {"icone_revenir_aux_reglages_par_defaut_tolvani_256x256.png", 0xe8ba, bleu},
        {"icone_conception_et_exportation_tolvani_256x256.png", 0xf10a, bleu},
        {"icone_chargement_des_images_tolvani_256x256.png", 0xe43e, bleu},
        {"icone_choix_police_tolvani_256x256.png", 0xe167, bleu},
        {"icone_choix_couleur_tolvani_256x256.png", 0xe40a, bleu},
        {"icone_configuration_tolvani_256x256.png", 0xe8b8, bleu},
        {"icone_terminal_tolvani_256x256.png", 0xeb8e, bleu},
        {"icone_aide_version_tolvani_256x256.png", 0xe887, bleu},
        {"icone_rubriques_combobox_velk_256x256.png", 0xe8d8, bleu},
        {"icone_png_fermeture.png", 0xe5cd, rouge},
        {"icone_lancer_le_traitement_tolvani_256x256.png", 0xe037, vert},
    };
    for (const Simple &icone : simples)
        r.enregistrer(s, QString::fromLatin1(icone.nom), icone_simple(icone.code, icone.couleur));
    r.enregistrer(s, QStringLiteral("icone_2_fleches_gauche_tolvani_256x256.png"), icone_chevrons(2, false));
    r.enregistrer(s, QStringLiteral("icone_2_fleches_droite_tolvani_256x256.png"), icone_chevrons(2, true));
    r.enregistrer(s, QStringLiteral("icone_3_fleches_gauche_tolvani_256x256.png"), icone_chevrons(3, false));
    r.enregistrer(s, QStringLiteral("icone_3_fleches_droite_tolvani_256x256.png"), icone_chevrons(3, true));
    r.enregistrer(s, QStringLiteral("icone_loupe_plus_tolvani_256x256.png"), icone_loupe(true));
    r.enregistrer(s, QStringLiteral("icone_loupe_moins_tolvani_256x256.png"), icone_loupe(false));
    r.enregistrer(s, QStringLiteral("icone_tourner_a_gauche_256x256_tolvani.png"), icone_tourner(false));
    r.enregistrer(s, QStringLiteral("icone_tourner_a_droite_256x256_tolvani.png"), icone_tourner(true));
    r.enregistrer(s, QStringLiteral("icone_annuler_256x256_tolvani.png"), icone_simple(0xe166, bleu, 190));
    r.enregistrer(s, QStringLiteral("icone_retablir_256x256_tolvani.png"), icone_simple(0xe15a, bleu, 190));
    r.enregistrer(s, QStringLiteral("icone_relever_256x256_tolvani.png"), icone_pile(true));
    r.enregistrer(s, QStringLiteral("icone_abaisser_256x256_tolvani.png"), icone_pile(false));
    r.enregistrer(s, QStringLiteral("fleche_liste_deroulante_tolvani.png"), fleche_liste_deroulante());
    r.enregistrer(s, QStringLiteral("icone_lancer_le_traitement_velk_256x256.png"),
                  icone_simple(0xe037, vert), true);
}

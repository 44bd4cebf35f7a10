#pragma once

#include "accrochage_oeuvre.h"
#include "exposition.h"
#include "resultat.h"

#include <QByteArray>
#include <QDate>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>
#include <vector>

class JetonAnnulation;

// The hanging plan the installer hangs the show from: for each wall holding
// artworks, its elevation at a stated scale with the dimensions to measure
// on site, then the table of its works; and the same table as CSV.
// Everything here works from a copy of the walls, on any thread.

enum class FormatPlan {
    a4,
    a3,
};

// One artwork as the plan gives it, in centimetres from the wall's left end
// and from the floor line (y upwards).
struct OeuvrePlan
{
    // 1, 2, ... in hanging order: left to right by left edge.
    int numero = 0;
    // The original's file name without its extension.
    QString titre;
    // Its box on the wall, frame included.
    double gauche = 0;
    double droite = 0;
    double bas = 0;
    double haut = 0;
    // Its own size, frame included.
    QSizeF taille;
    // As the work's size allows it (see accrochage_corrige).
    AccrochageOeuvre accrochage;
    // Left to right.
    QVector<QPointF> crochets;
};

struct MurPlan
{
    // 1 for the exhibition's first wall...
    int numero = 0;
    QString identifiant;
    // The wall's width, and its height from the floor line to the picture's top.
    double largeur_cm = 0;
    double hauteur_cm = 0;
    QVector<OeuvrePlan> oeuvres;
    // Panels, drawn as light outlines: no work, no dimension.
    QVector<QRectF> panneaux;
};

// The walls that hold artworks, their works in hanging order.
QVector<MurPlan> murs_du_plan(const std::vector<MurExposition> &murs);

// The scales an elevation is drawn at, largest first: 1:100 only when the
// wall fits none of the others.
inline constexpr int echelles_plan[] = {20, 25, 50, 100};

// A dimension line, in millimetres on the page (origin at the top left
// corner, y downwards), and where its text goes.
struct CotePlan
{
    enum class Genre {
        // From the wall's left end to a work's left edge.
        depuis_bord_gauche,
        // Between two neighbouring works.
        ecart,
        // From the floor to a work's top.
        hauteur_haut,
        // From the floor to a hook point.
        hauteur_crochet,
    };
    Genre genre = Genre::depuis_bord_gauche;
    // The work it measures (its number; for a gap, the work on its right).
    int oeuvre = 0;
    QLineF ligne;
    double valeur_cm = 0;
    QString texte;
    // The text's box; read upwards along a vertical line.
    QRectF cadre_texte;
    bool texte_vertical = false;
    // Horizontal lines: their row below the floor line (0 nearest).
    int rang = 0;
};

// A wall's elevation page laid out, in millimetres on the page.
struct PageElevation
{
    int echelle = 20;
    // Drawn at 1:100 though it does not fit even at 1:50.
    bool reduite = false;
    // Whether the whole drawing stays within the printable area.
    bool tient = true;
    QSizeF page;
    // The wall from its left end to its right end, from the picture's top to the floor line.
    QRectF mur;
    double y_sol = 0;
    double y_yeux = 0;
    double hauteur_yeux_cm = 0;
    QVector<QRectF> oeuvres;
    QVector<int> numeros;
    QVector<QRectF> panneaux;
    QVector<QPointF> croix;
    QVector<CotePlan> cotes;
    // Where each label stands (the numbers, the floor and eye line labels).
    QVector<QPair<QRectF, QString>> etiquettes;

    // A point of the wall in centimetres, on the page.
    QPointF sur_la_page(const QPointF &cm) const;
};

// The page's size in millimetres, landscape.
QSizeF taille_page_plan(FormatPlan format);
// The elevation of a wall on such a page, the eye line at hauteur_yeux_cm.
PageElevation mise_en_page_mur(const MurPlan &mur, FormatPlan format, double hauteur_yeux_cm);

struct OptionsPlan
{
    FormatPlan format = FormatPlan::a4;
    // The exhibition's file name without extension; empty for an untitled one.
    QString nom_exposition;
    QDate date;
    double hauteur_yeux_cm = 145;
};

// How many pages the table of this many works takes.
int pages_tableau(int nombre_oeuvres, FormatPlan format);

// The PDF; nothing when jeton asks to stop (raison then says so) or the
// writer fails.
std::optional<QByteArray> pdf_plan(const QVector<MurPlan> &murs, const OptionsPlan &options,
                                   const JetonAnnulation *jeton, QString *raison);
// The table as CSV: UTF-8 with a byte order mark, ";" between fields, a
// header row, numbers with one decimal and a comma.
QByteArray csv_plan(const QVector<MurPlan> &murs);
// One CSV field, quoted where needed; a text a spreadsheet would take for a
// formula (starting with =, +, -, @) gets a leading apostrophe.
QString champ_csv(const QString &texte, bool est_texte = true);

// Writes the PDF at chemin_pdf and the CSV beside it (same base name,
// ".csv"), each under a temporary name first, then renamed; neither file is
// touched when anything fails or jeton asks to stop.
Resultat ecrire_plan_accrochage(const std::vector<MurExposition> &murs, const QString &chemin_pdf,
                                const OptionsPlan &options, const JetonAnnulation *jeton = nullptr);
// The CSV's path for a PDF's.
QString chemin_csv_plan(const QString &chemin_pdf);

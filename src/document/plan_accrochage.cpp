/*
 * Turns the walls of an exhibition into a hanging plan: a PDF with a scaled elevation and a table
 * of works for each wall that has some, and a CSV of the same figures. The walls are first reduced
 * to boxes, hooks and numbers in centimetres, which both outputs share, so a work has the same
 * number in each. The elevation is then laid out in millimetres of paper without painting
 * anything, which lets a smaller scale be tried when the first does not fit. Only the retained
 * layout is painted, through a small class that converts millimetres to device units. The two
 * files are written last and put in place together at the end.
 */
#include "plan_accrochage.h"

#include "disposition.h"
#include "geometrie_mur.h"
#include "pose_element.h"
#include "raison_systeme.h"
#include "traduction.h"
#include "travaux_en_cours.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace {

// Device units of the PDF: fine enough that rounding never shows.
constexpr int resolution_pdf = 600;
// 600 / 25.4 is about 23.6 device units to a millimetre.
constexpr double px_par_mm = resolution_pdf / 25.4;

// The page, in millimetres.
constexpr double marge = 12;
// Holds the two lines of dessiner_titre, 7 mm for the title and 5 mm for the note, with 1 mm to
// spare.
constexpr double hauteur_titre = 13;
constexpr double hauteur_pied = 9;
// Left of the elevation: the floor and eye line labels.
constexpr double colonne_etiquettes = 24;
// Rows of horizontal dimensions below the floor line.
constexpr double premier_rang = 5.5;
constexpr double pas_rang = 5.5;
// Table rows.
constexpr double hauteur_entete = 13;
constexpr double hauteur_ligne = 6.5;

// Text sizes in points: legible printed at 100 %.
constexpr double points_cotes = 7;
constexpr double points_numeros = 8;
constexpr double points_titre = 11;
constexpr double points_note = 7.5;
constexpr double points_tableau = 8;

// Measuring and drawing both take their fonts from here: a text box computed in the layout fits
// only if the same font is used to paint it. The style hint guides the substitution when the
// family is not installed.
QFont police(double points, bool gras = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(points);
    f.setBold(gras);
    return f;
}

// Text sizes in millimetres, as the PDF writer lays them out.
class Metriques final
{
public:
    // Nothing is painted on this writer: it serves as the device the font metrics are computed
    // for, at the resolution of the real PDF.
    Metriques() : ecrivain(&tampon) { ecrivain.setResolution(resolution_pdf); }
    double largeur(const QString &texte, const QFont &f) const
    {
        return QFontMetricsF(f, &ecrivain).horizontalAdvance(texte) / px_par_mm;
    }
    double hauteur(const QFont &f) const { return QFontMetricsF(f, &ecrivain).height() / px_par_mm; }

private:
    // Declared before the writer, which holds its address: it must be built first and destroyed
    // last.
    QBuffer tampon;
    QPdfWriter ecrivain;
};

QString titre_de(const QString &chemin_original)
{
    // Only the last extension goes: "vue.du.port.jpg" gives "vue.du.port".
    const QString titre = QFileInfo(chemin_original).completeBaseName();
    return titre.isEmpty() ? traduire("(sans titre)") : titre;
}

bool chevauche(const QRectF &a, const QRectF &b)
{
    // Strict comparisons: boxes that merely share an edge do not meet. Both must be normalised,
    // with left below right and top below bottom.
    return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() && b.top() < a.bottom();
}

bool chevauche_un(const QRectF &r, const QVector<QRectF> &obstacles, const QRectF &sauf = QRectF())
{
    // The box to leave out is recognised by its value, not its position, so an identical one
    // elsewhere in the list is left out too.
    for (const QRectF &o : obstacles)
        if (o != sauf && chevauche(r, o))
            return true;
    return false;
}

// A line as the box it takes, for the texts to keep clear of it.
QRectF trait(const QLineF &l, double demi = 0.25)
{
    // Normalised because the vertical dimensions run from the floor upwards, that is towards
    // smaller y. The margin gives a thickness to a line that would otherwise have none.
    return QRectF(l.p1(), l.p2()).normalized().adjusted(-demi, -demi, demi, demi);
}

// The elevation at one scale.
PageElevation disposer(const MurPlan &mur, FormatPlan format, double hauteur_yeux_cm, int echelle)
{
    const Metriques metriques;
    const QFont f_cotes = police(points_cotes);
    const QFont f_numeros = police(points_numeros, true);
    const double h_texte = metriques.hauteur(f_cotes);

    PageElevation p;
    p.echelle = echelle;
    p.page = taille_page_plan(format);
    p.hauteur_yeux_cm = hauteur_yeux_cm;
    // On A4 landscape the drawing starts at 36 mm from the left and 25 mm from the top, and has
    // 247 × 164 mm.
    const QRectF zone(marge + colonne_etiquettes, marge + hauteur_titre,
                      p.page.width() - 2 * marge - colonne_etiquettes - 2,
                      p.page.height() - 2 * marge - hauteur_titre - hauteur_pied);
    // Millimetres of paper for one centimetre of wall: 0.2 at 1:50, so a wall of 400 cm takes 80
    // mm.
    const double k = 10.0 / echelle;

    // What is drawn: the wall, and works hanging past its ends or its top.
    double x_min = 0;
    double x_max = mur.largeur_cm;
    // The eye line counts too, so that it stays on the page above a wall lower than it.
    double y_max = std::max(mur.hauteur_cm, hauteur_yeux_cm);
    for (const OeuvrePlan &o : mur.oeuvres) {
        x_min = std::min(x_min, o.gauche);
        x_max = std::max(x_max, o.droite);
        y_max = std::max(y_max, o.haut);
    }
    for (const QRectF &r : mur.panneaux) {
        x_min = std::min(x_min, r.left());
        x_max = std::max(x_max, r.right());
        // Panels are kept in wall coordinates, y going up: bottom(), the larger y, is their upper
        // edge.
        y_max = std::max(y_max, r.bottom());
    }
    // A work that starts before the wall pushes the wall to the right: with x_min at -20 cm and a
    // scale of 1:50, the wall starts 4 mm further in.
    const double x0 = zone.left() - x_min * k;
    p.y_sol = zone.top() + 1 + y_max * k;
    // From here on sur_la_page can be used: it reads the scale, the left of this rectangle and
    // y_sol, which must all be set before the first call.
    p.mur = QRectF(x0, p.y_sol - mur.hauteur_cm * k, mur.largeur_cm * k, mur.hauteur_cm * k);
    p.y_yeux = p.y_sol - hauteur_yeux_cm * k;

    QVector<QRectF> obstacles;
    // Upper and lower edges swap, since y goes down on the page. Panels are not added to the
    // obstacles: dimension texts may lie over them.
    for (const QRectF &r : mur.panneaux)
        p.panneaux << QRectF(p.sur_la_page({r.left(), r.bottom()}), p.sur_la_page({r.right(), r.top()}));
    for (const OeuvrePlan &o : mur.oeuvres) {
        const QRectF r(p.sur_la_page({o.gauche, o.haut}), p.sur_la_page({o.droite, o.bas}));
        p.oeuvres << r;
        p.numeros << o.numero;
        obstacles << r;
        const QString numero = QString::number(o.numero);
        // Above the work: inside, its hooks and their lines would cross it.
        const double largeur_numero = metriques.largeur(numero, f_numeros) + 0.4;
        const double hauteur_numero = metriques.hauteur(f_numeros);
        const QRectF cadre(r.center().x() - largeur_numero / 2, r.top() - 0.4 - hauteur_numero,
                           largeur_numero, hauteur_numero);
        // Number labels must come before any other label, one for each work: dessiner_elevation
        // tells them apart by their position in the list.
        p.etiquettes << qMakePair(cadre, numero);
        obstacles << cadre;
        for (const QPointF &c : o.crochets) {
            p.croix << p.sur_la_page(c);
            // The square that the two strokes of the cross fill, 1 mm to each side of the hook.
            obstacles << QRectF(p.croix.last() - QPointF(1, 1), QSizeF(2, 2));
        }
    }
    // Right-aligned against the drawing, 1.5 mm away from it, and centred on the height it names.
    const auto etiquette_gauche = [&](double y, const QString &texte) {
        const double l = metriques.largeur(texte, f_cotes);
        p.etiquettes << qMakePair(QRectF(zone.left() - 1.5 - l, y - h_texte / 2, l, h_texte), texte);
    };
    etiquette_gauche(p.y_sol, traduire("Sol 0,0"));
    etiquette_gauche(p.y_yeux, traduire("Yeux %1").arg(texte_cm(hauteur_yeux_cm)));

    // Vertical dimensions: every line first, so that no text lands on one;
    // each text beside its line, in the free space above the floor, lifted
    // by a text's length where it would meet another.
    QVector<CotePlan> verticales;
    for (const OeuvrePlan &o : mur.oeuvres) {
        CotePlan haut;
        haut.genre = CotePlan::Genre::hauteur_haut;
        haut.oeuvre = o.numero;
        haut.valeur_cm = o.haut;
        const double x = p.sur_la_page({o.gauche, 0}).x() - 1.2;
        // Always from the floor to the point measured: the text placement below takes y2 as the
        // upper end.
        haut.ligne = QLineF(x, p.y_sol, x, p.sur_la_page({0, o.haut}).y());
        verticales << haut;
        for (const QPointF &c : o.crochets) {
            CotePlan crochet;
            crochet.genre = CotePlan::Genre::hauteur_crochet;
            crochet.oeuvre = o.numero;
            crochet.valeur_cm = c.y();
            const QPointF sur_page = p.sur_la_page(c);
            crochet.ligne = QLineF(sur_page.x(), p.y_sol, sur_page.x(), sur_page.y());
            verticales << crochet;
        }
    }
    for (const CotePlan &c : verticales)
        obstacles << trait(c.ligne);
    QVector<QRectF> textes_hauts;
    for (const auto &e : qAsConst(p.etiquettes))
        textes_hauts << e.first;
    // Texts are placed one by one, each becoming an obstacle for those after it, so the order of
    // the list decides who gets the best place.
    for (CotePlan &c : verticales) {
        c.texte = texte_cm(c.valeur_cm);
        c.texte_vertical = true;
        const double longueur = metriques.largeur(c.texte, f_cotes);
        const double x = c.ligne.x1();
        const double fin = c.ligne.y2();
        const bool droite_d_abord = c.genre == CotePlan::Genre::hauteur_crochet;
        const QRectF propre = trait(c.ligne);
        // Clear of everything beside its line first; on a crowded wall, clear
        // of works and texts, letting a line cross it; at worst clear of texts.
        std::optional<QRectF> choisi;
        // Each pass relaxes the rule of the one before and starts again from the floor; the first
        // place accepted ends both loops.
        for (int passe = 0; passe < 3 && !choisi; ++passe)
            for (int rang = 0; rang < 12 && !choisi; ++rang) {
                // For a text 8 mm long the lower ends tried are 1.2, 10.4 and 19.6 mm above the
                // floor, and so on.
                const double bas = p.y_sol - 1.2 - rang * (longueur + 1.2);
                // Smaller y is higher: the first two passes do not lift a text past the end of its
                // line, where it would seem to belong to nothing. The lowest place is tried even
                // when the line is shorter than the text.
                if (passe < 2 && bas - longueur < fin + 0.3 && rang > 0)
                    break;
                // Hook heights prefer the right of their line, heights of tops the left, which is
                // the side away from the work.
                for (const bool a_droite : {droite_d_abord, !droite_d_abord}) {
                    const QRectF r(a_droite ? x + 0.5 : x - 0.5 - h_texte, bas - longueur, h_texte, longueur);
                    const bool libre = passe == 0 ? !chevauche_un(r, obstacles, propre)
                                       : passe == 1
                                           ? !chevauche_un(r, textes_hauts) && !chevauche_un(r, p.oeuvres)
                                           : !chevauche_un(r, textes_hauts);
                    if (libre && r.top() > p.mur.top()) {
                        choisi = r;
                        break;
                    }
                }
            }
        // Nothing was free: the lowest place on the preferred side is taken, even over something
        // else, so that no dimension goes without its text.
        c.cadre_texte = choisi.value_or(QRectF(droite_d_abord ? x + 0.5 : x - 0.5 - h_texte,
                                               p.y_sol - 1.2 - longueur, h_texte, longueur));
        textes_hauts << c.cadre_texte;
        obstacles << c.cadre_texte;
    }

    // Below the floor, first the gaps between neighbours, each on the first
    // row where neither its line, its text nor its extension lines meet
    // another's; then one running line from the wall's left end with each
    // work's distance written up its tick, lowered where it would meet its
    // neighbour's.
    QVector<CotePlan> horizontales;
    // Relies on the works being sorted by their left edge, as murs_du_plan leaves them: each is
    // compared only with the one before.
    for (int i = 1; i < mur.oeuvres.size(); ++i) {
        const OeuvrePlan &a = mur.oeuvres[i - 1];
        const OeuvrePlan &b = mur.oeuvres[i];
        // Works that touch or overlap have no gap to write; the difference is then near zero or
        // negative.
        if (b.gauche - a.droite < 0.05)
            continue;
        CotePlan c;
        c.genre = CotePlan::Genre::ecart;
        c.oeuvre = b.numero;
        c.valeur_cm = b.gauche - a.droite;
        // Only the x values count for now; y is filled in once the row is known.
        c.ligne = QLineF(p.sur_la_page({a.droite, 0}).x(), 0, p.sur_la_page({b.gauche, 0}).x(), 0);
        horizontales << c;
    }
    QVector<QRectF> textes_bas;
    QVector<QRectF> rappels;
    QVector<QVector<QRectF>> rangs;
    double y_dernier = p.y_sol;
    for (CotePlan &c : horizontales) {
        c.texte = texte_cm(c.valeur_cm);
        const double longueur = metriques.largeur(c.texte, f_cotes);
        const double x1 = c.ligne.x1();
        // A text of 9 mm is centred on a line of 20 mm, but on a line of 8 mm it starts 1 mm past
        // the right end.
        const double x2 = c.ligne.x2();
        // A text longer than its line goes past its right end.
        const double gauche_texte = longueur + 1.5 < x2 - x1 ? (x1 + x2 - longueur) / 2 : x2 + 1;
        // The loop has no bound of its own but always ends: from the third row on only the row
        // itself is tested, and a row just added is empty.
        for (int rang = 0;; ++rang) {
            const double y = p.y_sol + premier_rang + rang * pas_rang;
            const QRectF texte(gauche_texte, y - 0.4 - h_texte, longueur, h_texte);
            // What the dimension takes on its row: line and text together, with 1 mm more at each
            // end so that neighbours do not touch.
            const QRectF place(std::min(x1, texte.left()) - 1, y - 0.4 - h_texte,
                               std::max(x2, texte.right()) - std::min(x1, texte.left()) + 2, h_texte + 1);
            const QVector<QRectF> mes_rappels{trait(QLineF(x1, p.y_sol + 0.5, x1, y + 1)),
                                              trait(QLineF(x2, p.y_sol + 0.5, x2, y + 1))};
            // Must come before the test below, which reads this row.
            if (rang >= rangs.size())
                rangs.resize(rang + 1);
            // Past two rows, only the row itself must be free: a text
            // across an upper extension line cannot be escaped downwards.
            bool libre = !chevauche_un(place, rangs[rang]);
            if (rang < 2) {
                // Both directions are tested: this text against the extension lines already drawn,
                // then its own extension lines against the texts already placed above.
                libre = libre && !chevauche_un(texte, rappels);
                for (const QRectF &r : mes_rappels)
                    libre = libre && !chevauche_un(r, textes_bas);
            }
            if (!libre)
                continue;
            c.rang = rang;
            c.ligne = QLineF(x1, y, x2, y);
            c.cadre_texte = texte;
            rangs[rang] << place;
            textes_bas << texte;
            rappels << mes_rappels;
            // Starts at the floor, so that on a wall without any gap to write the running line
            // takes the first row instead of leaving it empty.
            y_dernier = std::max(y_dernier, y);
            break;
        }
    }
    const double y_cumul = y_dernier + premier_rang;
    double longueur_max = 0;
    QVector<CotePlan> cumulees;
    for (const OeuvrePlan &o : mur.oeuvres) {
        // A work at the wall's left end, or hanging past it, has no distance to show.
        if (o.gauche < 0.05)
            continue;
        CotePlan c;
        c.genre = CotePlan::Genre::depuis_bord_gauche;
        c.oeuvre = o.numero;
        c.valeur_cm = o.gauche;
        c.texte = texte_cm(c.valeur_cm);
        c.texte_vertical = true;
        c.rang = int(rangs.size());
        c.ligne = QLineF(x0, y_cumul, p.sur_la_page({o.gauche, 0}).x(), y_cumul);
        // The longest text sets the step between levels for all, so it must be known before any is
        // placed: hence two loops.
        longueur_max = std::max(longueur_max, metriques.largeur(c.texte, f_cotes));
        cumulees << c;
    }
    QVector<QRectF> textes_cumules;
    QVector<QRectF> rappels_cumules;
    for (CotePlan &c : cumulees) {
        const double longueur = metriques.largeur(c.texte, f_cotes);
        const double x = c.ligne.x2();
        // Ends at the ninth level at the latest, where the text is accepted whatever it meets.
        for (int niveau = 0;; ++niveau) {
            // With a longest text of 9 mm, the levels start 0.8, 10.8 and 20.8 mm below the
            // running line.
            const double haut = y_cumul + 0.8 + niveau * (longueur_max + 1);
            // Written up the tick, on its left; past the first level, its extension line leads to it.
            const QRectF texte(x - 0.4 - h_texte, haut, h_texte, longueur);
            // Reaches down to the end of the text, so a lowered text also blocks the way of its
            // neighbours' texts by its line.
            const QRectF rappel = trait(QLineF(x, p.y_sol + 0.5, x, haut + longueur));
            if (niveau < 8 && (chevauche_un(texte, textes_cumules) || chevauche_un(texte, rappels_cumules) ||
                               chevauche_un(rappel, textes_cumules)))
                continue;
            c.cadre_texte = texte;
            textes_cumules << texte;
            rappels_cumules << rappel;
            break;
        }
    }
    horizontales += cumulees;
    p.cotes = verticales + horizontales;

    // Fits: the drawing, its labels and its lowest row within the printable area.
    QRectF tout = p.mur;
    for (const QRectF &r : qAsConst(p.oeuvres))
        tout |= r;
    for (const QRectF &r : qAsConst(p.panneaux))
        tout |= r;
    for (const CotePlan &c : qAsConst(p.cotes))
        tout |= c.cadre_texte | trait(c.ligne);
    // Wider than the drawing zone: it includes the label column on the left, where the dimension
    // of a work near the wall's end may spill.
    const QRectF imprimable(marge, marge + hauteur_titre, p.page.width() - 2 * marge,
                            p.page.height() - 2 * marge - hauteur_titre - hauteur_pied);
    // Only reported: the layout is returned complete either way, and mise_en_page_mur decides
    // whether to try another scale.
    p.tient = imprimable.contains(tout);
    return p;
}

QString date_francaise(const QDate &date)
{
    // The month is written out in French whatever locale the program runs under.
    return QLocale(QLocale::French).toString(date, QStringLiteral("d MMMM yyyy"));
}

// The titles are kept as marked source texts and go through traduire only where they are used,
// since the table is a compile-time constant.
struct Colonne
{
    const char *titre;
    double largeur; // 0: what the others leave
    Qt::Alignment alignement;
};
// The order is shared: cellules fills its cells in this order, and csv_plan finds the size column
// at index 2. The fixed widths add up to 182 mm, which leaves 91 mm of an A4 page to the title.
constexpr Colonne colonnes[] = {
    {N_("N°"), 10, Qt::AlignCenter},
    {N_("Titre"), 0, Qt::AlignLeft | Qt::AlignVCenter},
    {N_("Taille avec cadre L × H (cm)"), 31, Qt::AlignCenter},
    {N_("Crochet 1 : depuis le bord gauche (cm)"), 30, Qt::AlignRight | Qt::AlignVCenter},
    {N_("Crochet 1 : hauteur du sol (cm)"), 27, Qt::AlignRight | Qt::AlignVCenter},
    {N_("Crochet 2 : depuis le bord gauche (cm)"), 30, Qt::AlignRight | Qt::AlignVCenter},
    {N_("Crochet 2 : hauteur du sol (cm)"), 27, Qt::AlignRight | Qt::AlignVCenter},
    {N_("Accrochage"), 27, Qt::AlignCenter},
};
constexpr int nombre_colonnes = int(sizeof colonnes / sizeof colonnes[0]);

// A work's row of the table, cell by cell.
QStringList cellules(const OeuvrePlan &o)
{
    QStringList c{QString::number(o.numero), o.titre,
                  traduire("%1 × %2").arg(texte_cm(o.taille.width()), texte_cm(o.taille.height()))};
    // Always four cells, empty for a hook the work does not have: dessiner_tableau reads one cell
    // for each column and would run past the end of a shorter row.
    for (int i = 0; i < 2; ++i) {
        if (i < o.crochets.size())
            c << texte_cm(o.crochets[i].x()) << texte_cm(o.crochets[i].y());
        else
            c << QString() << QString();
    }
    c << libelle_type_accrochage(o.accrochage.type);
    return c;
}

int lignes_par_page(FormatPlan format)
{
    const double hauteur = taille_page_plan(format).height() - 2 * marge - hauteur_titre - hauteur_pied;
    // On A4 landscape 164 mm are left, 151 under the header, so 23 rows; on A3, 36. At least one
    // row, because pdf_plan advances by this number and pages_tableau divides by it.
    return std::max(1, int((hauteur - hauteur_entete) / hauteur_ligne));
}

// Draws in millimetres on a device of resolution_pdf.
class Dessin final
{
public:
    explicit Dessin(QPainter &peintre) : peintre(peintre) {}

    static QPointF px(const QPointF &mm) { return mm * px_par_mm; }
    static QRectF px(const QRectF &mm) { return {px(mm.topLeft()), px(mm.bottomRight())}; }

    void stylo(double largeur_mm, const QColor &couleur = Qt::black, Qt::PenStyle style = Qt::SolidLine)
    {
        // Flat caps end a line exactly at its coordinates, without half a pen's width more. The
        // brush is cleared so that rectangles stay outlines.
        QPen pen(couleur, largeur_mm * px_par_mm, style, Qt::FlatCap, Qt::MiterJoin);
        peintre.setPen(pen);
        peintre.setBrush(Qt::NoBrush);
    }
    void ligne(const QLineF &l) { peintre.drawLine(QLineF(px(l.p1()), px(l.p2()))); }
    void rectangle(const QRectF &r) { peintre.drawRect(px(r)); }
    // raccourcir: a text too long for its box ends with an ellipsis.
    void texte(const QRectF &r, const QString &t, const QFont &f, int a = Qt::AlignCenter,
               bool raccourcir = false)
    {
        // The font goes in first, as the shortening measures with the painter's current font. The
        // pen is replaced as well: after a text, stylo must be called again before drawing lines.
        peintre.setFont(f);
        peintre.setPen(Qt::black);
        const QString montre =
            raccourcir ? peintre.fontMetrics().elidedText(t, Qt::ElideRight, int(px(r).width())) : t;
        peintre.drawText(px(r), a, montre);
    }
    // Read upwards, the box given as on the page.
    void texte_vertical(const QRectF &r, const QString &t, const QFont &f)
    {
        // The shift and the rotation would otherwise apply to everything drawn afterwards.
        peintre.save();
        peintre.setFont(f);
        peintre.setPen(Qt::black);
        peintre.translate(px(r.center()));
        peintre.rotate(-90);
        // Width and height swap: after the quarter turn x runs up the page, so a box 4 mm wide and
        // 9 mm high is written in as 9 by 4.
        const QSizeF taille(r.height() * px_par_mm, r.width() * px_par_mm);
        peintre.drawText(QRectF(QPointF(-taille.width() / 2, -taille.height() / 2), taille),
                         int(Qt::AlignCenter), t);
        peintre.restore();
    }
    // The dimension's line and its two slashes.
    void cote(const QLineF &l)
    {
        ligne(l);
        for (const QPointF &bout : {l.p1(), l.p2()})
            ligne(QLineF(bout + QPointF(-0.7, 0.7), bout + QPointF(0.7, -0.7)));
    }

private:
    QPainter &peintre;
};

// The wall is only pointed to: the list given to pdf_plan must stay in place until the last page
// is drawn.
struct PagePlan
{
    const MurPlan *mur = nullptr;
    // -1: the elevation; else the table's page from this row.
    int premiere_ligne = -1;
};

void dessiner_pied(Dessin &d, const QSizeF &page, const OptionsPlan &options, const MurPlan &mur, int numero,
                   int total)
{
    const QFont f = police(points_note);
    const double y = page.height() - marge - hauteur_pied + 2;
    d.stylo(0.15, QColor(120, 120, 120));
    d.ligne(QLineF(marge, y, page.width() - marge, y));
    const QString nom =
        options.nom_exposition.isEmpty() ? traduire("Exposition sans titre") : options.nom_exposition;
    const QRectF cadre(marge, y + 1, page.width() - 2 * marge, hauteur_pied - 3);
    // The four values go in with a single arg call, so a "%2" inside the exhibition's name stays
    // as it is instead of being filled by the next value.
    d.texte(cadre,
            traduire("%1 — Mur %2 (%3) — %4")
                .arg(nom, QString::number(mur.numero), mur.identifiant, date_francaise(options.date)),
            f, Qt::AlignLeft | Qt::AlignVCenter);
    d.texte(cadre, traduire("Page %1 / %2").arg(numero).arg(total), f, Qt::AlignRight | Qt::AlignVCenter);
}

void dessiner_titre(Dessin &d, const QSizeF &page, const QString &titre, const QString &note)
{
    d.texte(QRectF(marge, marge, page.width() - 2 * marge, 7), titre, police(points_titre, true),
            Qt::AlignLeft | Qt::AlignVCenter);
    d.texte(QRectF(marge, marge + 7, page.width() - 2 * marge, 5), note, police(points_note),
            Qt::AlignLeft | Qt::AlignVCenter);
}

void dessiner_elevation(Dessin &d, const PageElevation &p, const MurPlan &mur)
{
    QString note = traduire("Cotes en centimètres. Hauteurs depuis le sol : du haut de chaque oeuvre (à sa "
                            "gauche) et de ses points d'accrochage (croix). Tirets : ligne des yeux.");
    if (p.reduite)
        note +=
            QLatin1Char(' ') + traduire("Le mur ne tient pas sur la page à 1:50 : il est dessiné à 1:100.");
    dessiner_titre(d, p.page,
                   traduire("Plan d'accrochage — Mur %1 (%2) — élévation à l'échelle 1:%3")
                       .arg(QString::number(mur.numero), mur.identifiant, QString::number(p.echelle)),
                   note);
    // The wall, then what hangs on it, then the dimensions.
    d.stylo(0.2, QColor(150, 150, 150));
    d.rectangle(p.mur);
    d.stylo(0.18, QColor(170, 170, 170), Qt::DashLine);
    for (const QRectF &r : p.panneaux)
        d.rectangle(r);
    d.stylo(0.4);
    d.ligne(QLineF(std::min(p.mur.left(), p.mur.left()), p.y_sol, p.mur.right(), p.y_sol));
    d.stylo(0.18, Qt::black, Qt::DashLine);
    d.ligne(QLineF(p.mur.left(), p.y_yeux, p.mur.right(), p.y_yeux));
    d.stylo(0.3);
    for (const QRectF &r : p.oeuvres)
        d.rectangle(r);
    d.stylo(0.25);
    for (const QPointF &c : p.croix) {
        d.ligne(QLineF(c + QPointF(-1, -1), c + QPointF(1, 1)));
        d.ligne(QLineF(c + QPointF(-1, 1), c + QPointF(1, -1)));
    }
    const QFont f_cotes = police(points_cotes);
    for (const CotePlan &c : p.cotes) {
        d.stylo(0.15);
        d.cote(c.ligne);
        // Extension lines from the floor down to the dimension (and, on
        // the running line, to its text).
        d.stylo(0.1, QColor(90, 90, 90));
        // Heights need no extension lines: their own line already starts at the floor.
        if (c.genre == CotePlan::Genre::ecart)
            for (const double x : {c.ligne.x1(), c.ligne.x2()})
                d.ligne(QLineF(x, p.y_sol + 0.5, x, c.ligne.y1() + 1));
        else if (c.genre == CotePlan::Genre::depuis_bord_gauche) {
            d.ligne(QLineF(c.ligne.x1(), p.y_sol + 0.5, c.ligne.x1(), c.ligne.y1() + 1));
            // Down to the end of the text when it has been lowered, else just past the running
            // line.
            d.ligne(QLineF(c.ligne.x2(), p.y_sol + 0.5, c.ligne.x2(),
                           std::max(c.ligne.y1() + 1, c.cadre_texte.bottom())));
        }
        if (c.texte_vertical)
            d.texte_vertical(c.cadre_texte, c.texte, f_cotes);
        else
            d.texte(c.cadre_texte, c.texte, f_cotes);
    }
    const QFont f_numeros = police(points_numeros, true);
    // The first labels, as many as there are works, are the numbers, bold and centred; those after
    // them are the floor and eye line, aligned right towards the drawing.
    for (int i = 0; i < p.etiquettes.size(); ++i) {
        const bool numero = i < p.numeros.size();
        d.texte(p.etiquettes[i].first, p.etiquettes[i].second, numero ? f_numeros : f_cotes,
                numero ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
}

void dessiner_tableau(Dessin &d, const QSizeF &page, const MurPlan &mur, int premiere, int lignes)
{
    dessiner_titre(
        d, page,
        traduire("Plan d'accrochage — Mur %1 (%2) — les oeuvres dans l'ordre d'accrochage")
            .arg(QString::number(mur.numero), mur.identifiant),
        traduire("Distances depuis l'extrémité gauche du mur, hauteurs depuis le sol, en centimètres."));
    const double largeur_totale = page.width() - 2 * marge;
    double fixes = 0;
    for (const Colonne &c : colonnes)
        fixes += c.largeur;
    // One more edge than columns, the last being the right end of the table: on A4, 12, 22, 113,
    // 144 and so on to 285. The braces matter: they make a list holding marge, not a list of that
    // size.
    QVector<double> x{marge};
    for (const Colonne &c : colonnes)
        x << x.last() + (c.largeur > 0 ? c.largeur : largeur_totale - fixes);
    const double haut = marge + hauteur_titre;
    const QFont f_entete = police(points_tableau, true);
    const QFont f = police(points_tableau);
    d.stylo(0.2);
    for (int i = 0; i < nombre_colonnes; ++i)
        d.texte(QRectF(x[i] + 1, haut, x[i + 1] - x[i] - 2, hauteur_entete), traduire(colonnes[i].titre),
                f_entete, Qt::AlignCenter | Qt::TextWordWrap);
    // The last page of a table may be partly filled; the grid below stops at its last row.
    const int fin = std::min(int(mur.oeuvres.size()), premiere + lignes);
    for (int r = premiere; r < fin; ++r) {
        const double y = haut + hauteur_entete + (r - premiere) * hauteur_ligne;
        const QStringList c = cellules(mur.oeuvres[r]);
        for (int i = 0; i < nombre_colonnes; ++i)
            d.texte(QRectF(x[i] + 1.2, y, x[i + 1] - x[i] - 2.4, hauteur_ligne), c[i], f,
                    int(colonnes[i].alignement), true);
    }
    // The grid: thin lines, the header's bottom heavier.
    const double bas = haut + hauteur_entete + (fin - premiere) * hauteur_ligne;
    // Set again because writing the cells has replaced the pen.
    d.stylo(0.15);
    // One line more than there are rows: the first runs under the header, the last closes the
    // table.
    for (int r = 0; r <= fin - premiere; ++r) {
        const double y = haut + hauteur_entete + r * hauteur_ligne;
        d.ligne(QLineF(marge, y, marge + largeur_totale, y));
    }
    d.ligne(QLineF(marge, haut, marge + largeur_totale, haut));
    for (const double xi : x)
        d.ligne(QLineF(xi, haut, xi, bas));
    d.stylo(0.35);
    d.ligne(QLineF(marge, haut + hauteur_entete, marge + largeur_totale, haut + hauteur_entete));
}

QString ligne_csv(const QStringList &champs)
{
    // The fields are joined as they come: those that may hold a separator or a quote must have
    // gone through champ_csv.
    return champs.join(QLatin1Char(';')) + QStringLiteral("\r\n");
}

} // namespace

QPointF PageElevation::sur_la_page(const QPointF &cm) const
{
    // At 1:50, with the wall's left at 36 mm and the floor at 150 mm, the point 100 cm along and
    // 160 cm up lands at (56, 118).
    const double k = 10.0 / echelle;
    return {mur.left() + cm.x() * k, y_sol - cm.y() * k};
}

QVector<MurPlan> murs_du_plan(const std::vector<MurExposition> &murs)
{
    QVector<MurPlan> resultat;
    for (size_t i = 0; i < murs.size(); ++i) {
        const MurExposition &m = murs[i];
        MurPlan plan;
        // The position in the exhibition, counting walls without works too: a wall keeps its
        // number even when those before it are left out of the plan.
        plan.numero = int(i) + 1;
        plan.identifiant = m.identifiant;
        const GeometrieMur geometrie(m.mesures);
        plan.largeur_cm = geometrie.largeur_cm();
        plan.hauteur_cm = geometrie.hauteur_cm();
        for (const ElementExposition &e : m.elements) {
            if (e.details.genre == GenreElement::panneau) {
                const EmpriseElement b = emprise_en_cm(m.mesures, e.pose, e.details.taille_panneau);
                // Kept with y going up, so top() is the lower edge; disposer turns it over.
                plan.panneaux << QRectF(b.gauche, b.bas, b.largeur(), b.hauteur());
                continue;
            }
            if (e.details.genre != GenreElement::oeuvre || e.image.isNull())
                continue;
            const EmpriseElement b = emprise_en_cm(m.mesures, e.pose, e.image.size());
            OeuvrePlan o;
            o.titre = titre_de(e.chemin_original);
            o.gauche = b.gauche;
            o.droite = b.droite;
            o.bas = b.bas;
            o.haut = b.haut;
            o.taille = taille_en_cm(m.mesures, e.pose, e.image.size());
            // The order matters: the hanging is first adapted to the size of the work, and the
            // hooks are computed from the adapted one, which is also what the table names.
            o.accrochage = accrochage_corrige(e.details.accrochage, o.taille);
            o.crochets = points_accrochage(o.accrochage, o.gauche, o.droite, o.haut);
            plan.oeuvres << o;
        }
        // Panels alone do not make a page.
        if (plan.oeuvres.isEmpty())
            continue;
        // Stable, so that works with the same left edge keep the order of the wall and get the
        // same numbers each time. Numbers are given only afterwards, as they follow this order.
        std::stable_sort(plan.oeuvres.begin(), plan.oeuvres.end(),
                         [](const OeuvrePlan &a, const OeuvrePlan &b) { return a.gauche < b.gauche; });
        for (int n = 0; n < plan.oeuvres.size(); ++n)
            plan.oeuvres[n].numero = n + 1;
        resultat << plan;
    }
    return resultat;
}

QSizeF taille_page_plan(FormatPlan format)
{
    return format == FormatPlan::a3 ? QSizeF(420, 297) : QSizeF(297, 210);
}

PageElevation mise_en_page_mur(const MurPlan &mur, FormatPlan format, double hauteur_yeux_cm)
{
    PageElevation p;
    // Scales are tried in the order of the list and the first that fits is kept. When none does,
    // the last one tried is returned with tient false.
    for (const int echelle : echelles_plan) {
        p = disposer(mur, format, hauteur_yeux_cm, echelle);
        if (p.tient)
            break;
    }
    p.reduite = p.echelle == 100;
    return p;
}

int pages_tableau(int nombre_oeuvres, FormatPlan format)
{
    const int par_page = lignes_par_page(format);
    // Rounded up: with 23 rows to a page, 23 works take one page and 24 take two. No work still
    // counts for one.
    return std::max(1, (nombre_oeuvres + par_page - 1) / par_page);
}

std::optional<QByteArray> pdf_plan(const QVector<MurPlan> &murs, const OptionsPlan &options,
                                   const JetonAnnulation *jeton, QString *raison)
{
    // Tells whether to stop and, if so, leaves the reason for the caller.
    const auto arrete = [&] {
        if (jeton && jeton->annule()) {
            if (raison)
                *raison = traduire("enregistrement interrompu");
            return true;
        }
        return false;
    };
    // The whole list is made before drawing, since every footer shows the total. Each wall gives
    // its elevation, then its table pages.
    QVector<PagePlan> pages;
    const int par_page = lignes_par_page(options.format);
    for (const MurPlan &m : murs) {
        pages << PagePlan{&m, -1};
        for (int l = 0; l < m.oeuvres.size(); l += par_page)
            pages << PagePlan{&m, l};
    }
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QPdfWriter ecrivain(&tampon);
    ecrivain.setResolution(resolution_pdf);
    // No margins here: the drawing functions count from the edge of the sheet and keep their own.
    ecrivain.setPageLayout(
        QPageLayout(QPageSize(options.format == FormatPlan::a3 ? QPageSize::A3 : QPageSize::A4),
                    QPageLayout::Landscape, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    ecrivain.setTitle(traduire("Plan d'accrochage"));
    ecrivain.setCreator(QStringLiteral("TolVani"));
    QPainter peintre;
    if (!peintre.begin(&ecrivain)) {
        if (raison)
            *raison = traduire("le PDF n'a pas pu être commencé");
        return std::nullopt;
    }
    peintre.setRenderHint(QPainter::Antialiasing);
    Dessin dessin(peintre);
    const QSizeF page = taille_page_plan(options.format);
    for (int i = 0; i < pages.size(); ++i) {
        // Checked before each page, so a cancellation waits for one page at most. The painter is
        // ended before the buffer it writes through goes away.
        if (arrete()) {
            peintre.end();
            return std::nullopt;
        }
        // The writer already stands on its first page after begin; asking for one here would leave
        // a blank sheet in front.
        if (i > 0)
            ecrivain.newPage();
        const PagePlan &pp = pages[i];
        if (pp.premiere_ligne < 0)
            dessiner_elevation(dessin, mise_en_page_mur(*pp.mur, options.format, options.hauteur_yeux_cm),
                               *pp.mur);
        else
            dessiner_tableau(dessin, page, *pp.mur, pp.premiere_ligne, par_page);
        dessiner_pied(dessin, page, options, *pp.mur, i + 1, pages.size());
    }
    // Finishes the document in the buffer: octets is complete only after this.
    if (!peintre.end()) {
        if (raison)
            *raison = traduire("le PDF n'a pas pu être terminé");
        return std::nullopt;
    }
    return octets;
}

QString champ_csv(const QString &texte, bool est_texte)
{
    QString t = texte;
    // Spreadsheets take a text starting with one of these characters for a formula; the apostrophe
    // makes "=A1" the text "'=A1". With est_texte false the value is left alone, so that a
    // negative number remains a number.
    if (est_texte && !t.isEmpty() && QStringLiteral("=+-@\t\r").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    // Quotes the field when it holds a separator, a quote or a line break, or has spaces at its
    // ends, and doubles the quotes inside: a;"b" becomes "a;""b""".
    if (t.contains(QLatin1Char(';')) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) ||
        t.contains(QLatin1Char('\r')) || t != t.trimmed())
        return QLatin1Char('"') + t.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
    return t;
}

QByteArray csv_plan(const QVector<MurPlan> &murs)
{
    QStringList entete{champ_csv(traduire("Mur"))};
    for (const Colonne &c : colonnes) {
        // The PDF writes both sizes in one cell; here they take two columns, so the header has ten
        // with the wall's, and each row below must give ten fields in the same order.
        if (QLatin1String(c.titre) == QLatin1String(colonnes[2].titre))
            entete << champ_csv(traduire("Largeur avec cadre (cm)"))
                   << champ_csv(traduire("Hauteur avec cadre (cm)"));
        else
            entete << champ_csv(traduire(c.titre));
    }
    QString texte = ligne_csv(entete);
    for (const MurPlan &m : murs)
        for (const OeuvrePlan &o : m.oeuvres) {
            QStringList champs{champ_csv(traduire("Mur %1").arg(m.numero)), QString::number(o.numero),
                               champ_csv(o.titre), texte_cm(o.taille.width()), texte_cm(o.taille.height())};
            for (int i = 0; i < 2; ++i) {
                if (i < o.crochets.size())
                    champs << texte_cm(o.crochets[i].x()) << texte_cm(o.crochets[i].y());
                else
                    champs << QString() << QString();
            }
            champs << champ_csv(libelle_type_accrochage(o.accrochage.type));
            texte += ligne_csv(champs);
        }
    // The mark lets spreadsheets read the file as UTF-8.
    return QByteArrayLiteral("\xEF\xBB\xBF") + texte.toUtf8();
}

QString chemin_csv_plan(const QString &chemin_pdf)
{
    const QFileInfo info(chemin_pdf);
    // Next to the PDF, with only the last extension replaced: "plan.mur.pdf" gives "plan.mur.csv".
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".csv"));
}

Resultat ecrire_plan_accrochage(const std::vector<MurExposition> &murs, const QString &chemin_pdf,
                                const OptionsPlan &options, const JetonAnnulation *jeton)
{
    const QVector<MurPlan> plan = murs_du_plan(murs);
    // Stops before any file is opened, so earlier files remain as they were.
    if (plan.isEmpty())
        return Resultat::echec(
            traduire("aucune oeuvre n'est accrochée au mur : le plan n'aurait rien à montrer"));
    QString raison;
    const auto pdf = pdf_plan(plan, options, jeton, &raison);
    if (!pdf)
        return Resultat::echec(raison);
    const QByteArray csv = csv_plan(plan);

    // Both under temporary names first: neither replaces an older file unless both could be written.
    QSaveFile fichier_pdf(chemin_pdf);
    QSaveFile fichier_csv(chemin_csv_plan(chemin_pdf));
    const QString dossier = QDir::toNativeSeparators(QFileInfo(chemin_pdf).absolutePath());
    for (QSaveFile *f : {&fichier_pdf, &fichier_csv}) {
        if (!f->open(QIODevice::WriteOnly))
            return Resultat::echec(
                traduire("impossible d'écrire dans le dossier %1 (%2)").arg(dossier, raison_fichier(*f)));
        const QByteArray &octets = f == &fichier_pdf ? *pdf : csv;
        // A short write counts as a failure. Returning here drops both temporary files, as a
        // QSaveFile destroyed without commit leaves its target untouched.
        if (f->write(octets) != octets.size())
            return Resultat::echec(traduire("impossible d'écrire %1 (%2)")
                                       .arg(QDir::toNativeSeparators(f->fileName()), raison_fichier(*f)));
    }
    // The last point where a cancellation is heeded: after it both files are put in place.
    if (jeton && jeton->annule())
        return Resultat::echec(traduire("enregistrement interrompu"));
    // The CSV goes first: if it cannot be put in place, the older PDF is still there.
    for (QSaveFile *f : {&fichier_csv, &fichier_pdf})
        if (!f->commit())
            return Resultat::echec(traduire("impossible d'écrire %1 (%2)")
                                       .arg(QDir::toNativeSeparators(f->fileName()), raison_fichier(*f)));
    return Resultat::succes();
}

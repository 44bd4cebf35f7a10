#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <optional>

// How an artwork hangs on the wall: by one hook at its middle or by two,
// the hook points lying some centimetres below the top of its frame.
enum class TypeAccrochage {
    un_crochet,
    deux_crochets,
};

// The drop an installer expects when nobody measured it.
inline constexpr double chute_accrochage_par_defaut = 5.0;
// Two hooks are spaced two thirds of the frame's width unless told otherwise.
inline constexpr double part_ecart_crochets_par_defaut = 2.0 / 3.0;

struct AccrochageOeuvre
{
    TypeAccrochage type = TypeAccrochage::un_crochet;
    // From the top of the frame down to the hook points, in centimetres.
    double chute_cm = chute_accrochage_par_defaut;
    // Two hooks: their spacing in centimetres; nothing means the default share of the width.
    std::optional<double> ecart_cm;
    bool operator==(const AccrochageOeuvre &autre) const
    {
        return type == autre.type && chute_cm == autre.chute_cm && ecart_cm == autre.ecart_cm;
    }
    bool operator!=(const AccrochageOeuvre &autre) const { return !(*this == autre); }
};

// Stored identifiers: "un_crochet", "deux_crochets".
QString identifiant_type_accrochage(TypeAccrochage type);
std::optional<TypeAccrochage> type_accrochage_de_identifiant(const QString &identifiant);

// The hook type as the user reads it ("un crochet", "deux crochets").
QString libelle_type_accrochage(TypeAccrochage type);

// A length in centimetres with one decimal and a French decimal comma, no
// grouping ("1234,5"): how the plan and the fields write them.
QString texte_cm(double centimetres);

// Why a drop or a spacing cannot be taken for a work of this size (in
// centimetres, frame included), in French; empty when it can.
QString refus_chute(double chute_cm, const QSizeF &taille_cm);
QString refus_ecart(double ecart_cm, const QSizeF &taille_cm);

// The hanging as a work of this size can take it: a drop or a spacing that
// is not a number, negative or beyond the work is its default (a work lower
// than the default drop hangs from its middle height).
AccrochageOeuvre accrochage_corrige(const AccrochageOeuvre &accrochage, const QSizeF &taille_cm);

// The spacing of two hooks on a work this wide, the default when unset.
double ecart_effectif(const AccrochageOeuvre &accrochage, double largeur_cm);

// The hook points of a work whose box spans gauche to droite and whose top is
// at haut (centimetres, y upwards), left to right.
QVector<QPointF> points_accrochage(const AccrochageOeuvre &accrochage, double gauche, double droite,
                                   double haut);

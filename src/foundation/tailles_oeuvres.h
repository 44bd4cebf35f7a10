#pragma once

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The real size (width x height in centimetres, without frame) last given to
// each artwork file, so that hanging the same picture again offers it first.
//
// Stored in the data key cle::tailles_reelles_oeuvres, UTF-8, the latest
// first, one file a line:
//
//     100.0<TAB>70.0<TAB>/home/.../tableau.jpg
//
// Lines that are not exactly this, or whose size is out of range, are
// skipped: a damaged file only forgets sizes.

// The sizes a real artwork may take, in centimetres.
inline constexpr double taille_oeuvre_minimum_cm = 1;
inline constexpr double taille_oeuvre_maximum_cm = 1000;
// How many files are remembered; the oldest go first.
inline constexpr int nombre_tailles_retenues = 500;

struct TailleRetenue
{
    QString chemin;
    QSizeF taille;
};

// Whether a side of that length is accepted; the French reason when not.
std::optional<QString> raison_cote_refuse(double cm);

// The entries of the key's lines, in their order, malformed ones left out
// (as are later repeats of a path).
QVector<TailleRetenue> lire_tailles_retenues(const QStringList &lignes);
// The lines of these entries, the first nombre_tailles_retenues only.
QString ecrire_tailles_retenues(const QVector<TailleRetenue> &tailles);
// The entries with this one first, replacing the path's earlier entry.
QVector<TailleRetenue> retenir(QVector<TailleRetenue> tailles, const TailleRetenue &nouvelle);

// The size last given to this file; nothing when none is stored.
std::optional<QSizeF> taille_retenue(const QString &chemin);
// Stores it for this file; false when the data file cannot be written.
bool retenir_taille(const QString &chemin, const QSizeF &taille);

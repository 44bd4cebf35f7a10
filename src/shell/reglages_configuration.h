#pragma once

#include "tempo_chemin_plateforme.h"

#include <QPalette>
#include <QString>
#include <QStringList>

#include <optional>

// The decisions of the configuration pages, as pure functions: what a page
// shows and stores at start from what it finds in the data files.

// The default folder of the path settings: the home folder on Linux and
// macOS, the root of the file system on Windows.
QString repertoire_par_defaut(Plateforme plateforme = plateforme_courante());

// The intermediate size at start. Without a file the controls show the start
// value and nothing is stored; a value that cannot be read gives the start
// value too, stored, so the controls show the size in effect.
struct TailleIntermediaireDepart
{
    int valeur = 950;
    bool a_enregistrer = false;
};
TailleIntermediaireDepart taille_intermediaire_depart(bool fichier_present, std::optional<int> lue);

// Any whole-number setting at start, the same way: its start value without a
// file or when what is stored cannot be read (stored then).
struct ReglageDepart
{
    int valeur = 0;
    bool a_enregistrer = false;
};
ReglageDepart reglage_depart(int depart, bool fichier_present, std::optional<int> lue);

// The grey option at start, from the first line of its file: "1" checks the
// box, anything else leaves it unchecked; an unreadable or empty file is
// replaced by "0".
struct InterfaceGriseDepart
{
    bool cochee = false;
    bool a_enregistrer_zero = false;
};
InterfaceGriseDepart interface_grise_depart(bool fichier_present,
                                            const std::optional<QString> &premiere_ligne);

// The styles offered: Qt's, in Qt's order, less those the program does not offer.
QStringList styles_offerts(const QStringList &styles_qt);
// The platform's style among those offered, as spelled in the list; empty when none fits.
QString style_par_defaut(const QStringList &offerts, Plateforme plateforme = plateforme_courante());

// The style at start. A stored style that is offered is used as stored
// (spelled as offered), with the grey palette when the box is checked. No
// file gives the platform's style, stored. An empty or unreadable file, or a
// style no longer offered, gives the platform's style too, stored, so the list
// shows the style in effect.
struct StyleDepart
{
    QString style;
    bool a_enregistrer = false;
    bool palette_grise = false;
};
StyleDepart style_depart(const QStringList &offerts, Plateforme plateforme, bool fichier_present,
                         const std::optional<QString> &premiere_ligne, bool grise_cochee);

// The grey palette of the interface.
QPalette palette_grise();

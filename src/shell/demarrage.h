#pragma once

#include "tempo_chemin_plateforme.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// The start-up decisions of the main window, as pure functions.

// The window size after the width rules: above 1920 gives 1920 x 1080, a
// width outside the accepted list gives 1280 x 720, anything else stays.
QSize taille_fenetre_ajustee(int largeur, int hauteur);

// True when a stored resolution mode asks for the user's chosen resolution.
bool mode_resolution_au_choix(const QString &contenu);

// "1366 x 768" -> 1366 x 768; nothing when the text is not of that form or
// not one of the resolutions the configuration offers on the platform.
std::optional<QSize> resolution_choisie(const QString &texte, Plateforme plateforme = plateforme_courante());

// The image files of a listing of the data directory that the start-up
// removes. On Windows, where the directory is shared, only the program's own
// working files and the artwork copies named in copies_oeuvres count.
// Temporaries of autosaves a kill interrupted ("exposition_autosauvegarde.tolvani.Ab12Cd");
// the autosave itself is kept, to be offered back.
QStringList provisoires_autosauvegarde(const QStringList &listing);

QStringList images_a_nettoyer(const QStringList &listing, Plateforme plateforme,
                              const QStringList &copies_oeuvres = {});

// The temporaries that an export stopped while writing (the program killed)
// left in the folder of the file the user chose, nom_retenu being that file's
// name: the program's own form ".NAME.tolvani-Ab12Cd", and libzip's
// ".NAME.tolvani-Ab12Cd.x1y2z3" while it writes the archive, where NAME ends
// with the same extension as nom_retenu (is nom_retenu when it has none).
// Nothing else, however alike.
QStringList provisoires_export(const QStringList &listing, const QString &nom_retenu);

// The exports whose paths the data folder remembers: the PDF, the zip, the
// exhibition image and the GIF.
QStringList chemins_exports_retenus();

// Removes what provisoires_export() names beside each remembered export path,
// and only there; the number of files removed.
int nettoyer_provisoires_exports();

enum class ModeOnglets { TexteUniquement, TexteEtIcones, IconesUniquement };
// The tab display mode stored as a translated label; labels only when absent or unknown.
ModeOnglets mode_onglets(const std::optional<QString> &etiquette);

// The first journal entry: one line per runtime component, Qt last, then an empty line.
QString entree_versions();

#pragma once

#include <QPair>
#include <QString>
#include <QVector>

#include <optional>

// What the resource files the generator writes (tab-separated, one entry a
// line) have in common: their reading, bounded, and their numbers, written
// strictly.

// Digits only, at least one.
bool que_des_chiffres(const QString &texte);
// Digits, then optionally a point and digits: no sign, exponent or space.
bool decimal_strict(const QString &texte);

// The lines of the file that are neither empty nor comments ('#'), each with
// its number from 1; nothing, the reason in raison, when it cannot be read or
// is larger than taille_maximale. nom names the file in the reason
// ("des mesures" gives "fichier des mesures illisible").
std::optional<QVector<QPair<int, QString>>> lignes_tsv(const QString &chemin, qint64 taille_maximale,
                                                       const QString &nom, QString *raison);

#pragma once

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QMap>
#include <QRectF>
#include <QString>

// Procedural decorations. Each takes the recipe's parameters from the
// manifest and draws on a transparent canvas; the caller trims and scales.
using Parametres = QMap<QString, QString>;

QImage dessiner_cadre(const Parametres &p);
QImage dessiner_mobilier(const QString &recette, const Parametres &p);
QImage dessiner_accessoire(const QString &recette, const Parametres &p);
QImage dessiner_nature(const QString &recette, const Parametres &p);

// Helpers for parameters.
double reel(const Parametres &p, const QString &cle, double defaut);
QColor couleur(const Parametres &p, const QString &cle, const QColor &defaut);

// Shading of a round object lit from the upper left: dark edges, a highlight.
QLinearGradient cylindre(const QRectF &r, const QColor &c, double brillance = 0.35);
// Shading of a flat face lit from above.
QLinearGradient face(const QRectF &r, const QColor &c, double ecart = 0.12);

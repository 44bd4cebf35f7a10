#pragma once

#include <QString>

class QWidget;

// Bold only for the style "Bold", italic only for "Italic"; fixed pitch; point size taille.
void fonte(QWidget *widget, const QString &famille, const QString &style, int taille);

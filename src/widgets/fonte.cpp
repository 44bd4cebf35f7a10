/*
 * Builds a font from a family, a style name and a size, then gives it to the widget.
 */
#include "fonte.h"

#include <QFont>
#include <QWidget>

void fonte(QWidget *widget, const QString &famille, const QString &style, int taille)
{
    QFont police(famille);
    police.setBold(style == QLatin1String("Bold"));
    police.setItalic(style == QLatin1String("Italic"));
    police.setFixedPitch(true);
    // A size of 0 or less keeps Qt's default.
    if (taille > 0)
        police.setPointSize(taille);
    widget->setFont(police);
}

/*
 * Styles a text area through its palette and a style sheet, and sets a widget's font.
 */
#include "zone_texte_terminal.h"

#include "fonte.h"

#include <QPalette>
#include <QTextEdit>

void habiller_zone_texte(QTextEdit *zone)
{
    QPalette palette = zone->palette();
    palette.setColor(QPalette::Active, QPalette::Text, QColor(255, 255, 255));
    palette.setColor(QPalette::Active, QPalette::Base, QColor(100, 100, 100));
    zone->setPalette(palette);
    zone->setStyleSheet(QStringLiteral("background-color: rgb(100, 100, 100);"));
    // Sets the current character format: text added later is white, existing text keeps its
    // colour.
    zone->setTextColor(Qt::white);
    zone->setReadOnly(true);
}

void fonte_zone_texte(QWidget *widget)
{
    fonte(widget, QStringLiteral("Liberation Sans"), QString(), 10);
}

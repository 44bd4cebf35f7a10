/*
 * Constructs the page as a plain QWidget with no content added.
 */
#include "tolvani_export_html.h"

Tolvani_Export_Html::Tolvani_Export_Html(QWidget *parent) : QWidget(parent)
{
}

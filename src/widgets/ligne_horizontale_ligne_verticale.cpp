/*
 * Each constructor turns a plain QFrame into a sunken separator line, horizontal or vertical.
 */
#include "ligne_horizontale_ligne_verticale.h"

Ligne_Horizontale::Ligne_Horizontale(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
}

Ligne_Verticale::Ligne_Verticale(QWidget *parent) : QFrame(parent)
{
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Sunken);
}

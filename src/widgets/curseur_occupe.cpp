/*
 * The constructor pushes a wait cursor on Qt's override stack and the destructor pops it.
 */
#include "curseur_occupe.h"

#include <QApplication>
#include <QCursor>

CurseurOccupe::CurseurOccupe()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CurseurOccupe::~CurseurOccupe()
{
    QApplication::restoreOverrideCursor();
}

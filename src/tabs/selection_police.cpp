#include "selection_police.h"

SelectionPolice::SelectionPolice(QWidget *parent) : QWidget(parent)
{
}

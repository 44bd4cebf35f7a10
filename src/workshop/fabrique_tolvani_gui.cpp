#include "fabrique_tolvani_gui.h"

Fabrique::Fabrique(QWidget *parent) : QWidget(parent) {}

#include "visionnage_tolvani_gui.h"

Visionnage::Visionnage(QWidget *parent) : QWidget(parent) {}

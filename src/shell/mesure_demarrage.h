#pragma once

class QWidget;

// For the start-up benchmark: when TOLVANI_MESURE_PREMIER_AFFICHAGE is set,
// prints the wall-clock time (ms since the epoch) of the window's first paint
// on standard output and ends the program. Does nothing otherwise.
void mesurer_premier_affichage(QWidget *fenetre);

#pragma once

#include <QString>

// The resize sliders show the scale of the selected item: slider positions
// are thousandths of the scale.

// The slider position for an item's scale, kept within the slider's range.
int position_curseur_echelle(qreal echelle, int minimum, int maximum);

// The scale as the read-out beside a slider shows it: "60 %", "6,5 %"
// (a tenth of a percent at most, in the user's locale).
QString texte_pourcentage_echelle(qreal echelle);

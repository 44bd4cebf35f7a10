#pragma once

#include <QVector>

// The marks of the wall view's rulers, in centimetres of the wall. No widget:
// the ruler gives where 0 cm falls on it and how many screen pixels a
// centimetre takes there, negative when the centimetres go the other way
// (up the wall, down the screen).

struct Graduation
{
    // Along the ruler, in screen pixels from its start.
    double position = 0;
    int cm = 0;
    // A longer mark with its number.
    bool chiffree = false;
};

// Marks every 10 cm, or 50 or 100 when 10 would crowd (closer than 4
// pixels); numbers every 50 cm, or 100, 200, 500, 1000 when closer than
// ecart_chiffres pixels (the width a number takes). Only those from cm_min to
// cm_max (the wall's extent) lying on the ruler's longueur pixels.
QVector<Graduation> graduations_regle(double origine, double pixels_par_cm, double longueur, double cm_min,
                                      double cm_max, double ecart_chiffres);

#pragma once

#include "resultat.h"
#include "travaux_en_cours.h"

#include <QString>

// The animated GIF that pans along the wall capture: a 500 x 720 window moved
// `decalage` pixels to the right for each frame.

// GIF delays are whole hundredths of a second, and browsers show anything
// below 2 as 10: 1/fps rounded to the nearest hundredth, never below 2.
int delai_gif_centiemes(int fps);

// Frames of the path for an offset: 2000 / decalage + 1 (401, 201, 101, 81 for
// the offsets offered); 0 for an offset that is not positive.
int nombre_images_gif(int decalage);

// The name of frame n (from 0) in the data folder: img_decoup_coord_gif_00001.jpg for n = 0.
QString nom_image_decoupe_gif(int n);

// Everything the job reads, taken when it starts.
struct ParametresGifAnime
{
    QString repertoire; // the data folder, holding the wall capture
    int decalage = 10;  // pixels between two frames
    int fps = 15;       // frames per second
    QString chemin_gif; // where the user wants the GIF
};

// The whole job, in the calling thread: the capture saved as JPEG, the frames
// cut and saved as numbered JPEGs in the data folder, the first N frames read
// back in name order and the GIF written under a temporary name beside
// chemin_gif, renamed only when complete. Stops before the next frame once
// `annulation` is set (the result is then a failure and chemin_gif is left as
// it was).
Resultat produire_gif_anime(const ParametresGifAnime &parametres, const JetonAnnulation &annulation);

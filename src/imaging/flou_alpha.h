#pragma once

#include <QImage>

// The picture's alpha blurred by libvips' Gaussian, as a premultiplied
// picture of the same size whose colour is black: what a drop shadow is
// made of. rayon is the reach of the blur in pixels (about three standard
// deviations); zero or less leaves the alpha as it is. A picture libvips
// cannot take comes back unblurred.
QImage flou_alpha(const QImage &image, double rayon);

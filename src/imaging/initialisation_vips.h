#pragma once

// Starts libvips for the program, its benchmarks and its tests; false (with
// libvips' error buffer saying why) when it cannot start.
//
// Working files are rewritten under the same names, so nothing is cached.
// Only the loaders of the formats read through libvips (PNG, JPEG, GIF) stay
// reachable: a file named .png that really is an SVG, a PDF, a FITS or MAT
// file, a slide scan or anything ImageMagick reads never reaches the library
// that would parse it, whatever code asks libvips to open it.
bool initialiser_vips(const char *argv0);

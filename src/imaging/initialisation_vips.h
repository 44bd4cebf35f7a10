#pragma once

// Starts libvips for the program, its benchmarks and its tests; false (with
// libvips' error buffer saying why) when it cannot start.
//
// Working files are rewritten under the same names, so nothing is cached.
// Only the loaders of the formats read through libvips (PNG, JPEG, GIF, and
// TIFF, WebP and HEIF when this libvips has them and trusts them) stay
// reachable: a file named .png that really is an SVG, a PDF, a FITS or MAT
// file, a slide scan or anything ImageMagick reads never reaches the library
// that would parse it, whatever code asks libvips to open it.
bool initialiser_vips(const char *argv0);

// True once libvips is started; starts it as above first if nobody has (a
// widget built without the program's main, as a test's child process does).
// Every image operation goes through it: libvips' error buffer cannot even be
// cleared before libvips has started.
bool assurer_vips();

#pragma once

// At most two glibc heap arenas, set once per process before the first image
// work. glibc gives each allocating thread an arena (up to eight per core) and
// keeps what is freed there for that arena; libvips' workers take turns at the
// treatments, so every arena grew in turn to a treatment's size and kept it
// (bench/tolvani_bench_memoire.cpp, bench/RESULTS.md). No-op outside glibc.
void limiter_arenes_tas();

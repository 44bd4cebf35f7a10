#include "tas_memoire.h"

#include <cstdlib> // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void limiter_arenes_tas()
{
#if defined(__GLIBC__)
    // Two rather than one: the GUI thread and the workers do not all queue on
    // one lock. Fixing the mmap threshold or trimming after each operation
    // kept memory as low, but cost page faults at every treatment.
    static const int fait = mallopt(M_ARENA_MAX, 2);
    (void)fait;
#endif
}

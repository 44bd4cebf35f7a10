#include "initialisation_vips.h"

#include <vips/vips8>

bool initialiser_vips(const char *argv0)
{
    if (VIPS_INIT(argv0))
        return false;
    vips_cache_set_max(0);
    vips_block_untrusted_set(TRUE);
    // Every loader blocked, then the three the program reads unblocked.
    static const char *const chargeurs[] = {"VipsForeignLoadPng", "VipsForeignLoadJpeg",
                                            "VipsForeignLoadNsgif"};
    for (const char *nom : chargeurs) {
        if (!g_type_from_name(nom)) {
            vips_error("tolvani", "chargeur libvips absent : %s", nom);
            return false;
        }
    }
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const char *nom : chargeurs)
        vips_operation_block_set(nom, FALSE);
    return true;
}

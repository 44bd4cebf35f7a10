#include "initialisation_vips.h"

#include <atomic>
#include <mutex>
#include <vips/vips8>

namespace {

std::atomic<bool> vips_demarre{false};
std::mutex verrou_demarrage;

// Present in this libvips, and not marked untrusted by its build.
bool chargeur_sur(const char *nom)
{
    const GType type = g_type_from_name(nom);
    if (!type)
        return false;
    auto *classe = static_cast<VipsOperationClass *>(g_type_class_ref(type));
    const bool sur = !(classe->flags & VIPS_OPERATION_UNTRUSTED);
    g_type_class_unref(classe);
    return sur;
}

} // namespace

bool initialiser_vips(const char *argv0)
{
    const std::lock_guard<std::mutex> verrou(verrou_demarrage);
    if (VIPS_INIT(argv0))
        return false;
    vips_cache_set_max(0);
    // Loaders libvips marks untrusted (ImageMagick, JPEG 2000, JPEG XL...) stay
    // blocked whatever follows.
    vips_block_untrusted_set(TRUE);
    // Every loader blocked, then the ones the program reads unblocked: the
    // first three are required, the others are used when this libvips has them.
    static const char *const chargeurs[] = {"VipsForeignLoadPng", "VipsForeignLoadJpeg",
                                            "VipsForeignLoadNsgif"};
    static const char *const chargeurs_facultatifs[] = {"VipsForeignLoadTiff", "VipsForeignLoadWebp",
                                                        "VipsForeignLoadHeif"};
    for (const char *nom : chargeurs) {
        if (!g_type_from_name(nom)) {
            vips_error("tolvani", "chargeur libvips absent : %s", nom);
            return false;
        }
    }
    vips_operation_block_set("VipsForeignLoad", TRUE);
    for (const char *nom : chargeurs)
        vips_operation_block_set(nom, FALSE);
    for (const char *nom : chargeurs_facultatifs)
        if (chargeur_sur(nom))
            vips_operation_block_set(nom, FALSE);
    vips_demarre = true;
    return true;
}

bool assurer_vips()
{
    if (vips_demarre)
        return true;
    return initialiser_vips("tolvani");
}

#include "gif_anime.h"

#include "cles_donnees.h"
#include "traduction.h"

#include <algorithm>

int delai_gif_centiemes(int fps)
{
    if (fps <= 0)
        return 100;
    return std::max(2, (100 + fps / 2) / fps);
}

int nombre_images_gif(int decalage)
{
    return decalage > 0 ? 2000 / decalage + 1 : 0;
}

QString nom_image_decoupe_gif(int n)
{
    return QLatin1String(fichier_travail::prefixe_decoupe_gif) + QStringLiteral("%1.jpg").arg(n + 1, 5, 10, QLatin1Char('0'));
}

Resultat produire_gif_anime(const ParametresGifAnime &, const JetonAnnulation &)
{
    return Resultat::echec(traduire("la fabrication du gif n'est pas encore disponible"));
}

#include "traduction.h"

#include "chemin_data_ressources.h"

#include <clocale>
#include <libintl.h>

namespace {
constexpr char domaine[] = "tolvani";
}

QString traduire(const char *texte_source)
{
    return QString::fromUtf8(dgettext(domaine, texte_source));
}

QString langue_du_locale(const QString &nom_locale)
{
    return nom_locale.left(2);
}

QString initialiser_catalogue(const QString &nom_locale)
{
    // gettext picks the catalogue from LANGUAGE when a locale is active; the
    // program wants the two-letter language whatever the full locale is.
    std::setlocale(LC_ALL, "");
    if (std::setlocale(LC_MESSAGES, nullptr) == std::string("C"))
        std::setlocale(LC_MESSAGES, "C.UTF-8");
    qputenv("LANGUAGE", langue_du_locale(nom_locale).toUtf8());
    const QByteArray dossier = dossier_catalogues().toLocal8Bit();
    bindtextdomain(domaine, dossier.constData());
    bind_textdomain_codeset(domaine, "UTF-8");
    return nom_locale;
}

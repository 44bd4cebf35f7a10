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

QString traduire_contexte(const char *contexte, const char *texte_source)
{
    // The catalogue's key for a message with a context: context, EOT, text.
    const QByteArray cle = QByteArray(contexte) + '\004' + texte_source;
    const char *traduit = dgettext(domaine, cle.constData());
    // Untranslated, gettext gives the key back: the source text stands.
    if (traduit == cle.constData())
        return QString::fromUtf8(texte_source);
    return QString::fromUtf8(traduit);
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

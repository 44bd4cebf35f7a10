/*
 * Decides the starting values of the configuration from what the caller has already read: whether
 * a file was present and what it held. The functions touch no file; they return the value to use
 * with a flag that tells when a default stands in for content that could not be used. For the
 * style, the flag also covers a first start. The list from styles_offerts() is meant to feed
 * style_depart(), which accepts a stored name only if it is in the list it is given.
 */
#include "reglages_configuration.h"

#include <QColor>
#include <QDir>

QString repertoire_par_defaut(Plateforme plateforme)
{
    return plateforme == Plateforme::Windows ? QDir::rootPath() : QDir::homePath();
}

// An absent file and an unreadable one give the same size but not the same flag: no file gives
// {950, false}, a file without a number {950, true}, and a file holding 800 {800, false}. The
// number read is not checked against a range here.
TailleIntermediaireDepart taille_intermediaire_depart(bool fichier_present, std::optional<int> lue)
{
    constexpr int depart = 950;
    if (!fichier_present)
        return {depart, false};
    if (lue)
        return {*lue, false};
    return {depart, true};
}

// Same three cases as taille_intermediaire_depart(), with the default supplied by the caller.
ReglageDepart reglage_depart(int depart, bool fichier_present, std::optional<int> lue)
{
    if (!fichier_present)
        return {depart, false};
    if (lue)
        return {*lue, false};
    return {depart, true};
}

InterfaceGriseDepart interface_grise_depart(bool fichier_present,
                                            const std::optional<QString> &premiere_ligne)
{
    if (!fichier_present)
        return {false, false};
    if (!premiere_ligne || premiere_ligne->isEmpty())
        return {false, true};
    // Only the exact text "1" turns the grey interface on. Other text, "1 " with a space included,
    // counts as a valid "off" and does not raise the flag.
    return {*premiere_ligne == QLatin1String("1"), false};
}

// Keeps Qt's order and leaves out the excluded names, compared with their exact case.
QStringList styles_offerts(const QStringList &styles_qt)
{
    static const QStringList exclus{"Fusion",     "bb10bright", "bb10dark", "gtk2",
                                    "dsemilight", "dsemidark",  "dlight",   "ddark"};
    QStringList offerts;
    for (const QString &style : styles_qt)
        if (!exclus.contains(style))
            offerts << style;
    return offerts;
}

namespace {

// The entry of the list with that name, ignoring case; empty when none.
QString offert(const QStringList &offerts, const QString &nom)
{
    // Returns the list's own spelling: a stored "WINDOWS" gives "Windows" if that is how the list
    // has it.
    for (const QString &style : offerts)
        if (style.compare(nom, Qt::CaseInsensitive) == 0)
            return style;
    return {};
}

} // namespace

QString style_par_defaut(const QStringList &offerts, Plateforme plateforme)
{
    QStringList preferes;
    switch (plateforme) {
    case Plateforme::Linux:
        preferes = QStringList{QStringLiteral("Oxygen"), QStringLiteral("Windows")};
        break;
    case Plateforme::MacOS:
        preferes = QStringList{QStringLiteral("Windows"), QStringLiteral("MacStyle")};
        break;
    case Plateforme::Windows:
        preferes = QStringList{QStringLiteral("windowsvista"), QStringLiteral("Windows")};
        break;
    }
    // The order of preferes decides: on Linux, a list holding "Windows" but not "Oxygen" gives
    // "Windows". With neither present the result is empty, and style_depart() then leaves its flag
    // false.
    for (const QString &nom : preferes) {
        const QString trouve = offert(offerts, nom);
        if (!trouve.isEmpty())
            return trouve;
    }
    return {};
}

StyleDepart style_depart(const QStringList &offerts, Plateforme plateforme, bool fichier_present,
                         const std::optional<QString> &premiere_ligne, bool grise_cochee)
{
    // A stored style is used if it is still offered; a blank line or a style no longer in the list
    // falls through to the platform's default.
    if (fichier_present && premiere_ligne) {
        const QString stocke = offert(offerts, premiere_ligne->trimmed());
        if (!premiere_ligne->trimmed().isEmpty() && !stocke.isEmpty())
            return {stocke, false, grise_cochee};
    }
    const QString defaut = style_par_defaut(offerts, plateforme);
    // The grey palette goes with a stored choice only: never at a first start.
    return {defaut, !defaut.isEmpty(), fichier_present && grise_cochee};
}

QPalette palette_grise()
{
    QPalette palette;
    palette.setColor(QPalette::Window, QColor(180, 180, 180));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::Base, QColor(145, 145, 145));
    palette.setColor(QPalette::AlternateBase, QColor(145, 145, 145));
    palette.setColor(QPalette::ToolTipBase, QColor(100, 100, 100));
    palette.setColor(QPalette::ToolTipText, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    palette.setColor(QPalette::Button, QColor(145, 145, 145));
    palette.setColor(QPalette::ButtonText, Qt::black);
    palette.setColor(QPalette::BrightText, Qt::blue);
    palette.setColor(QPalette::Link, Qt::blue);
    palette.setColor(QPalette::Highlight, QColor(100, 100, 100));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Active, QPalette::Button, QColor(145, 145, 145));
    // The calls without a group set the colour for every group, the disabled one included, so
    // these disabled shades must come after them or they would be overwritten.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(140, 140, 140));
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(100, 100, 100));
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(120, 120, 120));
    return palette;
}

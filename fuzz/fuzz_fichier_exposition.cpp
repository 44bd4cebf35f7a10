// libFuzzer target for the exhibition file reader: any bytes as a *.tolvani
// archive. The reader must answer (a description, or a French reason) without
// crashing, hanging or writing anything; a description it accepts must
// survive being written again and read back whole. An offscreen application:
// placing a text in centimetres lays it out in its font.

#include "description_exposition.h"
#include "fichier_exposition.h"

#include <QByteArray>
#include <QDir>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// A description this small is written again at every run; larger ones only read.
constexpr int elements_reecrits = 8;

void exiger(bool condition, const char *propriete)
{
    if (condition)
        return;
    std::fprintf(stderr, "Propriété violée : %s\n", propriete);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), int(taille));
    const LectureExposition lecture = lire_exposition(octets);
    if (!lecture.etat) {
        exiger(!lecture.raison.isEmpty(), "refus sans raison");
        exiger(lecture.elements_ignores.isEmpty(), "refus avec des éléments ignorés");
        return 0;
    }
    const EtatMur &etat = *lecture.etat;
    exiger(etat.elements.size() <= elements_maximum, "trop d'éléments acceptés");
    for (const ElementMur &e : etat.elements) {
        const bool image = e.details.genre == GenreElement::oeuvre || e.details.genre == GenreElement::decoration;
        exiger(!image || !e.image.isNull(), "élément image accepté sans image");
        exiger(qint64(e.image.width()) * e.image.height() <= pixels_image_maximum, "image trop grande acceptée");
    }
    if (etat.elements.size() > elements_reecrits)
        return 0;
    QString raison;
    const auto archive = archive_exposition(etat, &raison);
    exiger(archive.has_value(), "description acceptée qui ne s'écrit pas");
    const LectureExposition relue = lire_exposition(*archive);
    exiger(relue.etat.has_value(), "archive écrite refusée à la relecture");
    exiger(relue.elements_ignores.isEmpty(), "archive écrite relue en partie");
    exiger(relue.etat->elements.size() == etat.elements.size(), "éléments perdus à la relecture");
    exiger(relue.etat->registre == etat.registre, "registre changé à la relecture");
    exiger(relue.etat->oeuvres_chargees == etat.oeuvres_chargees, "liste des oeuvres changée à la relecture");
    return 0;
}

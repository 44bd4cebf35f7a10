#pragma once

#include "traduction.h"
#include "travail_export.h"

#include <QObject>

// The sentence that introduces a failure's reason, in the journal and the dialog.
inline constexpr const char *message_echec_gif = N_("L'animation gif n'a pas pu être enregistrée : %1");

// Makes the animated GIF from the wall capture and the phase 5 settings, away
// from the interface. It reads its inputs (offset, frame rate, GIF path) from
// the data files when the run starts and reports only by signal.
class GifAnimeThread final : public TravailExport
{
    Q_OBJECT

public:
    explicit GifAnimeThread(QObject *parent = nullptr);
};

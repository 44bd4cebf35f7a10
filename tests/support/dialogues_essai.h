#pragma once

// The dialog seam as every test that hangs artworks needs it: the size
// question is answered without a window, by the size offered unless a test
// sets another answer (nothing: cancelled). What was offered is kept.

#include "dialogues.h"

#include <QSizeF>
#include <QString>
#include <QVector>

#include <optional>

class DialoguesEssai : public Dialogues
{
public:
    // Unset: the size offered is accepted.
    std::optional<std::optional<QSizeF>> reponse_taille;
    QVector<QSizeF> tailles_proposees;
    QVector<double> rapports;

    std::optional<QSizeF> taille_oeuvre(QWidget *, const QString &, const QString &, const QSizeF &proposee,
                                        double rapport) override
    {
        tailles_proposees << proposee;
        rapports << rapport;
        return reponse_taille ? *reponse_taille : std::optional<QSizeF>(proposee);
    }
};

// Installs a DialoguesEssai while it lives when the seam in place answers
// no size question itself (the standard one would open a window).
class ReponseTailleAssuree final
{
public:
    ReponseTailleAssuree()
    {
        if (!dynamic_cast<DialoguesEssai *>(&Dialogues::courant())) {
            precedents = &Dialogues::courant();
            Dialogues::installer(&essai);
        }
    }
    ~ReponseTailleAssuree()
    {
        if (precedents)
            Dialogues::installer(precedents);
    }
    ReponseTailleAssuree(const ReponseTailleAssuree &) = delete;
    ReponseTailleAssuree &operator=(const ReponseTailleAssuree &) = delete;

private:
    DialoguesEssai essai;
    Dialogues *precedents = nullptr;
};

#pragma once

#include "informations_logiciel.h"
#include "travaux_en_cours.h"

#include <QString>
#include <QThread>

#include <memory>

// wkhtmltopdf's version as the information page shows it: the version, or
// why there is none. Looks for the program and asks it (blocking).
QString lire_version_wkhtmltopdf(Plateforme plateforme, const DossiersWkhtmltopdf &dossiers,
                                 const std::shared_ptr<JetonAnnulation> &annulation);

// Asks for it away from the interface, so the start never waits for the
// search below /usr or for the program: reponse() comes when it answers.
class LectureVersionWkhtmltopdf final : public QThread
{
    Q_OBJECT
public:
    explicit LectureVersionWkhtmltopdf(QObject *parent = nullptr);
    // Stops the question and waits for the thread.
    ~LectureVersionWkhtmltopdf() override;

Q_SIGNALS:
    void reponse(const QString &texte);

protected:
    void run() override;

private:
    const DossiersWkhtmltopdf m_dossiers;
    const std::shared_ptr<JetonAnnulation> m_jeton;
};

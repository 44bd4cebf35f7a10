/*
 * Turns "which wkhtmltopdf is there?" into one displayable text: the version, or the reason there
 * is none. The thread class runs that blocking question in run() and hands the text over by
 * signal; one cancellation token links the thread, the external process and the destructor.
 */
#include "version_wkhtmltopdf.h"

#include "diagnostics.h"
#include "processus_externe.h"
#include "traduction.h"

#include <QDir>

namespace {
// wkhtmltopdf answers in well under a second; past this it is stuck.
constexpr int delai_version_ms = 15'000;
} // namespace

QString lire_version_wkhtmltopdf(Plateforme plateforme, const DossiersWkhtmltopdf &dossiers,
                                 const std::shared_ptr<JetonAnnulation> &annulation)
{
    const auto programme = emplacement_wkhtmltopdf(plateforme, dossiers);
    if (!programme)
        return traduire("(introuvable : ni à côté du programme, ni installé)");
    const ResultatProcessus resultat = lanceur_processus().executer(
        {*programme, {QStringLiteral("--version")}, QDir::tempPath(), delai_version_ms}, annulation);
    if (!resultat.reussi())
        return traduire("(version illisible : %1)").arg(resultat.raison(QStringLiteral("wkhtmltopdf")));
    if (const auto version = version_dans_sortie(resultat.sortie_standard))
        return *version;
    return traduire("(version illisible : %1 ne l'a pas donnée)").arg(*programme);
}

LectureVersionWkhtmltopdf::LectureVersionWkhtmltopdf(QObject *parent)
    : QThread(parent), m_dossiers(dossiers_wkhtmltopdf_du_processus()),
      m_jeton(std::make_shared<JetonAnnulation>())
{
}

LectureVersionWkhtmltopdf::~LectureVersionWkhtmltopdf()
{
    // Cancelling comes first: wait() alone would block until the program answers or its 15 s delay
    // runs out.
    m_jeton->annuler();
    wait();
}

void LectureVersionWkhtmltopdf::run()
{
    // Quitting stops the question too.
    const InscriptionTravail inscription(m_jeton);
    const QString texte = lire_version_wkhtmltopdf(plateforme_courante(), m_dossiers, m_jeton);
    // A cancelled question ends without reponse(), so a receiver cannot count on one signal per
    // start.
    if (m_jeton->annule())
        return;
    diagnostic(QStringLiteral("Version de wkhtmltopdf : ") + texte);
    Q_EMIT reponse(texte);
}

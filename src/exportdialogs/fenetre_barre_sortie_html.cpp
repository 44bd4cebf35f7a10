/*
 * Runs a catalogue conversion in a worker and shows a preview with the saved path, or the reason
 * it failed. The base class owns the widgets, the worker and the sequence: lancement() starts the
 * run, queued signals bring back its outcome, and stop() shows the success or the failure. The two
 * derived classes fill in the differences through virtual methods: which worker to create, which
 * picture to show and how wide, and which sentences to use. Unlike a dialog that runs itself, this
 * one is only built and centred by its constructor, and its creator must then run it.
 */
#include "fenetre_barre_sortie_html.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "conversion_html_threads.h"
#include "push_button_icone_gauche.h"
#include "tolvani_conversion_html.h"
#include "traduction.h"

#include <QCloseEvent>
#include <QDir>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QImageReader>
#include <QLineEdit>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QTextEdit>

namespace {

constexpr QSize taille_depart{500, 80};
constexpr QSize taille_finale{1200, 720};
constexpr QSize taille_visionneuse{1200, 700};

} // namespace

int hauteur_pour_largeur(const QSize &taille, int largeur)
{
    // Qt gives an unreadable picture the size (-1, -1), which is caught here along with zero, so
    // the division below always has positive terms.
    if (taille.width() <= 0 || taille.height() <= 0)
        return 0;
    // The casts keep the fraction of the ratio: 300 by 200 gives 1.5, where integers would give 1.
    // Shown 1600 wide, the height is 1066.67, cut to 1066.
    return int(largeur / (double(taille.width()) / double(taille.height())));
}

QString html_apercu_conversion(const QString &chemin_image, int largeur, int hauteur)
{
    // The four values go in through one call, which fills the places in a single pass. Chained
    // calls would search text already inserted, and an encoded path may contain "%25", which looks
    // like a place marker. The title is escaped but not percent-encoded, since it is read as text
    // and not as an address.
    return QStringLiteral("<center><img src=\"%1\" width=\"%2\" height=\"%3\" title=\"%4\" />")
        .arg(attribut_src_html(chemin_image), QString::number(largeur), QString::number(hauteur),
             echapper_attribut_html(chemin_image));
}

// The derived part does not exist yet at this point, so its virtual methods cannot be called here.
// What differs in the widgets therefore comes in through the description.
Fenetre_barre_sortie_html::Fenetre_barre_sortie_html(const Description &description, QWidget *parent)
    : FenetreTravail(parent)
{
    setWindowTitle(description.titre);
    resize(taille_depart);

    auto *grille = new QGridLayout(this);

    visionneuse = new QTextEdit;
    visionneuse->setObjectName(description.nom_visionneuse);
    visionneuse->setFixedSize(taille_visionneuse);
    visionneuse->setAccessibleName(traduire("Aperçu du catalogue"));
    grille->addWidget(visionneuse, 0, 0);

    depart = new PushButtonIconeGauche(traduire("Lancer le traitement"),
                                       QIcon(chemin_ressources(QStringLiteral(
                                           "ressources_velk/icone_lancer_le_traitement_velk_256x256.png"))),
                                       QSize(16, 16));
    depart->setObjectName(QStringLiteral("depart"));
    connect(depart, &QPushButton::clicked, this, &Fenetre_barre_sortie_html::lancement);
    grille->addWidget(depart, 1, 0);

    progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("progress"));
    progress->setAlignment(Qt::AlignCenter);
    progress->setAccessibleName(traduire("Progression"));
    grille->addWidget(progress, 2, 0);

    ligne_chemin = new QLineEdit;
    ligne_chemin->setObjectName(description.nom_ligne_chemin);
    ligne_chemin->setReadOnly(true);
    ligne_chemin->setAccessibleName(traduire("Fichier enregistré"));
    grille->addWidget(ligne_chemin, 3, 0);

    bouton_fermer = new PushButtonIconeGauche(
        traduire("Fermer la boîte de dialogue"),
        QIcon(ressource_tolvani(QStringLiteral("icone_png_fermeture.png"))), QSize(16, 16));
    bouton_fermer->setObjectName(QStringLiteral("bouton_fermer"));
    connect(bouton_fermer, &QPushButton::clicked, this, &QWidget::close);
    grille->addWidget(bouton_fermer, 4, 0);

    // The start button alone is visible at first; these rows wait for a run or its outcome.
    for (QWidget *cache : {static_cast<QWidget *>(visionneuse), static_cast<QWidget *>(progress),
                           static_cast<QWidget *>(ligne_chemin), static_cast<QWidget *>(bouton_fermer)})
        cache->hide();
    centrer();
}

Fenetre_barre_sortie_html::~Fenetre_barre_sortie_html()
{
    // Its own destructor stops the run and waits, while this dialog is still whole.
    delete calcul_thread;
}

QSize Fenetre_barre_sortie_html::redim_img(const QString &chemin, int largeur)
{
    // The reader takes the size without decoding the whole picture, when the format allows it. An
    // empty path or an unreadable file leads to a height of 0, while the width is returned as
    // asked.
    calcHauteur_img = hauteur_pour_largeur(QImageReader(chemin).size(), largeur);
    return {largeur, calcHauteur_img};
}

void Fenetre_barre_sortie_html::lancement(bool)
{
    // While a run is going, another click must not replace its worker.
    if (calcul_thread && calcul_thread->isRunning())
        return;
    // A worker serves for one run. The reason is cleared with it, because stop() takes any stored
    // reason as a failure of the run that has just ended.
    delete calcul_thread;
    raison_echec.reset();
    progress->setRange(0, 0);
    progress->show();
    // The derived class chooses the worker, and this class deletes it, at the next launch or in
    // the destructor.
    calcul_thread = creer_travail();
    // Queued so that the slots, which change widgets, run in the dialog's thread. Both signals
    // share one receiver, so a reason sent before the end is stored in time for stop().
    connect(calcul_thread, &TravailConversionHtml::echec, this, &Fenetre_barre_sortie_html::memoriser_echec,
            Qt::QueuedConnection);
    connect(calcul_thread, &TravailConversionHtml::fini, this, &Fenetre_barre_sortie_html::stop,
            Qt::QueuedConnection);
    calcul_thread->start();
}

void Fenetre_barre_sortie_html::memoriser_echec(const QString &raison)
{
    raison_echec = raison;
}

void Fenetre_barre_sortie_html::stop(bool fin_anormale)
{
    resize(taille_finale);
    if (fin_anormale)
        return;
    // With the start button gone, a finished dialog cannot launch a second conversion, whether it
    // succeeded or failed.
    depart->hide();
    progress->hide();
    if (raison_echec)
        montrer_echec(*raison_echec);
    else
        montrer_reussite();
    bouton_fermer->show();
    bouton_fermer->setFocus();
    // Centring comes last, once the branch above has chosen the size.
    centrer();
}

void Fenetre_barre_sortie_html::montrer_reussite()
{
    const QString image = image_apercu();
    // The picture is written into the page at the width the derived class asks for, with the
    // height that keeps its proportions, and not at its natural size.
    const QSize taille = redim_img(image, largeur_apercu());
    visionneuse->setHtml(html_apercu_conversion(image, taille.width(), taille.height()));
    visionneuse->setReadOnly(true);
    visionneuse->show();
    // The stored path is read at this moment, after the worker has ended, so the line reflects
    // what the run saved.
    ligne_chemin->setText(texte_chemin());
    ligne_chemin->setToolTip(QString());
    ligne_chemin->show();
    // The rows need more than the size asked for: the layout gives its minimum.
    layout()->activate();
    resize(taille_finale);
}

void Fenetre_barre_sortie_html::montrer_echec(const QString &raison)
{
    // No preview: the worker has already journalled the failure.
    const QString message = traduire(message_echec()).arg(raison);
    ligne_chemin->setText(message);
    // The field is a single line and may cut a long reason short; the tool tip keeps the whole
    // sentence within reach.
    ligne_chemin->setToolTip(message);
    // Setting the text leaves the cursor at its end, which would scroll a long sentence to its
    // tail. Position 0 shows its beginning.
    ligne_chemin->setCursorPosition(0);
    ligne_chemin->show();
    layout()->activate();
    // Wide enough for the whole sentence, up to the finished width.
    const int texte = QFontMetrics(ligne_chemin->font()).horizontalAdvance(message) + 40;
    // A sentence 700 pixels wide asks for 740 and gets it; one of 300 is raised to 500 and one of
    // 1500 is held at 1200.
    resize(std::clamp(texte, taille_depart.width(), taille_finale.width()), minimumSizeHint().height());
}

void Fenetre_barre_sortie_html::arreter_travail()
{
    // A worker that has already ended ignores the request.
    if (calcul_thread)
        calcul_thread->arreter();
}

Fenetre_barre_sortie_html_vers_img::Fenetre_barre_sortie_html_vers_img(QWidget *parent)
    : Fenetre_barre_sortie_html({QStringLiteral("TolVani : Traitement html"),
                                 QStringLiteral("visionneuse_image_html"),
                                 QStringLiteral("ligne_chemin_enregistrement_html_zip")},
                                parent)
{
}

// Must return a new object at every call, because the base class deletes the previous worker
// before asking for another.
TravailConversionHtml *Fenetre_barre_sortie_html_vers_img::creer_travail()
{
    return new CalculThreadHtmlImg(this);
}

// The name is fixed and the file's existence is not checked here: a missing picture shows up in
// redim_img() as a height of 0.
QString Fenetre_barre_sortie_html_vers_img::image_apercu() const
{
    return chemin_donnees(QLatin1String(fichier_travail::html_vers_image));
}

QString Fenetre_barre_sortie_html_vers_img::texte_chemin() const
{
    // With no stored path the sentence is still shown, ending after its colon.
    return traduire("Votre fichier html (zippé) a été enregistré ici : %1")
        .arg(lire_texte(QLatin1String(cle::chemin_sauv_html_zip)).value_or(QString()));
}

// Returned untranslated: montrer_echec() translates it and then puts the reason in.
const char *Fenetre_barre_sortie_html_vers_img::message_echec() const
{
    return message_echec_image;
}

Fenetre_barre_sortie_html_pdf_vers_pdf::Fenetre_barre_sortie_html_pdf_vers_pdf(QWidget *parent)
    : Fenetre_barre_sortie_html({QStringLiteral("TolVani : Traitement PDF"),
                                 QStringLiteral("visionneuse_image_pdf"),
                                 QStringLiteral("ligne_chemin_enregistrement_pdf")},
                                parent)
{
}

TravailConversionHtml *Fenetre_barre_sortie_html_pdf_vers_pdf::creer_travail()
{
    return new CalculThreadHtmlPDF(this);
}

QString Fenetre_barre_sortie_html_pdf_vers_pdf::image_apercu() const
{
    const QDir dossier(repertoire_donnees());
    // The rest of the name is left open, so the first match by name is used. That order compares
    // characters: a name ending in 10 comes before the same name ending in 2.
    const QStringList noms = dossier.entryList({QStringLiteral("pdf_png_final*")}, QDir::Files, QDir::Name);
    // An empty path tells the caller there is no picture; the preview then gets a height of 0
    // while the path line is still shown.
    return noms.isEmpty() ? QString() : dossier.filePath(noms.first());
}

QString Fenetre_barre_sortie_html_pdf_vers_pdf::texte_chemin() const
{
    return traduire("Votre fichier PDF a été enregistré ici : %1")
        .arg(lire_texte(QLatin1String(cle::chemin_sauv_pdf)).value_or(QString()));
}

const char *Fenetre_barre_sortie_html_pdf_vers_pdf::message_echec() const
{
    return message_echec_pdf;
}

/*
 * Shows a page of program and system facts in a text browser that fills the tab. The constructor
 * gathers what is known at once, composes the page with a placeholder for wkhtmltopdf's version,
 * then starts a reader whose answer completes it. The facts stay in versions and systeme, so
 * composer() can rebuild the whole page from them.
 */
#include "info.h"

#include "chemin_data_ressources.h"
#include "ouverture_navigateur.h"
#include "signalement.h"
#include "traduction.h"
#include "version_wkhtmltopdf.h"
#include "zone_texte_terminal.h"

#include <QGridLayout>
#include <QScrollBar>
#include <QTextBrowser>

Info::Info(QWidget *parent) : QWidget(parent)
{
    texteBrowser = new QTextBrowser(this);
    texteBrowser->setObjectName(QStringLiteral("texteBrowser"));
    texteBrowser->setAccessibleName(traduire("Informations et documentation"));
    habiller_zone_texte(texteBrowser);
    fonte(texteBrowser);
    // Links go to the system's browser; the page itself never navigates.
    texteBrowser->setOpenLinks(false);
    texteBrowser->setOpenExternalLinks(false);
    // Legible on the grey background.
    texteBrowser->document()->setDefaultStyleSheet(QStringLiteral("a { color: #c8dcff; }"));

    auto *grille = new QGridLayout(this);
    grille->setSpacing(10);
    grille->addWidget(texteBrowser, 0, 0);

    // The placeholder goes in after this assignment, which replaces the whole structure and leaves
    // wkhtmltopdf empty.
    versions = versions_bibliotheques();
    versions.wkhtmltopdf = traduire("(version en cours de lecture)");
    systeme = renseignements_systeme();
    composer();

    // With setOpenLinks(false) the browser still emits anchorClicked, and that is how a click
    // reaches ouvrir_lien().
    connect(texteBrowser, &QTextBrowser::anchorClicked, this, &Info::ouvrir_lien);
    lecture_version = new LectureVersionWkhtmltopdf(this);
    // Connected before start(), so that an early answer is not lost.
    connect(lecture_version, &LectureVersionWkhtmltopdf::reponse, this, &Info::version_wkhtmltopdf);
    lecture_version->start();
}

void Info::fonte(QWidget *widget)
{
    fonte_zone_texte(widget);
}

void Info::composer()
{
    // The reader keeps their place when the page is filled in.
    const int position = texteBrowser->verticalScrollBar()->value();
    // setHtml() replaces the document and loses the scroll position, hence the value read before
    // and set again after.
    texteBrowser->setHtml(document_informations(
        versions, systeme, ressource_tolvani(QStringLiteral("logo_tolvani_general_664x280.png"))));
    texteBrowser->verticalScrollBar()->setValue(position);
}

void Info::version_wkhtmltopdf(const QString &texte)
{
    versions.wkhtmltopdf = texte;
    composer();
}

void Info::ouvrir_lien(const QUrl &adresse)
{
    if (!ouvrir_dans_navigateur(adresse))
        signaler_echec(traduire("La page %1 n'a pas pu être ouverte : aucun navigateur web n'a répondu")
                           .arg(adresse.toString()));
}

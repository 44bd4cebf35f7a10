/*
 * Builds a wide row of widgets on request and uses it to export the exhibition as a zipped html
 * catalogue or as a PDF. The opening button asks a yes/no question, and a yes fills the row from
 * the stored comments, works and thumbnail widths. Edits to a work's comment or width are stored
 * at once; an export collects the texts again, has the page built, asks for a target path and
 * opens a conversion dialog. The members describing the row are keyed by a work's position and
 * point into it, so row and members must be dropped together, as the update does.
 */
#include "tolvani_export_html.h"

#include "acces_donnees.h"
#include "apercu_image.h"
#include "archive_zip.h"
#include "chemin_data_ressources.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "copie_oeuvre.h"
#include "curseur_occupe.h"
#include "diagnostics.h"
#include "dialogues.h"
#include "entrees_sorties_image.h"
#include "fenetre_barre_sortie_html.h"
#include "ligne_horizontale_ligne_verticale.h"
#include "manuel.h"
#include "noms_catalogue.h"
#include "push_button_icone_gauche.h"
#include "recherche_navigateur_web_linux.h"
#include "reglages.h"
#include "signalement.h"
#include "style_bleu.h"
#include "traduction.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <exception>

namespace {

// The two default comments are shown as they stand, untranslated.
const char texte_defaut_exposition[] = "Expliquez ici les raisons de cette exposition (où, quand, comment). "
                                       "Veuillez supprimer ce texte et insérer le votre !";
// This text holds markup, so ajouter_oeuvre shows it with setHtml, while a stored comment goes
// through setPlainText. Reading the field back with toPlainText gives the words without the tags.
const char texte_defaut_oeuvre[] =
    "<b>Il vous est fortement conseillé d'écrire votre commentaire ici une fois toutes les oeuvres "
    "modifiées (ajouter/supprimer), ... de même pour la taille de la future vignette !</b> Expliquez ici "
    "les renseignements et commentaires sur cette 'oeuvre'. Veuillez supprimer ce texte et insérer le "
    "votre !";

// Width in pixels of the preview shown in the row. It is independent of the spin box, which sets
// the width of the exported thumbnail.
constexpr int largeur_apercu = 90;

QString style_orange()
{
    return QStringLiteral("QPushButton {background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                          "stop: 0 #fbc602, stop: 1 #fb3e02);border-style: solid;border-width: "
                          "2px;border-radius: 8px;border-color: #fbc602;padding: 3px} QPushButton:pressed "
                          "{background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 #f7ed8b, "
                          "stop: 1 #fb8a02);border-style: solid;border-width: 2px;border-radius: "
                          "8px;border-color: #fbc602;padding: 3px}");
}

// The field is returned without a parent; adding it to the row's layout makes it a child of the
// row, which then deletes it.
QTextEdit *champ_texte(int largeur, int hauteur, const QString &nom_accessible)
{
    auto *champ = new QTextEdit;
    champ->setFixedSize(largeur, hauteur);
    // Tab leaves the field, so that every control of the row is reached by keyboard.
    champ->setTabChangesFocus(true);
    champ->setAccessibleName(nom_accessible);
    return champ;
}

} // namespace

// Hands out a reference to one object shared by all callers, so a root folder or launcher replaced
// through it stays in force for later help requests. The default launcher starts the program
// detached, so the browser goes on after this program ends.
LancementAide &lancement_aide()
{
    static LancementAide lancement{QStringLiteral("/usr"),
                                   [](const QString &programme, const QStringList &arguments) {
                                       return QProcess::startDetached(programme, arguments);
                                   }};
    return lancement;
}

Tolvani_Export_Html::Tolvani_Export_Html(QWidget *parent) : QWidget(parent)
{
    chemin_tempo_system_exploit = repertoire_donnees();
    // Taken once at construction: dossier_de_depart falls back on this folder even if the process
    // has changed directory since.
    chemin_rep_courant = QDir::currentPath();

    auto *disposition = new QVBoxLayout(this);
    disposition->setAlignment(Qt::AlignVCenter);

    bouton_affichage_outils_capture = new PushButtonIconeGauche(
        traduire("Afficher les outils de sortie en html/pdf"),
        QIcon(ressource_tolvani(QStringLiteral("icone_plus_tolvani_256x256.png"))), QSize(16, 16));
    bouton_affichage_outils_capture->setObjectName(QStringLiteral("bouton_affichage_outils_capture"));
    bouton_affichage_outils_capture->setFixedWidth(400);
    bouton_affichage_outils_capture->setToolTip(
        traduire("Charge (et affiche) les outils d'exportation en html/pdf"));
    disposition->addWidget(bouton_affichage_outils_capture, 0, Qt::AlignHCenter);

    listbox = new QListWidget;
    listbox->setObjectName(QStringLiteral("listbox"));
    listbox->setStyleSheet(QStringLiteral("QListWidget{background: rgb(150, 150, 150);}"));
    // garder_visible adds distances in pixels to the value of the scroll bar, so the bar has to
    // count pixels and not items.
    listbox->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    listbox->setAccessibleName(traduire("Outils d'exportation en html/pdf"));
    // Stays hidden until construire_rangee has a row to put in it; until then the button is the
    // way in.
    listbox->hide();
    disposition->addWidget(listbox);

    connect(bouton_affichage_outils_capture, &QPushButton::clicked, this,
            &Tolvani_Export_Html::widgets_interface);
    // The row is far wider than the list: the control that takes the focus is scrolled into view.
    suivi_focus = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget *, QWidget *maintenant) { garder_visible(maintenant); });
}

Tolvani_Export_Html::~Tolvani_Export_Html()
{
    // Left alone, this connection would last until the QObject destructor, which runs after the
    // QWidget destructor has deleted the children. A focus change during that deletion would call
    // garder_visible on a list that is going away.
    disconnect(suivi_focus);
}

std::optional<QString> Tolvani_Export_Html::repertoire_chemin_configuration(const QString &chem_tempo_1) const
{
    return lire_premiere_ligne_non_vide(chem_tempo_1);
}

// Gives the thumbnail size for a wanted width, or nothing when the file is missing or its header
// cannot be read. Exceptions are caught and logged here, so callers have a single result to test.
// calcHauteur_img changes only on success, which makes the returned value the one to rely on after
// a failure.
std::optional<QSize> Tolvani_Export_Html::redim_img(const QString &chemin, int largeur)
{
    if (!QFileInfo(chemin).isFile())
        return std::nullopt;
    try {
        OperationVips operation;
        const EnteteImage entete = lire_entete(chemin);
        const QSize taille = taille_vignette(QSize(entete.largeur, entete.hauteur), largeur);
        calcHauteur_img = taille.height();
        return taille;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("Taille de la vignette", erreur);
        return std::nullopt;
    }
}

void Tolvani_Export_Html::widgets_interface()
{
    // The optional is kept beside the parsed list because an empty list alone would not say
    // whether any stored data could be read; construire_rangee receives both facts.
    const std::optional<QStringList> lignes_commentaires =
        lire_donnee(cle::commentaires_expo_oeuvres_sortie_html_pdf);
    const QStringList commentaires_stockes =
        lignes_commentaires ? analyser_commentaires(*lignes_commentaires) : QStringList();

    const bool accord = Dialogues::courant().question_oui_non(
        this, traduire("Répondez par Oui ou par Non"),
        traduire("L'exportation en html ou pdf de votre exposition ne pourra s'effectuer correctement "
                 "<b><font color='red'>que si vous avez visualisé l'exposition à la fin de l'accrochage "
                 "des oeuvres (clic sur le bouton Visuel)</font></b>.<br /><b><font "
                 "color='red'>N'oubliez</font> donc <font color='red'>pas de visualiser le mur "
                 "d'exposition à chaque modification !</font></b><br /><b>Etes-vous d'accord avec cela "
                 "?</b>"));
    if (!accord) {
        // Without a row the page would be left empty: the way back in returns.
        if (listbox->count() == 0) {
            // This case follows an update: fonction_mise_a_jour has already removed the row when
            // the question is asked. The opening button, hidden by construire_rangee, has to come
            // back or nothing would be left to click.
            listbox->hide();
            bouton_affichage_outils_capture->show();
        }
        return;
    }
    construire_rangee(commentaires_stockes, lignes_commentaires.has_value());
}

// The first stored comment belongs to the exhibition and the following ones to the works in order.
// The method fills the members that the export, update and width slots read, so it expects them
// empty, either at the start or after oublier_rangee.
void Tolvani_Export_Html::construire_rangee(const QStringList &commentaires_stockes,
                                            bool commentaires_presents)
{
    listbox->show();
    auto *rangee = new QWidget;
    rangee->setObjectName(QStringLiteral("rangee_export"));
    auto *disposition = new QHBoxLayout(rangee);
    // Holds the row at the size its contents ask for instead of letting it be squeezed to the
    // width of the list; the list scrolls sideways over it.
    disposition->setSizeConstraint(QLayout::SetFixedSize);

    textedit_com_exposition = champ_texte(430, 60, traduire("Commentaire de l'exposition"));
    textedit_com_exposition->setObjectName(QStringLiteral("textedit_com_exposition"));
    // A first comment that is stored but empty leaves the field empty; the default text is for the
    // case where there is no comment at all. The works differ on this point: an empty comment
    // brings their default text back.
    if (commentaires_presents && !commentaires_stockes.isEmpty())
        textedit_com_exposition->setPlainText(commentaires_stockes.first());
    else
        textedit_com_exposition->setPlainText(QString::fromUtf8(texte_defaut_exposition));
    liste_renseignements_expo = {textedit_com_exposition};
    disposition->addWidget(textedit_com_exposition);
    disposition->addWidget(new Ligne_Verticale);

    // A list of loaded works that cannot be read counts as empty, whereas the list of removed
    // works is passed on as an optional, which keeps "no list" distinct from "empty list".
    liste_des_oeuvres = oeuvres_exposees(lire_donnee(cle::capture_oeuvres_chargees).value_or(QStringList()),
                                         lire_donnee(cle::capture_oeuvres_supprimees));
    // These names serve as file names in the data folder and as entry names in the zip. Two works
    // both called photo.jpg in different folders therefore need two different names, or one copy
    // would replace the other.
    const QStringList noms_copies = noms_copies_distincts(liste_des_oeuvres);
    // A list file that is there but cannot be read is told apart from no file.
    const std::optional<QStringList> lignes_largeurs =
        donnee_presente(cle::taille_vignettage_export_html_pdf)
            ? lire_donnee(cle::taille_vignettage_export_html_pdf)
            : std::optional<QStringList>(QStringList());
    // mid(1) drops the exhibition's comment, which lines the rest up with the works: with three
    // works, stored comments 1, 2 and 3 become 0, 1 and 2. noms_copies is read at the same index,
    // so it must have one name for each work, in the same order.
    for (int position = 0; position < liste_des_oeuvres.size(); ++position)
        ajouter_oeuvre(rangee, liste_des_oeuvres[position], noms_copies[position], position,
                       commentaires_presents ? commentaires_stockes.mid(1) : QStringList(), lignes_largeurs);

    disposition->addWidget(new Ligne_Verticale);
    bouton_valider_html =
        bouton_rangee(traduire("Enregistrer html"), "icone_changements_de_configuration_256x256.png",
                      traduire("Pour enregistrer le fichier html"), 150, style_bouton_degrade_bleu());
    bouton_mise_a_jour = bouton_rangee(
        QString(), "icone_revenir_aux_reglages_par_defaut_tolvani_256x256.png",
        traduire("Permet de mettre à jour après des modifications (par exemple en rajoutant,") +
            QLatin1Char('\n') +
            traduire("en supprimant des oeuvres ou bien en modifiant la taille des futures vignettes)"),
        50, style_orange());
    bouton_valider_pdf =
        bouton_rangee(traduire("Enregistrer pdf"), "icone_changements_de_configuration_256x256.png",
                      traduire("Pour enregistrer dans un fichier PDF"), 150, style_bouton_degrade_bleu());
    bouton_aide =
        bouton_rangee(QString(), "icone_aide_version_tolvani_256x256.png",
                      traduire("Pour montrer la démarche d'utilisation"), 50, style_bouton_degrade_bleu());
    bouton_valider_html->setObjectName(QStringLiteral("bouton_valider_html"));
    bouton_mise_a_jour->setObjectName(QStringLiteral("bouton_mise_a_jour"));
    bouton_valider_pdf->setObjectName(QStringLiteral("bouton_valider_pdf"));
    bouton_aide->setObjectName(QStringLiteral("bouton_aide"));
    for (QPushButton *bouton : {bouton_valider_html, bouton_mise_a_jour, bouton_valider_pdf, bouton_aide})
        disposition->addWidget(bouton);

    // The constructor adds the item to the list, and setItemWidget then makes the list the owner
    // of the row.
    auto *item = new QListWidgetItem(listbox);
    listbox->setItemWidget(item, rangee);
    // Measured in its place: the list's style sheet changes the margins.
    rangee->ensurePolished();
    // The hint is right only after the polished style has been applied and the layout recomputed.
    // The item keeps the size it is given, so a hint read earlier could cut the row.
    rangee->layout()->activate();
    item->setSizeHint(rangee->sizeHint());
    // With the button hidden, a second row cannot be started while this one exists; it would
    // overwrite the pointers held for the first. Replacing the row goes through
    // fonction_mise_a_jour.
    bouton_affichage_outils_capture->hide();

    // These four connections have this object as receiver, which is what lets fonction_mise_a_jour
    // cut them before the row is deleted.
    connect(bouton_valider_html, &QPushButton::released, this, &Tolvani_Export_Html::fonction_export_html);
    connect(bouton_valider_pdf, &QPushButton::released, this, &Tolvani_Export_Html::fonction_export_pdf);
    connect(bouton_mise_a_jour, &QPushButton::released, this, &Tolvani_Export_Html::fonction_mise_a_jour);
    connect(bouton_aide, &QPushButton::released, this, &Tolvani_Export_Html::fonction_aide);
}

// Adds the widgets of one work to the row, copies its file into the data folder and records an
// EntreeOeuvre for the exports. The position counts from 0 and is the key in all the dictionaries;
// the texts read out to the user show position + 1. Calls must come in increasing position without
// gaps, because fonction_spin_chang_taille_html_pdf stops at the first missing key.
void Tolvani_Export_Html::ajouter_oeuvre(QWidget *rangee, const QString &chemin, const QString &nom_copie,
                                         int position, const QStringList &commentaires_stockes,
                                         const std::optional<QStringList> &lignes_largeurs)
{
    using Gestionnaire = void (Tolvani_Export_Html::*)();
    // The order matters: the entry at index n serves the work at position n. Positions from 20 on
    // are connected straight to the common slot, which the numbered ones call as well, so the 21st
    // work behaves like the others.
    static constexpr std::array<Gestionnaire, 20> gestionnaires{
        &Tolvani_Export_Html::fonction_spin_chang_taille_0_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_1_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_2_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_3_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_4_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_5_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_6_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_7_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_8_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_9_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_10_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_11_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_12_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_13_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_14_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_15_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_16_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_17_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_18_html_pdf,
        &Tolvani_Export_Html::fonction_spin_chang_taille_19_html_pdf,
    };

    // The cast depends on construire_rangee having given the row a QHBoxLayout before this call.
    // Widgets appear from left to right in the order they are added.
    auto *disposition = static_cast<QHBoxLayout *>(rangee->layout());
    const QString nom = nom_fichier_oeuvre(chemin);
    const int numero = position + 1;

    auto *apercu = champ_texte(120, 60, traduire("Aperçu de l'oeuvre %1 : %2").arg(numero).arg(nom));
    apercu->setObjectName(QStringLiteral("apercu_oeuvre_%1").arg(position));
    apercu->setReadOnly(true);
    const std::optional<QSize> taille_apercu = redim_img(chemin, largeur_apercu);
    if (taille_apercu) {
        // Shown decoded upright and in sRGB: the text widget would draw a
        // phone's portrait photo on its side, from the file as stored.
        QUrl source = QUrl::fromLocalFile(chemin);
        const QImage image = image_apercu(chemin, QSize(largeur_apercu, taille_apercu->height()));
        // If no image could be decoded, source still holds the address of the file and the text
        // widget loads it itself.
        if (!image.isNull()) {
            // This address is a key into the resources of the document, not a place on disk. The
            // img tag below finds the picture because it uses the same URL as addResource.
            source = QUrl(QStringLiteral("apercu-oeuvre:%1").arg(position));
            apercu->document()->addResource(QTextDocument::ImageResource, source, image);
        }
        // The path goes into an attribute, so it is escaped: a quote in a file name would
        // otherwise end the title early. It is also the last value filled in, since a "%2" inside
        // a file name would be taken for a marker by a later arg.
        apercu->setHtml(QStringLiteral("<center><img src=\"%1\" width=\"%2\" height=\"%3\" title=\"%4\" />")
                            .arg(source.toString(QUrl::FullyEncoded).toHtmlEscaped())
                            .arg(largeur_apercu)
                            .arg(taille_apercu->height())
                            .arg(chemin.toHtmlEscaped()));
    } else {
        // Without a size there is no picture to lay out; the path still shows which work the
        // controls belong to.
        apercu->setPlainText(chemin);
    }
    dico_chemin_oeuvres.insert(position, apercu);
    disposition->addWidget(apercu);

    auto *commentaire =
        champ_texte(430, 60, traduire("Commentaire de l'oeuvre %1 : %2").arg(numero).arg(nom));
    commentaire->setObjectName(QStringLiteral("commentaire_oeuvre_%1").arg(position));
    // value() returns an empty string past the end of the list, so a work with no stored comment
    // gets the default text instead of causing an out-of-range access.
    const QString stocke = commentaires_stockes.value(position);
    if (stocke.isEmpty())
        commentaire->setHtml(QString::fromUtf8(texte_defaut_oeuvre));
    else
        commentaire->setPlainText(stocke);
    dico_commmentaires_oeuvres.insert(position, commentaire);
    disposition->addWidget(commentaire);

    auto *etiquette = new QLabel(traduire("Taille de la future vignette : "));
    auto *boite = new QSpinBox;
    boite->setObjectName(QStringLiteral("largeur_vignette_%1").arg(position));
    boite->setFixedWidth(100);
    // The range has to be set before the value, because QSpinBox clamps setValue to its current
    // range. That range is 0 to 99 by default, so a stored width of 200 set first would become 99.
    boite->setRange(largeur_vignette_minimum, largeur_vignette_maximum);
    boite->setSingleStep(1);
    boite->setValue(largeur_vignette_lue(lignes_largeurs, position));
    boite->setAccessibleName(traduire("Taille de la future vignette de l'oeuvre %1").arg(numero));
    etiquette->setBuddy(boite);
    label_redim_vignettes.insert(position, etiquette);
    dico_spin_largeur_img.insert(position, boite);
    disposition->addWidget(etiquette);
    disposition->addWidget(boite);
    disposition->addStretch();
    // Position 19 takes the last entry of the table and 20 would read past it. Connecting only
    // after setValue matters too: filling the box would otherwise rewrite the stored widths while
    // the boxes of the following works do not exist yet.
    if (position < int(gestionnaires.size()))
        connect(boite, qOverload<int>(&QSpinBox::valueChanged), this, gestionnaires[size_t(position)]);
    else
        connect(boite, qOverload<int>(&QSpinBox::valueChanged), this,
                &Tolvani_Export_Html::fonction_spin_chang_taille_html_pdf);

    // The second call uses the chosen width, not that of the preview. The result is fixed in the
    // entry below, so a later change of the box leaves this entry as it is until the row is
    // rebuilt.
    std::optional<QSize> taille = redim_img(chemin, boite->value());
    if (!taille) {
        signaler_echec(
            traduire("L'image de l'oeuvre %1 ne peut plus être lue : sa vignette sera carrée").arg(chemin));
        // An unreadable image with a chosen width of 200 is entered as 200x200, so the entry still
        // has a size the page can use.
        taille = QSize(boite->value(), boite->value());
    }
    // A failed copy is reported but does not remove the work from the row; enregistrement_zip_html
    // tries again for copies that are not on disk.
    if (const Resultat copie = copier_oeuvre(chemin, chemin_donnees(nom_copie)); !copie)
        signaler_echec(copie.raison());

    // The entry keeps a pointer to the comment field, not its text, so that recup_donnees_oeuvres
    // reads what is in the field at that moment. The signal is connected last, so setting the
    // initial text does not trigger a write from a half-built row.
    liste_widgets_oeuvres.append({nom_copie, chemin, commentaire, position, *taille});
    connect(commentaire, &QTextEdit::textChanged, this, &Tolvani_Export_Html::recup_donnees_oeuvres);
}

QPushButton *Tolvani_Export_Html::bouton_rangee(const QString &texte, const char *icone, const QString &bulle,
                                                int largeur, const QString &style)
{
    auto *bouton = new QPushButton(QIcon(ressource_tolvani(QLatin1String(icone))), texte);
    bouton->setToolTip(bulle);
    // Applied before the width is worked out, since the padding and border of the style count in
    // sizeHint.
    bouton->setStyleSheet(style);
    // Wider than asked only when the text would be cut in the font in use.
    bouton->setFixedWidth(qMax(largeur, bouton->sizeHint().width()));
    // A button showing only its icon is named by its tool tip.
    bouton->setAccessibleName(texte.isEmpty() ? bulle : texte);
    return bouton;
}

// Runs on each focus change in the application, hence the first test: the widget is null when
// nothing has the focus, and it may lie outside the list. mapTo also requires the viewport to be
// an ancestor of the control.
void Tolvani_Export_Html::garder_visible(QWidget *controle)
{
    if (!controle || !listbox->viewport()->isAncestorOf(controle))
        return;
    const QRect zone(controle->mapTo(listbox->viewport(), QPoint(0, 0)), controle->size());
    QScrollBar *barre = listbox->horizontalScrollBar();
    const int visible = listbox->viewport()->width();
    // Positions are relative to the visible part, so a left edge at -30 moves the bar back by 30.
    // For a control from 550 to 979 in a viewport 600 wide, the bar advances by min(550, 380) =
    // 380 and the control ends at 599. For one wider than the viewport, from 100 to 899, min(100,
    // 300) = 100 brings its start to the left edge rather than its end to the right.
    if (zone.left() < 0)
        barre->setValue(barre->value() + zone.left());
    else if (zone.right() >= visible)
        barre->setValue(barre->value() + std::min(zone.left(), zone.right() - visible + 1));
}

void Tolvani_Export_Html::fonction_spin_chang_taille_html_pdf()
{
    QVector<int> valeurs;
    // Positions are tried from 0 up to the first one without a box, which gives the widths in the
    // order of the works whatever the order of the container. All the widths are written again,
    // not just the one that changed.
    for (int position = 0; dico_spin_largeur_img.contains(position); ++position)
        valeurs << dico_spin_largeur_img.value(position)->value();
    liste_largeur_img = lignes_largeurs_vignettes(valeurs);
    // The sizes of the row stay: a change reaches the catalogue with the next update.
    ecrire_donnee_signalee(cle::taille_vignettage_export_html_pdf, liste_largeur_img.join(QString()));
}

// This slot and the nineteen after it only forward to the common one, which reads all the boxes
// and so does not need to know which of them changed. ajouter_oeuvre chooses among them by
// position.
void Tolvani_Export_Html::fonction_spin_chang_taille_0_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_1_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_2_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_3_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_4_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_5_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_6_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_7_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_8_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_9_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_10_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_11_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_12_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_13_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_14_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_15_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_16_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_17_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_18_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}
void Tolvani_Export_Html::fonction_spin_chang_taille_19_html_pdf()
{
    fonction_spin_chang_taille_html_pdf();
}

// Rebuilds the catalogue data from the fields: the texts are read now, while name, position and
// size are those recorded by ajouter_oeuvre. The result replaces liste_oeuvres_donnees_finales,
// which construire_document hands to the page, and the texts are stored for the next time a row is
// built.
void Tolvani_Export_Html::recup_donnees_oeuvres()
{
    DonneesCatalogue donnees;
    donnees.commentaire_exposition =
        textedit_com_exposition ? textedit_com_exposition->toPlainText() : QString();
    QStringList commentaires;
    // The comments follow the order of the works, which is how each one finds its work again when
    // the row is rebuilt.
    for (const EntreeOeuvre &entree : liste_widgets_oeuvres) {
        const QString commentaire = entree.commentaire->toPlainText();
        donnees.oeuvres.append({entree.nom_fichier, commentaire, entree.position, entree.taille});
        commentaires << commentaire;
    }
    liste_oeuvres_donnees_finales = donnees;

    // Written at every key stroke: a failure is shown once, until a write succeeds again.
    if (ecrire_donnee(cle::commentaires_expo_oeuvres_sortie_html_pdf,
                      former_commentaires(donnees.commentaire_exposition, commentaires))) {
        echec_commentaires_signale = false;
    } else if (!echec_commentaires_signale) {
        echec_commentaires_signale = true;
        signaler_echec(traduire("Les commentaires du catalogue n'ont pas pu être enregistrés dans %1")
                           .arg(repertoire_donnees()));
    }
}

// Empties the members that point into the row but deletes no widget; that is left to
// fonction_mise_a_jour. A new member holding a widget of the row must be reset here as well, or it
// would point at a deleted widget after an update.
void Tolvani_Export_Html::oublier_rangee()
{
    dico_chemin_oeuvres.clear();
    dico_commmentaires_oeuvres.clear();
    dico_spin_largeur_img.clear();
    label_redim_vignettes.clear();
    liste_widgets_oeuvres.clear();
    liste_oeuvres_donnees_finales = DonneesCatalogue();
    liste_renseignements_expo.clear();
    liste_des_oeuvres.clear();
    textedit_com_exposition = nullptr;
    bouton_valider_html = bouton_mise_a_jour = bouton_valider_pdf = bouton_aide = nullptr;
}

void Tolvani_Export_Html::fonction_mise_a_jour()
{
    if (listbox->count() == 0)
        return;
    // currentRow() is -1 when nothing is selected, and the last row is then taken.
    const int rang = listbox->currentRow() >= 0 ? listbox->currentRow() : listbox->count() - 1;
    QListWidgetItem *item = listbox->item(rang);
    // The old widgets live on until the deferred deletion. If their connections stayed, a late
    // signal could run recup_donnees_oeuvres on the emptied members and overwrite the stored
    // comments.
    if (QWidget *rangee = listbox->itemWidget(item)) {
        // The update button that called us lives in this row: it goes once its signal is over.
        for (QObject *enfant : rangee->findChildren<QObject *>())
            enfant->disconnect(this);
        listbox->removeItemWidget(item);
        rangee->hide();
        rangee->deleteLater();
    }
    // takeItem only detaches the item and passes its ownership to the caller, hence the delete.
    delete listbox->takeItem(rang);
    // Must come before widgets_interface: a refusal there builds no new row, and the members would
    // go on pointing into the old one. After an acceptance the positions start again from 0.
    oublier_rangee();
    widgets_interface();
}

bool Tolvani_Export_Html::construire_document()
{
    // The object stays in the member because enregistrement_zip_html later asks it for the path of
    // the page. The previous one is destroyed only after the new one has been built.
    export_html = std::make_unique<Tolvani_Conversion_Html>(liste_oeuvres_donnees_finales);
    if (export_html->ecrit())
        return true;
    // Without its page the archive or the PDF would be of no use.
    signaler_echec(traduire("Le catalogue n'a pas pu être écrit dans %1").arg(repertoire_donnees()));
    return false;
}

void Tolvani_Export_Html::fonction_export_html()
{
    // A row built but not edited has not yet passed through this call, and
    // liste_oeuvres_donnees_finales would still be empty when the page is built.
    recup_donnees_oeuvres();
    if (!construire_document())
        return;
    // The test uses the completed path held by the member, so the dialog opens only when the
    // archive is really there.
    if (enregistrement_zip_html() && QFileInfo(enregistrer_html_zip).isFile())
        ouvrir_conversion_image();
}

void Tolvani_Export_Html::fonction_export_pdf()
{
    recup_donnees_oeuvres();
    if (!construire_document())
        return;
    // enregistrement_pdf settles and stores the path without writing a PDF, so there is no file to
    // test here as there is for the zip.
    if (enregistrement_pdf())
        ouvrir_conversion_pdf();
}

QString Tolvani_Export_Html::dossier_de_depart() const
{
    // Three cases are told apart: a configured folder is used as it is; data that is present but
    // cannot be read leads to the home folder; data that is absent, or readable without a usable
    // first line, leads to the folder noted at construction.
    const QString cle_dossier = QLatin1String(cle::chem_sauv_rep_expo_html);
    if (const auto configure = repertoire_chemin_configuration(cle_dossier))
        return *configure;
    if (donnee_presente(cle_dossier) && !lire_donnee(cle_dossier))
        return QDir::homePath();
    return chemin_rep_courant;
}

bool Tolvani_Export_Html::enregistrement_zip_html()
{
    const QString choisi = Dialogues::courant().nom_fichier_sauvegarde(
        this, traduire("Enregistrer le html dans un fichier zip"), dossier_de_depart(),
        traduire("Fichier zip (.zip) (*.zip)"));
    // An empty name means the dialog was cancelled: the export ends without a message and the path
    // of the previous export stays in the member.
    if (choisi.isEmpty())
        return false;
    // The path is kept in a data file read back as its first line.
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Rien n'a été enregistré : %1").arg(*raison));
        return false;
    }
    enregistrer_html_zip = nom_avec_suffixe_export(choisi, QStringLiteral(".zip"));
    diagnostic(traduire("Chemin de l'enregistrement du fichier html en zip :") + QLatin1Char(' ') +
               enregistrer_html_zip);
    // A failure to store the path does not stop this export, because the archive below is written
    // from the member. enregistrement_pdf does give up in the same case.
    ecrire_donnee_signalee(cle::chemin_sauv_html_zip, enregistrer_html_zip);

    CurseurOccupe occupe;
    QStringList copies;
    // Missing copies are made again from the original just before zipping. A copy that fails here
    // is not reported: fonction_creation_zip leaves out the files it does not find.
    for (const EntreeOeuvre &entree : liste_widgets_oeuvres) {
        copies << chemin_donnees(entree.nom_fichier);
        // Deleting an artwork removes the copies of its file name, which may be another artwork's.
        if (!QFileInfo(copies.last()).isFile())
            (void)copier_oeuvre(entree.chemin_source, copies.last());
    }
    // The capture and the page are passed as lists so that an empty list can stand for "none"; the
    // archive is then made without that part.
    const QString capture = chemin_donnees(QLatin1String(fichier_travail::capture_scene));
    const Resultat archive = fonction_creation_zip(
        enregistrer_html_zip, copies,
        export_html && export_html->ecrit() ? QStringList{export_html->chemin()} : QStringList(),
        QFileInfo(capture).isFile() ? QStringList{capture} : QStringList());
    if (!archive) {
        signaler_echec(archive.raison());
        return false;
    }
    capter_commandes_tolvani.journaliser(
        traduire("(* Info) Exportation en html. Chemin de l'enregistrement du fichier html en zip : : %1")
            .arg(enregistrer_html_zip) +
        QLatin1Char('\n'));
    return true;
}

// Entries are stored flat, under the file name without its folder, so /a/b/photo.jpg becomes
// photo.jpg. The names of the copies, the page and the capture must therefore differ from one
// another.
Resultat Tolvani_Export_Html::fonction_creation_zip(const QString &chemin_archive,
                                                    const QStringList &chemins_oeuvres,
                                                    const QStringList &chemins_document,
                                                    const QStringList &chemins_capture)
{
    QVector<EntreeArchive> entrees;
    // Copies gone since the row was built (their artwork deleted) are left out.
    for (const QString &chemin : chemins_oeuvres)
        if (QFileInfo(chemin).isFile())
            entrees.append({chemin, QFileInfo(chemin).fileName()});
    // The caller passes one page or none; the page is added only when the list holds exactly one
    // path.
    if (chemins_document.size() == 1)
        entrees.append({chemins_document.first(), QFileInfo(chemins_document.first()).fileName()});
    // No test for existence here: enregistrement_zip_html has already checked the capture before
    // passing it.
    for (const QString &chemin : chemins_capture)
        entrees.append({chemin, QFileInfo(chemin).fileName()});
    return ecrire_archive_zip(chemin_archive, entrees);
}

bool Tolvani_Export_Html::enregistrement_pdf()
{
    const QString choisi = Dialogues::courant().nom_fichier_sauvegarde(
        this, traduire("Enregistrer l'exposition sous la forme d'un fichier PDF"), dossier_de_depart(),
        traduire("Fichier pdf (.pdf) (*.pdf)"));
    if (choisi.isEmpty())
        return false;
    // The path is kept in a data file read back as its first line.
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Rien n'a été enregistré : %1").arg(*raison));
        return false;
    }
    enregistrer_pdf = nom_avec_suffixe_export(choisi, QStringLiteral(".pdf"));
    diagnostic(traduire("Chemin de l'enregistrement du fichier pdf :") + QLatin1Char(' ') + enregistrer_pdf);
    if (!ecrire_donnee_signalee(cle::chemin_sauv_pdf, enregistrer_pdf))
        return false;
    capter_commandes_tolvani.journaliser(
        traduire(
            "(* Info) Exportation sous la forme d'un fichier PDF. Chemin de l'enregistrement en PDF : %1")
            .arg(enregistrer_pdf) +
        QLatin1Char('\n'));
    return true;
}

// Each export opens a new dialog; the last one is kept until the next.
void Tolvani_Export_Html::ouvrir_conversion_image()
{
    // The dialog is a child of this widget, so without the delete each export would leave one more
    // behind until the widget itself is destroyed.
    delete barre_html_vers_img;
    barre_html_vers_img = new Fenetre_barre_sortie_html_vers_img(this);
    Dialogues::courant().executer(barre_html_vers_img);
}

void Tolvani_Export_Html::ouvrir_conversion_pdf()
{
    delete barre_html_vers_pdf;
    barre_html_vers_pdf = new Fenetre_barre_sortie_html_pdf_vers_pdf(this);
    Dialogues::courant().executer(barre_html_vers_pdf);
}

void Tolvani_Export_Html::fonction_aide()
{
    // The installed manual's catalogue section, until the program has a site.
    const auto manuel = adresse_manuel(QLatin1String(section_manuel::catalogue));
    if (!manuel) {
        signaler_echec(traduire("La page d'aide n'a pas pu être ouverte : le manuel %1 est absent")
                           .arg(QDir::toNativeSeparators(chemin_manuel())));
        return;
    }
    // Fully encoded, a space in the path of the manual becomes %20 and the address stays a valid
    // URL for the browser.
    const QString adresse_aide = manuel->toString(QUrl::FullyEncoded);
#if defined(Q_OS_WIN) || defined(Q_OS_MACOS)
    // On Windows a refusal is reported at once. On macOS Safari is tried first through the open
    // command, and the message appears only if that cannot be started either.
    if (!QDesktopServices::openUrl(QUrl(adresse_aide))) {
#if defined(Q_OS_MACOS)
        if (QProcess::startDetached(QStringLiteral("open"),
                                    {QStringLiteral("-a"), QStringLiteral("Safari"), adresse_aide}))
            return;
#endif
        signaler_echec(traduire("La page d'aide n'a pas pu être ouverte : %1").arg(adresse_aide));
    }
#else
    // On other systems both the folder searched and the way of starting the browser come from
    // lancement_aide(), so replacing them there changes what happens here.
    const QString navigateur =
        recherche_installation_navigateur_web_linux(lancement_aide().racine_navigateurs);
    if (navigateur.isEmpty()) {
        signaler_echec(
            traduire("Aucun navigateur web trouvé pour ouvrir la page d'aide : %1").arg(adresse_aide));
        return;
    }
    // The address is passed as one element of an argument list, so it needs no quoting. With the
    // default launcher, success means that the browser was started, not that it has shown the
    // page.
    if (!lancement_aide().lancer_detache(navigateur, {adresse_aide}))
        signaler_echec(
            traduire("La page d'aide n'a pas pu être ouverte avec %1 : %2").arg(navigateur, adresse_aide));
#endif
}

/*
 * Shows the capture in a graphics view and keeps it current by a timer. At each refresh afficher
 * reads the stored path, brings the capture to size, takes the picture from a cache checked
 * against the file and rebuilds the scene. The zoom buttons and the wheel change the view's
 * transform, which survives these rebuilds. m_zoom_choisi links the two sides: while it is false
 * each refresh and resize adjusts the scale, and once set it stays set, so the user's zoom is left
 * alone.
 */
#include "visionnage_tolvani_gui.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "navigation_vue.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QSaveFile>
#include <QTimer>
#include <QWheelEvent>

namespace {

QGridLayout *grille(QGroupBox *boite)
{
    auto *g = new QGridLayout(boite);
    g->setSpacing(8);
    g->setContentsMargins(4, 4, 4, 4);
    return g;
}

// A capture of another size is brought to 2520 x 720 (transparent black beyond
// the picture) and written back under a temporary name first.
void recadrer_capture(const QString &chemin)
{
    // The header tells the size: the picture is decoded only when it must change.
    const QSize taille = QImageReader(chemin).size();
    if (!taille.isValid() || taille == QSize(2520, 720))
        return;
    QImage image(chemin);
    if (image.isNull())
        return;
    // copy() fills what lies beyond the source with zeros, which are transparent only in a format
    // with alpha, hence the conversion first. A 1920 x 800 capture gains 600 transparent columns
    // on the right and loses its 80 bottom rows.
    const QImage recadree = image.convertToFormat(QImage::Format_ARGB32).copy(0, 0, 2520, 720);
    // Without commit() the QSaveFile drops its temporary file, so a failed open or encode leaves
    // the old capture in place.
    QSaveFile sortie(chemin);
    if (sortie.open(QIODevice::WriteOnly) && recadree.save(&sortie, "PNG"))
        sortie.commit();
}

} // namespace

// Members are initialised in the header's order, where m_scene comes before m_vue, which needs it.
Visionnage::Visionnage(QWidget *parent)
    : QWidget(parent), m_scene(new QGraphicsScene(this)), m_vue(new QGraphicsView(m_scene)),
      m_chemin(new QLineEdit), m_minuterie(new QTimer(this))
{
    m_scene->setBackgroundBrush(QColor(100, 100, 100));
    m_vue->setAccessibleName(traduire("Image de l'exposition"));

    auto *boite_vue = new QGroupBox;
    grille(boite_vue)->addWidget(m_vue, 0, 0);

    auto *boite_chemin = new QGroupBox;
    auto *grille_chemin = grille(boite_chemin);
    auto *etiquette = new QLabel(traduire("Chemin d'enregistrement de l'image de l'exposition :"));
    grille_chemin->addWidget(etiquette, 0, 0);
    m_chemin->setReadOnly(true);
    m_chemin->setText(traduire("Pas de chemin spécifié pour l'instant"));
    m_chemin->setAccessibleName(etiquette->text());
    etiquette->setBuddy(m_chemin);
    grille_chemin->addWidget(m_chemin, 0, 1);

    auto *boite_boutons = new QGroupBox;
    auto *grille_boutons = grille(boite_boutons);
    // One entry per button, from left to right. A largeur of 0 leaves the width to the layout, and
    // the texts are translated in the loop below.
    const struct
    {
        const char *texte;
        const char *icone;
        const char *bulle;
        int largeur;
        void (Visionnage::*action)();
    } boutons[] = {
        {N_("Zoom +"), "icone_loupe_plus_tolvani_256x256.png", N_("Zoom avant (agrandir la vue)"), 160,
         &Visionnage::afficher_zoom_avant},
        {N_("Zoom -"), "icone_loupe_moins_tolvani_256x256.png", N_("Zoom arrière (rapetisser la vue)"), 160,
         &Visionnage::afficher_zoom_arriere},
        {N_("Taille 100%"), "icone_vue_par_defaut_tolvani_256x256.png",
         N_("Affiche l'image à la taille d'origine, taille 100%"), 0,
         &Visionnage::afficher_zoom_taille_defaut},
        {N_("Taille adaptée à la fenêtre"), "icone_vue_par_defaut_tolvani_256x256.png",
         N_("L'image de l'exposition devient entièrement visible"), 0, &Visionnage::afficher_taille_adaptee},
        {N_("Revenir à la page des réglages"), "icone_3_fleches_gauche_tolvani_256x256.png",
         N_("Retourner aux réglages présents dans l'onglet Conception et exportation"), 0,
         &Visionnage::direction_onglet_conception_exportation},
    };
    int colonne = 0;
    for (const auto &b : boutons) {
        auto *bouton = new PushButtonIconeGauche(
            traduire(b.texte), QIcon(ressource_tolvani(QLatin1String(b.icone))), QSize(16, 16));
        bouton->setToolTip(traduire(b.bulle));
        if (b.largeur > 0)
            bouton->setFixedWidth(b.largeur);
        connect(bouton, &QPushButton::clicked, this, b.action);
        grille_boutons->addWidget(bouton, 1, colonne++);
    }

    auto *disposition = new QGridLayout(this);
    disposition->addWidget(boite_vue, 0, 0);
    disposition->addWidget(boite_chemin, 1, 0);
    disposition->addWidget(boite_boutons, 2, 0);

    m_minuterie->setInterval(temps_de_latence_vision);
    connect(m_minuterie, &QTimer::timeout, this, &Visionnage::afficher);
    m_minuterie->start();
}

QPixmap Visionnage::image_a_montrer()
{
    const QString capture = chemin_donnees(fichier_travail::capture_scene);
    const QString fichier =
        QFile::exists(capture) ? capture : ressource_tolvani(QStringLiteral("fond_gris.png"));
    // The path is part of the cache key because the capture can appear or vanish, and so change
    // places with the grey background.
    const QFileInfo info(fichier);
    if (fichier != m_fichier_en_cache || info.lastModified() != m_date_en_cache ||
        info.size() != m_taille_en_cache) {
        // Read from the file itself: QPixmap's own cache would hand back the
        // previous capture, known by the same name, date and size.
        m_image_en_cache = QPixmap::fromImage(QImage(fichier));
        m_fichier_en_cache = fichier;
        m_date_en_cache = info.lastModified();
        m_taille_en_cache = info.size();
    }
    return m_image_en_cache;
}

void Visionnage::afficher()
{
    // Stopped during the work and started again at the end, so a full interval runs between the
    // end of one refresh and the next.
    m_minuterie->stop();

    if (const auto chemin = lire_premiere_ligne(cle::chemin_enregistrement_image_exposition))
        m_chemin->setText(*chemin);

    // Brought to size before image_a_montrer looks at it, so the cache records the date and size
    // of the rewritten file.
    const QString capture = chemin_donnees(fichier_travail::capture_scene);
    if (QFile::exists(capture))
        recadrer_capture(capture);

    const QPixmap image = image_a_montrer();
    // clear() deletes the items, also those the buttons added, so no pointer to an item may be
    // kept across a refresh.
    m_scene->clear();
    auto *element = m_scene->addPixmap(image);
    element->setTransformationMode(Qt::SmoothTransformation);
    m_vue->setSceneRect(0, 0, image.width(), image.height());
    m_vue->show();
    ajuster_si_pas_de_zoom_choisi();

    m_minuterie->start(temps_de_latence_vision);
}

void Visionnage::ajuster_si_pas_de_zoom_choisi()
{
    if (m_zoom_choisi)
        return;
    // A 2520 x 720 picture in a 1260 x 600 viewport is shown at about half size, limited by the
    // width; one that fits is shown at 100% and not enlarged.
    const QRectF scene = m_vue->sceneRect();
    const QSize visible = m_vue->viewport()->size();
    if (scene.width() > visible.width() || scene.height() > visible.height())
        m_vue->fitInView(scene, Qt::KeepAspectRatio);
    else
        m_vue->resetTransform();
}

void Visionnage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    ajuster_si_pas_de_zoom_choisi();
}

void Visionnage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A capture rewritten within the file system's time step keeps its date
    // (and often its size): the picture is decoded again.
    m_fichier_en_cache.clear();
    afficher();
}

QGraphicsPixmapItem *Visionnage::travail_affichage()
{
    capter_commandes_tolvani.journaliser(traduire("(* Action) Visionnage de l'exposition\n"));
    // The item belongs to no scene yet: the caller must add it, and the scene then owns it.
    return new QGraphicsPixmapItem(image_a_montrer());
}

void Visionnage::ajouter_par_bouton(const char *ligne_journal)
{
    // Set so that the next refresh does not undo the transform the caller has just applied. The
    // new item lies over the current one until afficher clears the scene.
    m_zoom_choisi = true;
    QGraphicsPixmapItem *element = travail_affichage();
    element->setTransformationMode(Qt::SmoothTransformation);
    m_scene->addItem(element);
    m_vue->show();
    capter_commandes_tolvani.journaliser(traduire(ligne_journal));
}

void Visionnage::afficher_zoom_avant()
{
    // The inverse of the step in afficher_zoom_arriere, so one click each way returns to the same
    // scale; scale() multiplies the current transform, so clicks build up.
    m_vue->scale(1 / 0.95, 1 / 0.95);
    ajouter_par_bouton(N_("(* Action) Visionnage de l'exposition ... clic sur le bouton du zoom avant\n"));
}

void Visionnage::afficher_zoom_arriere()
{
    m_vue->scale(0.95, 0.95);
    ajouter_par_bouton(N_("(* Action) Visionnage de l'exposition ... clic sur le bouton du zoom arrière\n"));
}

void Visionnage::afficher_zoom_taille_defaut()
{
    m_vue->resetTransform();
    ajouter_par_bouton(
        N_("(* Action) Visionnage de l'exposition ... clic sur le bouton de l'affichage à 100%\n"));
}

void Visionnage::afficher_taille_adaptee()
{
    // The fit is made once: with the flag set, a later resize does not repeat it. Unlike the
    // automatic adjustment, it also enlarges a picture smaller than the view.
    m_zoom_choisi = true;
    QGraphicsPixmapItem *element = travail_affichage();
    element->setTransformationMode(Qt::SmoothTransformation);
    m_scene->addItem(element);
    m_vue->fitInView(element, Qt::KeepAspectRatio);
    m_vue->show();
    capter_commandes_tolvani.journaliser(traduire(
        "(* Action) Visionnage de l'exposition ... clic sur le bouton de l'affichage en vue entière\n"));
}

void Visionnage::direction_onglet_conception_exportation()
{
    Q_EMIT customSignal_onglet_retour_conception_exportation(0);
}

void Visionnage::toggleDragMode()
{
    basculer_glisser_main(m_vue);
}

void Visionnage::mousePressEvent(QMouseEvent *event)
{
    // Tests for equality: with a second button held, or Ctrl along with Shift, the mode does not
    // change.
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier)
        toggleDragMode();
    QWidget::mousePressEvent(event);
}

void Visionnage::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_vue->dragMode() == QGraphicsView::ScrollHandDrag)
        m_vue->setDragMode(QGraphicsView::NoDrag);
    QWidget::mouseReleaseEvent(event);
}

void Visionnage::wheelEvent(QWheelEvent *event)
{
    m_zoom_choisi = true;
    // The event's position is in this widget's coordinates and must be mapped to the view's, or
    // the zoom would centre beside the pointer.
    zoom_molette_autour_du_pointeur(m_vue, m_vue->mapFrom(this, event->position().toPoint()),
                                    event->angleDelta().y());
    event->accept();
}

/*
 * Runs one GIF job from a modal dialog, then plays the result or explains the failure. The
 * constructor builds every widget, hides all but the start button and enters the dialog's loop
 * itself, so the slots here run before it returns. lancement() starts the worker, whose signals
 * are queued back to the dialog: memoriser_echec() keeps a failure's reason and stop() then uses
 * it to choose between the error sentence and the player. The GIF's path is read from the stored
 * data once, at construction, and serves both the path field and playback.
 */
#include "fenetre_barre_gif_anime.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "gif_anime_thread.h"
#include "push_button_icone_gauche.h"
#include "style_bleu.h"
#include "traduction.h"
#include "valeurs_donnees.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTextLayout>

namespace {

// The preview has this fixed size, and its width governs the finished dialog: 313 plus two margins
// of 8 makes 329, just inside the 330 of taille_finale.
constexpr QSize taille_apercu{313, 450};
constexpr QSize taille_depart{500, 100};
constexpr QSize taille_finale{330, 640};

// Whether the installed fonts draw every character of the text: else Qt shows empty boxes.
bool texte_dessinable(const QString &texte, const QFont &police)
{
    // Laying the text out gives the glyphs Qt would really draw, after it has looked for
    // substitutes in other fonts. Asking the button's font alone would reject symbols that another
    // installed font supplies.
    QTextLayout mise_en_page(texte, police);
    // Lines can be created only between beginLayout() and endLayout(), and the glyph runs are read
    // once the layout is closed.
    mise_en_page.beginLayout();
    mise_en_page.createLine();
    mise_en_page.endLayout();
    // Glyph index 0 is the font's "missing character" box, so a single one is enough to refuse the
    // text.
    for (const QGlyphRun &suite : mise_en_page.glyphRuns())
        for (const quint32 glyphe : suite.glyphIndexes())
            if (glyphe == 0)
                return false;
    // A text that yields no glyphs, such as an empty one, also counts as drawable.
    return true;
}

// The play triangle or the stop square, drawn for systems whose fonts lack the
// symbol: as tall as a line of the font, so both buttons keep one height.
QIcon icone_lecture(bool lire, const QFont &police, const QColor &couleur)
{
    const QFontMetrics mesures(police);
    // Integer arithmetic: an ascent of 13 gives 39 / 4, so a side of 9 pixels.
    const int cote = mesures.ascent() * 3 / 4;
    QPixmap image(cote, mesures.height());
    // A new pixmap has undefined contents; without this fill, noise could show around the shape.
    image.fill(Qt::transparent);
    QPainter peintre(&image);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(couleur);
    // The pixmap is as wide as the side, so the left offset is 0 and only the vertical one
    // matters: a height of 17 with a side of 9 puts the top at 4.0.
    const QRectF carre((image.width() - cote) / 2.0, (image.height() - cote) / 2.0, cote, cote);
    // The triangle joins the two left corners to the middle of the right edge. The square is drawn
    // one pixel smaller on each side.
    if (lire)
        peintre.drawPolygon(QPolygonF(QVector<QPointF>{
            carre.topLeft(), QPointF(carre.right(), carre.center().y()), carre.bottomLeft()}));
    else
        peintre.drawRect(carre.adjusted(1, 1, -1, -1));
    return QIcon(image);
}

} // namespace

Fenetre_barre_Gif_Anime::Fenetre_barre_Gif_Anime(QWidget *parent)
    : FenetreTravail(parent),
      enregistrer_fichier_gif_anime(
          lire_texte(QLatin1String(cle::chemin_enregistrement_gif_anim)).value_or(QString()))
{
    setWindowTitle(QStringLiteral("TolVani : avancement du traitement"));
    resize(taille_depart);

    // Widgets below are created without a parent: adding them to this layout, which is installed
    // on the dialog, makes the dialog their owner.
    auto *grille = new QGridLayout(this);
    // The preview must fit across the finished dialog.
    grille->setContentsMargins(8, 8, 8, 8);

    depart = new PushButtonIconeGauche(
        QStringLiteral("Lancer le traitement"),
        QIcon(ressource_tolvani(QStringLiteral("icone_lancer_le_traitement_tolvani_256x256.png"))),
        QSize(16, 16));
    depart->setObjectName(QStringLiteral("depart"));
    connect(depart, &QPushButton::clicked, this, &Fenetre_barre_Gif_Anime::lancement);
    grille->addWidget(depart, 0, 0);

    progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("progress"));
    progress->setAlignment(Qt::AlignCenter);
    progress->setAccessibleName(traduire("Progression"));
    grille->addWidget(progress, 1, 0);

    label_vision_gif_anime = new QLabel;
    label_vision_gif_anime->setObjectName(QStringLiteral("label_vision_gif_anime"));
    label_vision_gif_anime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    label_vision_gif_anime->setAlignment(Qt::AlignCenter);
    label_vision_gif_anime->setFixedSize(taille_apercu);
    label_vision_gif_anime->setStyleSheet(QStringLiteral("background-color: rgb(100, 100, 100);"));
    label_vision_gif_anime->setAccessibleName(traduire("Aperçu du gif animé"));
    grille->addWidget(label_vision_gif_anime, 2, 0, Qt::AlignHCenter);

    // Makes either playback button. The tool tip doubles as the accessible name, since a screen
    // reader could make little of a bare symbol or an icon.
    const auto bouton_lecture = [](const QString &signe, bool lire, const QString &bulle) {
        auto *bouton = new QPushButton(signe);
        bouton->setToolTip(bulle);
        bouton->setAccessibleName(bulle);
        bouton->setStyleSheet(style_bouton_degrade_bleu());
        // Tested with the button's own font, the one the symbol would be drawn in.
        if (!texte_dessinable(signe, bouton->font())) {
            const QIcon icone =
                icone_lecture(lire, bouton->font(), bouton->palette().color(QPalette::ButtonText));
            // The text is removed so that the empty box does not stay beside the icon.
            bouton->setText(QString());
            bouton->setIcon(icone);
            // The icon holds a single pixmap, so its first available size is the drawn size. With
            // the style's default icon size the shape could be scaled down.
            bouton->setIconSize(icone.availableSizes().value(0));
        }
        return bouton;
    };
    bout_play_gif_anime = bouton_lecture(QStringLiteral("▶"), true, traduire("Permet de lire le gif animé"));
    bout_play_gif_anime->setObjectName(QStringLiteral("bout_play_gif_anime"));
    grille->addWidget(bout_play_gif_anime, 3, 0);
    bout_stop_gif_anime =
        bouton_lecture(QStringLiteral("⏹"), false, traduire("Permet d'arrêter la lecture du gif animé"));
    bout_stop_gif_anime->setObjectName(QStringLiteral("bout_stop_gif_anime"));
    grille->addWidget(bout_stop_gif_anime, 4, 0);

    label_chemin_d_enregistrement = new QLabel(traduire("Votre animation gif a été enregistrée ici :"));
    label_chemin_d_enregistrement->setObjectName(QStringLiteral("label_chemin_d_enregistrement"));
    label_chemin_d_enregistrement->setAlignment(Qt::AlignCenter);
    // A failure's reason can be long.
    label_chemin_d_enregistrement->setWordWrap(true);
    grille->addWidget(label_chemin_d_enregistrement, 5, 0);

    // Read-only still lets the user select and copy the path.
    ligne_chem_enregistr_anim_gif = new QLineEdit(enregistrer_fichier_gif_anime);
    ligne_chem_enregistr_anim_gif->setObjectName(QStringLiteral("ligne_chem_enregistr_anim_gif"));
    ligne_chem_enregistr_anim_gif->setReadOnly(true);
    ligne_chem_enregistr_anim_gif->setAccessibleName(label_chemin_d_enregistrement->text());
    label_chemin_d_enregistrement->setBuddy(ligne_chem_enregistr_anim_gif);
    grille->addWidget(ligne_chem_enregistr_anim_gif, 6, 0);

    bouton_fermer = new PushButtonIconeGauche(
        QStringLiteral("Fermer la boîte de dialogue"),
        QIcon(ressource_tolvani(QStringLiteral("icone_png_fermeture.png"))), QSize(16, 16));
    bouton_fermer->setObjectName(QStringLiteral("bouton_fermer"));
    connect(bouton_fermer, &QPushButton::clicked, this, &QWidget::close);
    grille->addWidget(bouton_fermer, 7, 0);

    // Hidden widgets take no room in the layout, so the dialog opens small, with the start button
    // alone. stop() later shows the ones that suit the outcome.
    for (QWidget *cache :
         {static_cast<QWidget *>(progress), static_cast<QWidget *>(label_vision_gif_anime),
          static_cast<QWidget *>(bout_play_gif_anime), static_cast<QWidget *>(bout_stop_gif_anime),
          static_cast<QWidget *>(label_chemin_d_enregistrement),
          static_cast<QWidget *>(ligne_chem_enregistr_anim_gif), static_cast<QWidget *>(bouton_fermer)})
        cache->hide();

    centrer();
    // Blocks until the dialog is closed, so everything the slots use must be set up above. The
    // class is final, so a virtual call made meanwhile, such as arreter_travail(), reaches this
    // class's version even though construction is not over.
    Dialogues::courant().executer(this);
}

Fenetre_barre_Gif_Anime::~Fenetre_barre_Gif_Anime()
{
    // Its own destructor stops the run and waits, while this dialog is still whole.
    delete calcul_thread_gif_anime;
}

void Fenetre_barre_Gif_Anime::lancement(bool)
{
    // A second click during a run is ignored: deleting the worker below would stop that run.
    if (calcul_thread_gif_anime && calcul_thread_gif_anime->isRunning())
        return;
    // The previous worker goes, and its reason with it; otherwise stop() would report an old
    // failure after a run that succeeded. On the first launch the pointer is null and delete does
    // nothing.
    delete calcul_thread_gif_anime;
    raison_echec.reset();
    // A range of 0 to 0 turns the bar into a busy indicator, as the worker's signals used here
    // carry no amount of progress.
    progress->setRange(0, 0);
    progress->show();
    calcul_thread_gif_anime = new GifAnimeThread(this);
    // The slots touch widgets, so they must run in the dialog's thread and not in the worker's.
    // Both signals are queued to the same receiver and so arrive in the order they were sent: a
    // reason emitted before the end is already stored when stop() runs.
    connect(calcul_thread_gif_anime, &GifAnimeThread::echec, this, &Fenetre_barre_Gif_Anime::memoriser_echec,
            Qt::QueuedConnection);
    connect(calcul_thread_gif_anime, &GifAnimeThread::fini, this, &Fenetre_barre_Gif_Anime::stop,
            Qt::QueuedConnection);
    // Started after the connections, so that even a very short run cannot end unheard.
    calcul_thread_gif_anime->start();
}

// Shows nothing yet: the display changes once, in stop().
void Fenetre_barre_Gif_Anime::memoriser_echec(const QString &raison)
{
    raison_echec = raison;
}

void Fenetre_barre_Gif_Anime::stop(bool fin_anormale)
{
    // A stopped run has no result to show, so the start button and the bar stay as they are.
    if (fin_anormale)
        return;
    depart->hide();
    progress->hide();
    if (raison_echec) {
        // The worker has already journalled the failure.
        QString message = traduire(message_echec_gif).arg(*raison_echec);
        // A path in the reason has no space to break at: a zero-width space
        // after each separator lets it wrap within the dialog's width.
        for (const QChar separateur : {QLatin1Char('/'), QLatin1Char('\\'), QLatin1Char('_')})
            message.replace(separateur, QString(separateur) + QChar(0x200B));
        label_chemin_d_enregistrement->setText(message);
        // The label was tied to the path field, which stays hidden after a failure.
        label_chemin_d_enregistrement->setBuddy(nullptr);
        label_chemin_d_enregistrement->show();
        bouton_fermer->show();
        bouton_fermer->setFocus();
    } else {
        for (QWidget *montre :
             {static_cast<QWidget *>(label_vision_gif_anime), static_cast<QWidget *>(bout_play_gif_anime),
              static_cast<QWidget *>(bout_stop_gif_anime),
              static_cast<QWidget *>(label_chemin_d_enregistrement),
              static_cast<QWidget *>(ligne_chem_enregistr_anim_gif), static_cast<QWidget *>(bouton_fermer)})
            montre->show();
        // Connected here because there is nothing to play before a run succeeds. UniqueConnection
        // keeps one click to one call should stop() come this way again.
        connect(bout_play_gif_anime, &QPushButton::clicked, this,
                &Fenetre_barre_Gif_Anime::fonction_jouer_gif_anime, Qt::UniqueConnection);
        connect(bout_stop_gif_anime, &QPushButton::clicked, this,
                &Fenetre_barre_Gif_Anime::fonction_stop_gif_anime, Qt::UniqueConnection);
        bout_play_gif_anime->setFocus();
    }
    // The layout settles the minimum size now, so the size and the centring below hold.
    layout()->activate();
    resize(taille_finale);
    // Centred again because the dialog has gone from wide and low to narrow and tall.
    centrer();
}

// Each click builds a new movie, so playback begins at the first frame and the file is opened
// afresh.
void Fenetre_barre_Gif_Anime::fonction_jouer_gif_anime()
{
    QMovie *ancienne = animation_gif;
    // The empty format lets Qt recognise the type of the file by itself. The new movie is made and
    // given to the label before the old one is deleted, so the label never points to a dead movie.
    animation_gif = new QMovie(enregistrer_fichier_gif_anime, QByteArray(), this);
    // Frames are stretched to exactly this size, whatever their own proportions.
    animation_gif->setScaledSize(taille_apercu);
    label_vision_gif_anime->setMovie(animation_gif);
    // The label has let go of it.
    delete ancienne;
    animation_gif->start();
}

void Fenetre_barre_Gif_Anime::fonction_stop_gif_anime()
{
    // The pointer is null until the first play. Stopping keeps the movie attached, so the frame
    // reached stays visible.
    if (animation_gif)
        animation_gif->stop();
}

// Before the first launch there is no worker and so nothing to stop.
void Fenetre_barre_Gif_Anime::arreter_travail()
{
    // A worker that has already ended ignores the request.
    if (calcul_thread_gif_anime)
        calcul_thread_gif_anime->arreter();
}

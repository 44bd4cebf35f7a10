#pragma once

#include "fenetre_travail.h"

#include <QSize>
#include <QString>

#include <optional>

class PushButtonIconeGauche;
class QLineEdit;
class QProgressBar;
class QTextEdit;
class TravailConversionHtml;

// The height of a picture of `taille` shown `largeur` wide: largeur divided by
// the aspect ratio, in double precision, truncated toward zero; 0 for an
// empty size.
int hauteur_pour_largeur(const QSize &taille, int largeur);

// The viewer's text showing a picture file at a size, its path as the tool tip.
QString html_apercu_conversion(const QString &chemin_image, int largeur, int hauteur);

// The dialog of one conversion of the catalogue: launches its worker, then
// shows the preview it made and where the file went, or why it failed. It is
// run through Dialogues::courant() by whoever builds it. One dialog converts once.
class Fenetre_barre_sortie_html : public FenetreTravail
{
    Q_OBJECT

public:
    // Stops a run still going and waits for it.
    ~Fenetre_barre_sortie_html() override;

    // (width, height) of the picture at that width; remembers the height.
    QSize redim_img(const QString &chemin, int largeur);
    int calcHauteur_img = 0;

public Q_SLOTS:
    void lancement(bool coche = false);
    // The end of a run; fin_anormale when it was stopped.
    void stop(bool fin_anormale);

protected:
    struct Description
    {
        QString titre;
        QString nom_visionneuse;
        QString nom_ligne_chemin;
    };
    Fenetre_barre_sortie_html(const Description &description, QWidget *parent);

    virtual TravailConversionHtml *creer_travail() = 0;
    // The preview picture the worker made; empty when there is none.
    virtual QString image_apercu() const = 0;
    virtual int largeur_apercu() const = 0;
    // The path line once done, and the failure sentence around a reason.
    virtual QString texte_chemin() const = 0;
    virtual const char *message_echec() const = 0;

    void arreter_travail() override;

    QTextEdit *visionneuse = nullptr;
    PushButtonIconeGauche *depart = nullptr;
    QProgressBar *progress = nullptr;
    QLineEdit *ligne_chemin = nullptr;
    PushButtonIconeGauche *bouton_fermer = nullptr;
    TravailConversionHtml *calcul_thread = nullptr;

private:
    void memoriser_echec(const QString &raison);
    void montrer_reussite();
    void montrer_echec(const QString &raison);

    std::optional<QString> raison_echec;
};

// The HTML export's preview: the catalogue rendered by wkhtmltoimage.
class Fenetre_barre_sortie_html_vers_img final : public Fenetre_barre_sortie_html
{
    Q_OBJECT

public:
    explicit Fenetre_barre_sortie_html_vers_img(QWidget *parent = nullptr);

protected:
    TravailConversionHtml *creer_travail() override;
    QString image_apercu() const override;
    int largeur_apercu() const override { return 1600; }
    QString texte_chemin() const override;
    const char *message_echec() const override;
};

// The PDF export: the PDF written by wkhtmltopdf and the strip of its pages.
class Fenetre_barre_sortie_html_pdf_vers_pdf final : public Fenetre_barre_sortie_html
{
    Q_OBJECT

public:
    explicit Fenetre_barre_sortie_html_pdf_vers_pdf(QWidget *parent = nullptr);

protected:
    TravailConversionHtml *creer_travail() override;
    QString image_apercu() const override;
    int largeur_apercu() const override { return 1170; }
    QString texte_chemin() const override;
    const char *message_echec() const override;
};

#pragma once

#include "capter_commandes_tolvani.h"
#include "resultat.h"
#include "tolvani_conversion_html.h"

#include <QMap>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class Fenetre_barre_sortie_html_pdf_vers_pdf;
class Fenetre_barre_sortie_html_vers_img;
class PushButtonIconeGauche;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTextEdit;

// How the help page reaches a browser on Linux: the folder searched for one
// and the way it is started. Tests put their own.
struct LancementAide
{
    QString racine_navigateurs = QStringLiteral("/usr");
    std::function<bool(const QString &programme, const QStringList &arguments)> lancer_detache;
};
LancementAide &lancement_aide();

// The catalogue export page of phase 5: the user writes a comment about the
// exhibition and, for every exhibited artwork, a comment and the width of its
// thumbnail, then exports the catalogue as an HTML page zipped with its
// images, or as a PDF file. The fields are built on demand, once the user has
// confirmed that the wall capture is up to date; they sit side by side in the
// single row of a list that scrolls horizontally.
class Tolvani_Export_Html final : public QWidget
{
    Q_OBJECT

public:
    explicit Tolvani_Export_Html(QWidget *parent = nullptr);
    ~Tolvani_Export_Html() override;

    // The first line of the key's data file when it holds something; the
    // reader finds the key's second form in the fallback directory itself.
    std::optional<QString> repertoire_chemin_configuration(const QString &chem_tempo_1) const;
    // (width, height) of a thumbnail of the picture at that width; the height
    // is also kept in calcHauteur_img. Nothing when the picture cannot be read.
    std::optional<QSize> redim_img(const QString &chemin, int largeur);
    int calcHauteur_img = 0;

public Q_SLOTS:
    // Asks whether the wall capture is up to date, then builds the export row.
    void widgets_interface();
    // One per position: each stores the whole width list.
    void fonction_spin_chang_taille_0_html_pdf();
    void fonction_spin_chang_taille_1_html_pdf();
    void fonction_spin_chang_taille_2_html_pdf();
    void fonction_spin_chang_taille_3_html_pdf();
    void fonction_spin_chang_taille_4_html_pdf();
    void fonction_spin_chang_taille_5_html_pdf();
    void fonction_spin_chang_taille_6_html_pdf();
    void fonction_spin_chang_taille_7_html_pdf();
    void fonction_spin_chang_taille_8_html_pdf();
    void fonction_spin_chang_taille_9_html_pdf();
    void fonction_spin_chang_taille_10_html_pdf();
    void fonction_spin_chang_taille_11_html_pdf();
    void fonction_spin_chang_taille_12_html_pdf();
    void fonction_spin_chang_taille_13_html_pdf();
    void fonction_spin_chang_taille_14_html_pdf();
    void fonction_spin_chang_taille_15_html_pdf();
    void fonction_spin_chang_taille_16_html_pdf();
    void fonction_spin_chang_taille_17_html_pdf();
    void fonction_spin_chang_taille_18_html_pdf();
    void fonction_spin_chang_taille_19_html_pdf();
    // Positions past the twentieth.
    void fonction_spin_chang_taille_html_pdf();
    // Collects every comment into the catalogue data and stores them.
    void recup_donnees_oeuvres();
    void fonction_export_html();
    void fonction_export_pdf();
    void fonction_mise_a_jour();
    void fonction_aide();

private:
    // One artwork of the row.
    struct EntreeOeuvre
    {
        QString nom_fichier; // name of its copy in the data folder and the archive
        QString chemin_source;
        QTextEdit *commentaire = nullptr;
        int position = 0;
        QSize taille;
    };

    void construire_rangee(const QStringList &commentaires_stockes, bool commentaires_presents);
    void ajouter_oeuvre(QWidget *rangee, const QString &chemin, const QString &nom_copie, int position,
                        const QStringList &commentaires_stockes,
                        const std::optional<QStringList> &lignes_largeurs);
    QPushButton *bouton_rangee(const QString &texte, const char *icone, const QString &bulle, int largeur,
                               const QString &style);
    void oublier_rangee();
    void garder_visible(QWidget *controle);
    // Cut in the destructor: QWidget's own destructor moves the focus, and
    // the page is no longer whole by then.
    QMetaObject::Connection suivi_focus;

    // The save dialogs; true when the user chose a file and it was written.
    bool enregistrement_zip_html();
    bool enregistrement_pdf();
    QString dossier_de_depart() const;
    Resultat fonction_creation_zip(const QString &chemin_archive, const QStringList &chemins_oeuvres,
                                   const QStringList &chemins_document, const QStringList &chemins_capture);
    bool construire_document();
    void ouvrir_conversion_image();
    void ouvrir_conversion_pdf();

    QString chemin_rep_courant;
    QString chemin_tempo_system_exploit;

    PushButtonIconeGauche *bouton_affichage_outils_capture = nullptr;
    QListWidget *listbox = nullptr;
    QTextEdit *textedit_com_exposition = nullptr;
    QList<QTextEdit *> liste_renseignements_expo;
    QStringList liste_des_oeuvres;

    QMap<int, QTextEdit *> dico_chemin_oeuvres;
    QMap<int, QTextEdit *> dico_commmentaires_oeuvres;
    QMap<int, QSpinBox *> dico_spin_largeur_img;
    QMap<int, QLabel *> label_redim_vignettes;
    QVector<EntreeOeuvre> liste_widgets_oeuvres;
    DonneesCatalogue liste_oeuvres_donnees_finales;
    QStringList liste_largeur_img;

    QString enregistrer_html_zip;
    QString enregistrer_pdf;

    std::unique_ptr<Tolvani_Conversion_Html> export_html;
    QPointer<Fenetre_barre_sortie_html_vers_img> barre_html_vers_img;
    QPointer<Fenetre_barre_sortie_html_pdf_vers_pdf> barre_html_vers_pdf;

    QPushButton *bouton_valider_html = nullptr;
    QPushButton *bouton_mise_a_jour = nullptr;
    QPushButton *bouton_valider_pdf = nullptr;
    QPushButton *bouton_aide = nullptr;

    // Set while a failure to store the comments is already on show.
    bool echec_commentaires_signale = false;

    CapterCommandesTolVani capter_commandes_tolvani;
};

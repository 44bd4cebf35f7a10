#include "traitement_image_oeuvre.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "entrees_sorties_image.h"
#include "traduction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <exception>
#include <future>
#include <mutex>
#include <vector>

using vips::VImage;

namespace {

constexpr int largeur_fenetre_gif = 500;
constexpr int hauteur_fenetre_gif = 720;
constexpr int bord_droit_gif = 2500;

} // namespace

struct Traitement_Image_Oeuvre::ReglagesCadre
{
    int baguette;
    int epaisseur;
};

namespace {

Traitement_Image_Oeuvre::ReglagesCadre lire_reglages_cadre()
{
    const auto baguette = reglage::largeur_baguette_cadre.lire();
    const auto epaisseur = reglage::epaisseur_cadre_ou_toile.lire();
    if (!baguette || !epaisseur)
        return {baguette_par_defaut, epaisseur_par_defaut};
    return {*baguette, *epaisseur};
}

struct ReglagesBordure
{
    CouleurRgb couleur;
    int largeur;
    int hauteur;
};

ReglagesBordure lire_reglages_bordure()
{
    const auto texte_couleur = lire_texte(cle::largeur_couleur_bordure_oeuvre);
    const auto couleur = texte_couleur ? lire_couleur_bordure(*texte_couleur) : std::nullopt;
    const auto largeur = reglage::largeur_bordure_sous_verre.lire();
    const auto hauteur = reglage::hauteur_bordure_sous_verre.lire();
    if (!couleur || !largeur || !hauteur)
        return {couleur_bordure_par_defaut, largeur_bordure_par_defaut, hauteur_bordure_par_defaut};
    return {*couleur, *largeur, *hauteur};
}

std::vector<double> fond(const CouleurRgb &couleur, bool avec_alpha)
{
    std::vector<double> valeurs{double(couleur[0]), double(couleur[1]), double(couleur[2])};
    if (avec_alpha)
        valeurs.push_back(255);
    return valeurs;
}

VImage etendre(const VImage &image, int gauche, int haut, int largeur, int hauteur,
               const std::vector<double> &couleur)
{
    return image.embed(gauche, haut, largeur, hauteur,
                       VImage::option()->set("extend", VIPS_EXTEND_BACKGROUND)->set("background", couleur));
}

// Settings read from files can ask for absurd widths: the result (8 bits a
// sample) is held to the same limits as the pictures that are read. The sizes
// come in 64 bits, from int settings: no sum can overflow, and once accepted
// every side fits in an int.
void verifier_taille_resultat(qint64 largeur, qint64 hauteur, int bandes)
{
    if (!taille_acceptable(largeur, hauteur) || !taille_decodee_acceptable(largeur, hauteur, bandes, 1))
        throw ImageTropGrande(largeur, hauteur);
}

VImage avec_bordure(const VImage &image, const CouleurRgb &couleur, int largeur, int hauteur)
{
    const VImage srgb = vers_srgb(image);
    verifier_taille_resultat(srgb.width() + 2 * qint64(largeur), srgb.height() + 2 * qint64(hauteur),
                             srgb.bands());
    return etendre(srgb, largeur, hauteur, srgb.width() + 2 * largeur, srgb.height() + 2 * hauteur,
                   fond(couleur, srgb.bands() == 4));
}

// Stretched to exactly largeur x hauteur, the aspect ratio not kept, and
// decoded once into memory since it is both saved and blended.
VImage etirer(const VImage &image, int largeur, int hauteur)
{
    VImage sortie =
        image.resize(double(largeur) / image.width(), VImage::option()
                                                          ->set("vscale", double(hauteur) / image.height())
                                                          ->set("kernel", VIPS_KERNEL_LANCZOS3));
    // The library rounds the output size; a pixel more or less is trimmed or repeated.
    if (sortie.width() != largeur || sortie.height() != hauteur)
        sortie = sortie.embed(0, 0, largeur, hauteur, VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return sortie.copy_memory();
}

// What a file is at a moment: enough to tell that nobody has touched it since.
struct Empreinte
{
    QString chemin;
    qint64 taille = -1;
    QDateTime modification;
    QDateTime changement;
    bool operator==(const Empreinte &autre) const
    {
        return chemin == autre.chemin && taille == autre.taille && modification == autre.modification &&
               changement == autre.changement;
    }
};

Empreinte empreinte(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (!info.exists())
        return {info.absoluteFilePath(), -1, {}, {}};
    return {info.absoluteFilePath(), info.size(), info.lastModified(), info.metadataChangeTime()};
}

// The last reflection image cut in this process, kept decoded, and the strip
// files as they were written. Treating several artworks on one wall cuts the
// same image into the same files again and again: while neither the image
// nor the files have changed, the files already hold what would be written,
// and the blend takes its strip from memory.
struct DecoupeConnue
{
    Empreinte source;
    VImage image;
    QVector<RectangleDecoupe> rectangles;
    QVector<Empreinte> bandes;
};

std::mutex verrou_decoupe;

// Never destroyed: an image may not outlive libvips at exit.
std::optional<DecoupeConnue> &derniere_decoupe()
{
    static auto *decoupe = new std::optional<DecoupeConnue>();
    return *decoupe;
}

bool decoupe_a_jour(const Empreinte &source, const QDir &sortie, int nombre)
{
    const std::lock_guard<std::mutex> verrou(verrou_decoupe);
    const auto &connue = derniere_decoupe();
    if (!connue || !(connue->source == source) || connue->bandes.size() != nombre)
        return false;
    for (int n = 0; n < nombre; ++n)
        if (!(connue->bandes[n] == empreinte(sortie.filePath(nom_bande_reflet(n + 1)))))
            return false;
    return true;
}

// The strip written to this file by the last cut, if the file is still as written.
std::optional<VImage> bande_connue(const QString &chemin)
{
    const Empreinte actuelle = empreinte(chemin);
    const std::lock_guard<std::mutex> verrou(verrou_decoupe);
    const auto &connue = derniere_decoupe();
    if (!connue)
        return std::nullopt;
    for (int n = 0; n < connue->bandes.size(); ++n) {
        if (connue->bandes[n] == actuelle) {
            const RectangleDecoupe &b = connue->rectangles[n];
            return connue->image.extract_area(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1);
        }
    }
    return std::nullopt;
}

// Each PNG is encoded on a single thread: the strips are written side by
// side, under temporary names. When one fails, the others are removed too.
QStringList ecrire_bandes_provisoires(const VImage &image, const QVector<RectangleDecoupe> &bandes,
                                      const QStringList &chemins)
{
    std::vector<std::future<QString>> ecritures;
    std::exception_ptr echec;
    for (int n = 0; n < bandes.size() && !echec; ++n) {
        const RectangleDecoupe b = bandes[n];
        try {
            ecritures.push_back(std::async(std::launch::async, [image, b, chemin = chemins[n]] {
                return ecrire_png_provisoire(image.extract_area(b.x1, b.y1, b.x2 - b.x1, b.y2 - b.y1),
                                             chemin);
            }));
        } catch (...) {
            echec = std::current_exception();
        }
    }
    QStringList provisoires;
    for (auto &ecriture : ecritures) {
        try {
            provisoires << ecriture.get();
        } catch (...) {
            if (!echec)
                echec = std::current_exception();
        }
    }
    if (echec) {
        for (const QString &provisoire : provisoires)
            QFile::remove(provisoire);
        std::rethrow_exception(echec);
    }
    return provisoires;
}

// The strips are one set: a blend must never take a new strip beside old
// ones. They are renamed into place only once all are written; should a
// rename fail part-way, every strip is removed rather than leaving a mixed
// set, and the next treatment cuts the image again.
void remplacer_bandes(const QStringList &provisoires, const QStringList &chemins)
{
    for (int n = 0; n < chemins.size(); ++n) {
        if (const std::error_code erreur = remplacer_par(provisoires[n], chemins[n])) {
            for (int k = n; k < provisoires.size(); ++k)
                QFile::remove(provisoires[k]);
            for (const QString &chemin : chemins)
                QFile::remove(chemin);
            throw std::runtime_error("remplacement impossible : " + chemins[n].toStdString() + " (" +
                                     erreur.message() + ")");
        }
    }
}

} // namespace

std::optional<CouleurRgb> lire_couleur_bordure(const QString &texte)
{
    const QStringList parties = texte.split(QLatin1Char(','));
    if (parties.size() != 3)
        return std::nullopt;
    CouleurRgb couleur{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        couleur[i] = parties[i].trimmed().toInt(&ok);
        if (!ok || couleur[i] < 0 || couleur[i] > 255)
            return std::nullopt;
    }
    return couleur;
}

bool est_marque_reflet(const QString &valeur)
{
    // Some desktops add an accelerator mark to check box texts.
    const QString texte = QString(valeur).remove(QLatin1Char('&'));
    return est_libelle(texte, libelle::reflet_sur_oeuvre) ||
           texte == QLatin1String(libelle::reflet_sur_oeuvre);
}

QString nom_image_reflet_mur(const QString &identifiant_mur)
{
    return identifiant_mur + QStringLiteral("_reflet.png");
}

QString nom_bande_reflet(int numero)
{
    return QString::fromLatin1(fichier_travail::prefixe_bande_reflet) +
           QStringLiteral("%1.png").arg(numero, 3, 10, QLatin1Char('0'));
}

QVector<RectangleDecoupe> bandes_reflet(int largeur, int hauteur, int nombre)
{
    QVector<RectangleDecoupe> bandes;
    for (int n = 0; n < nombre; ++n)
        bandes.append({int(qint64(n) * largeur / nombre), 0, int(qint64(n + 1) * largeur / nombre), hauteur});
    return bandes;
}

int position_bande_reflet(int index, int nombre_bandes, QRandomGenerator &hasard)
{
    if (nombre_bandes <= 0)
        return -1;
    if (index >= 0 && index < nombre_bandes)
        return index;
    // Any other index draws one of the first three strips, uniformly (one of
    // all of them when there are fewer); the strips after the third never come out.
    return int(hasard.bounded(quint32(std::min(3, nombre_bandes))));
}

int intensite_effective(int intensite)
{
    return std::clamp(intensite, 0, 255);
}

int melange_reflet(int canal_image, int canal_bande, int intensite)
{
    const int i = intensite_effective(intensite);
    // No sum divided by 255 falls on a half: adding 127 rounds to the nearest.
    return (canal_bande * i + canal_image * (255 - i) + 127) / 255;
}

std::optional<QVector<RectangleDecoupe>> chemin_decoupe_gif(int decalage)
{
    if (decalage <= 0)
        return std::nullopt;
    QVector<RectangleDecoupe> chemin;
    // Compared before adding: a huge offset never overflows.
    for (int x1 = 0; x1 <= bord_droit_gif - largeur_fenetre_gif; x1 += decalage)
        chemin.append({x1, 0, x1 + largeur_fenetre_gif, hauteur_fenetre_gif});
    return chemin;
}

bool encadrer_image(const QString &entree, const QString &sortie, int baguette, int epaisseur)
{
    if (baguette < 0 || epaisseur < 0)
        return false;
    const OperationVips operation;
    try {
        // The picture goes in opaque: its transparency is dropped.
        const VImage image = sans_alpha(vers_srgb(charger_en_memoire(entree)));
        verifier_taille_resultat(image.width() + 2 * (qint64(epaisseur) + baguette),
                                 image.height() + 2 * (qint64(epaisseur) + baguette), image.bands());
        const int l = image.width() + 2 * epaisseur;
        const int h = image.height() + 2 * epaisseur;
        const VImage cadre =
            etendre(etendre(image, epaisseur, epaisseur, l, h, {0, 0, 0}), baguette, baguette,
                    l + 2 * baguette, h + 2 * baguette, {gris_baguette, gris_baguette, gris_baguette});
        enregistrer_png(cadre, sortie);
        return true;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("cadre_noir_classique", erreur);
        return false;
    }
}

bool ajouter_bordure_sous_verre(const QString &entree, const QString &sortie, const CouleurRgb &couleur,
                                int largeur, int hauteur)
{
    if (largeur < 0 || hauteur < 0)
        return false;
    const OperationVips operation;
    try {
        enregistrer_png(avec_bordure(charger_en_memoire(entree), couleur, largeur, hauteur), sortie);
        return true;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("sous_verre_avec_bordure", erreur);
        return false;
    }
}

bool decouper_bandes_reflet(const QString &image_reflet, const QString &repertoire_sortie, int nombre)
{
    if (nombre <= 0)
        return false;
    const OperationVips operation;
    try {
        const QDir sortie(repertoire_sortie);
        const Empreinte source = empreinte(image_reflet);
        if (decoupe_a_jour(source, sortie, nombre))
            return true;
        {
            // The files are about to change: whatever was known of them no longer holds.
            const std::lock_guard<std::mutex> verrou(verrou_decoupe);
            derniere_decoupe().reset();
        }
        const VImage image = charger_en_memoire(image_reflet);
        const QVector<RectangleDecoupe> bandes = bandes_reflet(image.width(), image.height(), nombre);
        QStringList chemins;
        for (int n = 0; n < bandes.size(); ++n)
            chemins << sortie.filePath(nom_bande_reflet(n + 1));
        remplacer_bandes(ecrire_bandes_provisoires(image, bandes, chemins), chemins);

        DecoupeConnue connue{source, image, bandes, {}};
        for (const QString &chemin : chemins)
            connue.bandes.append(empreinte(chemin));
        const std::lock_guard<std::mutex> verrou(verrou_decoupe);
        derniere_decoupe() = std::move(connue);
        return true;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("decoupe_morcellement_fond_pour_reflet", erreur);
        return false;
    }
}

bool melanger_bande_reflet(const QString &image_selectionnee, const QString &repertoire_bandes, int index,
                           int intensite, QRandomGenerator &hasard)
{
    const OperationVips operation;
    try {
        const QDir dossier(repertoire_bandes);
        const QStringList bandes =
            dossier.entryList({QString::fromLatin1(fichier_travail::prefixe_bande_reflet) + QLatin1Char('*')},
                              QDir::Files, QDir::Name);
        const int position = position_bande_reflet(index, bandes.size(), hasard);
        if (position < 0)
            return false;

        const VImage image = vers_srgb(charger_en_memoire(image_selectionnee));
        const QString chemin_bande = dossier.filePath(bandes[position]);
        const std::optional<VImage> en_memoire = bande_connue(chemin_bande);
        const VImage bande_lue = en_memoire ? *en_memoire : charger_en_memoire(chemin_bande);
        // The strip is stretched to the picture's size in its own format, which may be wider.
        if (!taille_decodee_acceptable(image.width(), image.height(), bande_lue.bands(),
                                       qint64(vips_format_sizeof(bande_lue.format()))))
            throw ImageTropGrande(image.width(), image.height());
        const VImage etiree = etirer(bande_lue, image.width(), image.height());
        auto ecriture = std::async(
            std::launch::async,
            [etiree, chemin = dossier.filePath(fichier_travail::image_mur_redimensionnee_pour_reflet)] {
                enregistrer_png(etiree, chemin);
            });

        // Whatever the strip's layout, it is blended in the picture's.
        const VImage bande = vers_srgb_avec_alpha(etiree, image.bands() == 4);
        const double poids_bande = intensite_effective(intensite) / 255.0;
        const VImage melange = (bande.linear(poids_bande, 0.0) + image.linear(1.0 - poids_bande, 0.0))
                                   .rint()
                                   .cast(VIPS_FORMAT_UCHAR)
                                   .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
        enregistrer_png(melange, image_selectionnee);
        ecriture.get();
        return true;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("mise_en_place_reflet", erreur);
        return false;
    }
}

Traitement_Image_Oeuvre::Traitement_Image_Oeuvre() : Traitement_Image_Oeuvre(lire_reglages_cadre())
{
}

Traitement_Image_Oeuvre::Traitement_Image_Oeuvre(const ReglagesCadre &cadre)
    : chemin_repertoire_donnees(::repertoire_donnees()),
      img_traitement(chemin_donnees(fichier_travail::image_oeuvre_selectionnee)),
      largeur_baguette_cadre(cadre.baguette), epaisseur_cadre_ou_toile(cadre.epaisseur),
      repertoire_ressources(chemin_ressources(QStringLiteral("ressources_tolvani"))),
      hasard(QRandomGenerator::global()->generate())
{
    if (!QFileInfo::exists(img_traitement))
        return;
    const OperationVips operation;
    try {
        img = std::make_unique<VImage>(charger_en_memoire(img_traitement));
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("Traitement_Image_Oeuvre", erreur);
    }
}

Traitement_Image_Oeuvre::~Traitement_Image_Oeuvre() = default;

void Traitement_Image_Oeuvre::definir_repertoire_ressources(const QString &repertoire)
{
    repertoire_ressources = repertoire;
}

void Traitement_Image_Oeuvre::semer_hasard(quint32 graine)
{
    hasard.seed(graine);
}

bool Traitement_Image_Oeuvre::cadre_noir_classique()
{
    // The reflection lies on the picture only, under the frame; the frame is
    // drawn even when no reflection could be made.
    traitement_final_reflet_sur_oeuvre();
    if (!QFileInfo::exists(img_traitement))
        return false;
    return encadrer_image(img_traitement, img_traitement, largeur_baguette_cadre, epaisseur_cadre_ou_toile);
}

bool Traitement_Image_Oeuvre::sous_verre_avec_bordure()
{
    if (!img)
        return false;
    const ReglagesBordure reglages = lire_reglages_bordure();
    const OperationVips operation;
    try {
        enregistrer_png(avec_bordure(*img, reglages.couleur, reglages.largeur, reglages.hauteur),
                        img_traitement);
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("sous_verre_avec_bordure", erreur);
        return false;
    }
    // Glass covers the mat too: the reflection goes over picture and border.
    traitement_final_reflet_sur_oeuvre();
    return true;
}

bool Traitement_Image_Oeuvre::traitement_final_reflet_sur_oeuvre()
{
    const auto marque = lire_texte(cle::reflet_sur_oeuvre);
    if (!marque || !est_marque_reflet(*marque))
        return false;
    return decoupe_morcellement_fond_pour_reflet() && mise_en_place_reflet(img_traitement);
}

bool Traitement_Image_Oeuvre::decoupe_morcellement_fond_pour_reflet()
{
    const auto mur = lire_texte(cle::choix_du_mur);
    if (!mur || !est_identifiant_mur(mur->trimmed()))
        return false;
    return decouper_bandes_reflet(QDir(repertoire_ressources).filePath(nom_image_reflet_mur(mur->trimmed())),
                                  chemin_repertoire_donnees, nbre_ouvres);
}

bool Traitement_Image_Oeuvre::mise_en_place_reflet(const QString &image_selectionnee)
{
    const auto index = lire_entier(cle::selection_index_oeuvre_ds_scene);
    const auto intensite = reglage::intensite_reflet.lire();
    if (!index || !intensite)
        return false;
    return melanger_bande_reflet(image_selectionnee, chemin_repertoire_donnees, *index, *intensite, hasard);
}

std::optional<QVector<RectangleDecoupe>> Traitement_Image_Oeuvre::decalage_points_gif_anim() const
{
    const auto decalage = reglage::decalage_gif.lire();
    if (!decalage)
        return std::nullopt;
    return chemin_decoupe_gif(*decalage);
}

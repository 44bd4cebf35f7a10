/*
 * Saves an EtatMur as a zip archive holding one JSON description and PNG pictures, and reads it
 * back within set limits. For saving, description() lists the pictures, archive_exposition() takes
 * their bytes from the element, from a shared cache or from encoding threads, and
 * ecrire_fichier_exposition() puts the result on disk. For reading, lire() checks entry names,
 * then the JSON fields, then the picture headers, and decodes pixels last, so that an oversized
 * file is refused before the costly work. Refusals are thrown as Refus and become the reason of a
 * LectureExposition in lire_exposition().
 */
#include "fichier_exposition.h"

#include "acces_donnees.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "exposition.h"
#include "identifiants_murs.h"
#include "mesures_mur.h"
#include "pose_element.h"
#include "raison_systeme.h"
#include "traduction.h"
#include "travaux_en_cours.h"
#include "types_panneaux.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QSaveFile>
#include <QSet>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <future>
#include <limits>
#include <vector>
#include <zip.h>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

namespace {

// ---- Writing ----

std::atomic<quint64> encodages{0};

// Pictures are already compressed: a fast zlib level, stored as they are.
QByteArray png(const QImage &image)
{
    // Counted before the attempt, so a failed encoding counts too. Several threads may be here at
    // once, hence the atomic counter.
    ++encodages;
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    QImageWriter ecrivain(&tampon, "png");
    ecrivain.setQuality(89); // zlib level 1
    // Empty bytes are how a failure is told: archive_exposition() looks for them after the threads
    // have ended.
    if (!ecrivain.write(image))
        return {};
    return octets;
}

// The PNG of each picture of the last archives, by the picture's cache key:
// a wall's pictures stay the same from one save to the next, and the
// autosave writes often.
class CacheEncodages final
{
public:
    QByteArray trouver(qint64 cle)
    {
        const QMutexLocker verrou(&m_verrou);
        // An unknown key gives empty bytes, which the caller reads as "still to be encoded". The
        // copy returned stays valid after the lock is released, even if retenir() drops the entry
        // meanwhile.
        return m_encodages.value(cle);
    }
    // A picture read from a file: found by the next archive, and kept by it.
    void semer(qint64 cle, const QByteArray &octets)
    {
        const QMutexLocker verrou(&m_verrou);
        // Both tables receive it, because retenir() rebuilds the first from the second. Seed key
        // 7, then save an archive using only key 3: the first table holds 7 and 3, the second 3.
        // After another such save, 7 is gone. Put in the first table alone, it would be lost at
        // the first save that did not use it.
        m_encodages.insert(cle, octets);
        m_precedents.insert(cle, octets);
    }
    // Keeps what this archive used, and what the one before it used.
    void retenir(const QHash<qint64, QByteArray> &utilises)
    {
        const QMutexLocker verrou(&m_verrou);
        // The order matters: the first table restarts from what the previous archive used, this
        // one's entries are added, and only then does this one become the previous. Anything
        // unused by two archives in a row is dropped, which keeps the cache from growing with each
        // picture ever shown.
        m_encodages = m_precedents;
        for (auto it = utilises.begin(); it != utilises.end(); ++it)
            m_encodages.insert(it.key(), it.value());
        m_precedents = utilises;
    }

private:
    // Guards both tables, since archives may be built on several threads at once.
    QMutex m_verrou;
    QHash<qint64, QByteArray> m_encodages;
    QHash<qint64, QByteArray> m_precedents;
};

CacheEncodages &cache_encodages()
{
    // Built on first use; the language makes this initialisation happen once even when threads
    // meet here.
    static CacheEncodages cache;
    return cache;
}

QString couleur(const QColor &c)
{
    // Written as #AARRGGBB so that transparency is kept; nine characters, within the sixteen that
    // Champs::couleur() accepts.
    return c.name(QColor::HexArgb);
}

QJsonArray tableau(const QStringList &liste)
{
    return QJsonArray::fromStringList(liste);
}

// Pixel positions the interface can reach, and far beyond.
constexpr double position_maximale = 1e7;
// Centres in centimetres: any such position at the smallest wall scale,
// however far the largest item reaches from its origin.
constexpr double centre_cm_maximal = 1e9;
// What converting a centre back to pixels may miss by: a few of a position's
// last bits, far below a thousandth of a pixel.
constexpr double ajustement_px_maximal = 1e-3;
// A wall picture's sides, in pixels.
constexpr int dimension_mur_maximale = 100'000;

// The measures a file's centimetres are taken with: the wall's now.
MesuresMur mesures_du_mur(const QString &mur)
{
    // With no wall chosen there are no measures to look up, so the default ones are used. Writing
    // and reading both come through here for that case.
    return mur.isEmpty() ? MesuresMur() : mesures_mur(mur);
}

// A picture to be stored and its name in the archive. Empty octets mean that the PNG is not known
// yet; archive_exposition() fills them in before anything is zipped.
struct EntreeImage
{
    QString nom;
    QImage image;
    QByteArray octets;
};

// Items showing one picture share its entry: a file read and saved again
// keeps its pictures' count, and the reader's budget sees the same pixels.
QJsonObject description_accrochage(const AccrochageOeuvre &a)
{
    QJsonObject o{{QStringLiteral("type"), identifiant_type_accrochage(a.type)},
                  {QStringLiteral("chute_cm"), a.chute_cm}};
    // Written only when it has a value; lire_accrochage() leaves its default when the field is
    // absent.
    if (a.ecart_cm)
        o[QStringLiteral("ecart_cm")] = *a.ecart_cm;
    return o;
}

// Describes one element and appends to images the pictures not met before. entrees maps a
// picture's cache key to its entry name and must be the same table for the whole wall, or shared
// pictures would be stored several times.
QJsonObject description_element(const ElementMur &e, int rang, const MesuresMur &mesures,
                                std::vector<EntreeImage> &images, QHash<qint64, QString> &entrees)
{
    QJsonObject o;
    o[QStringLiteral("genre")] = identifiant_genre(e.details.genre);
    o[QStringLiteral("identite")] = e.identite;
    // Doubles are written with all their digits, but one double in
    // centimetres cannot hold every position the item had: what the reader's
    // conversion misses by, a few of the last bits (which the painter shows),
    // is written beside it.
    const QSizeF taille = taille_locale(e);
    const PoseElement pose = pose_en_cm(mesures, PoseItem{e.position, e.echelle, e.rotation}, taille);
    o[QStringLiteral("centre_cm")] = QJsonArray{pose.centre.x(), pose.centre.y()};
    // The centre is converted back just as the reader will do it, and the difference is what
    // lire() adds again. If the item was at 250.1 and the way back gives 250.1 less 3e-14, then
    // 3e-14 is written.
    const QPointF ecart = e.position - pose_en_pixels(mesures, pose, taille).position;
    // A null difference is not worth a field. One above a thousandth of a pixel is not written
    // either, because lire_element() refuses the whole file for a larger adjustment.
    if (!ecart.isNull() && std::abs(ecart.x()) <= ajustement_px_maximal &&
        std::abs(ecart.y()) <= ajustement_px_maximal)
        o[QStringLiteral("ajustement_px")] = QJsonArray{ecart.x(), ecart.y()};
    o[QStringLiteral("echelle")] = e.echelle;
    o[QStringLiteral("rotation")] = e.rotation;
    o[QStringLiteral("z")] = e.z;
    if (e.ombre.presente)
        o[QStringLiteral("ombre")] = QJsonObject{{QStringLiteral("rayon"), e.ombre.rayon},
                                                 {QStringLiteral("dx"), e.ombre.decalage.x()},
                                                 {QStringLiteral("dy"), e.ombre.decalage.y()},
                                                 {QStringLiteral("couleur"), couleur(e.ombre.couleur)}};
    const auto image = [&](const QString &suffixe, const QImage &picture, const QByteArray &png = {}) {
        // The first element to show a picture names its entry and later ones reuse that name. If
        // element 4 introduces it as images/004_vue.png and element 9 shows the same QImage,
        // element 9 also names images/004_vue.png. Equal pixels held by unrelated images have
        // different keys and are stored twice.
        const auto deja = entrees.constFind(picture.cacheKey());
        if (deja != entrees.constEnd())
            return *deja;
        const QString nom =
            QStringLiteral("images/%1_%2.png").arg(rang, 3, 10, QLatin1Char('0')).arg(suffixe);
        images.push_back({nom, picture, png});
        entrees.insert(picture.cacheKey(), nom);
        return nom;
    };
    switch (e.details.genre) {
    case GenreElement::oeuvre: {
        const ReglagesTraitement &r = e.details.reglages;
        QJsonObject oeuvre{
            {QStringLiteral("chemin_original"), e.chemin_original},
            {QStringLiteral("index_registre"), e.index_registre},
            {QStringLiteral("traitement"), e.details.traitement},
            {QStringLiteral("reglages"),
             QJsonObject{{QStringLiteral("baguette"), r.baguette},
                         {QStringLiteral("epaisseur"), r.epaisseur},
                         {QStringLiteral("couleur_bordure"), couleur(r.couleur_bordure)},
                         {QStringLiteral("largeur_bordure"), r.largeur_bordure},
                         {QStringLiteral("hauteur_bordure"), r.hauteur_bordure},
                         {QStringLiteral("reflet"), r.reflet},
                         {QStringLiteral("intensite_reflet"), r.intensite_reflet}}},
        };
        oeuvre[QStringLiteral("accrochage")] = description_accrochage(e.details.accrochage);
        // Handled before the shown picture: when both are the same QImage, the single entry bears
        // the "intermediaire" suffix and both fields name it. The field is left out when there is
        // no intermediate picture, and the reader accepts its absence.
        if (!e.details.image_intermediaire.isNull())
            oeuvre[QStringLiteral("image_intermediaire")] = image(
                QStringLiteral("intermediaire"), e.details.image_intermediaire, e.details.png_intermediaire);
        o[QStringLiteral("oeuvre")] = oeuvre;
        o[QStringLiteral("image")] = image(QStringLiteral("vue"), e.image, e.png_image);
        break;
    }
    case GenreElement::decoration:
        o[QStringLiteral("decoration")] = QJsonObject{{QStringLiteral("ressource"), e.details.ressource}};
        o[QStringLiteral("image")] = image(QStringLiteral("vue"), e.image, e.png_image);
        break;
    case GenreElement::panneau:
        o[QStringLiteral("panneau")] =
            QJsonObject{{QStringLiteral("type"), e.details.type_panneau},
                        {QStringLiteral("largeur"), e.details.taille_panneau.width()},
                        {QStringLiteral("hauteur"), e.details.taille_panneau.height()},
                        {QStringLiteral("couleur"), couleur(e.details.couleur_panneau)},
                        {QStringLiteral("contour"), e.details.contour},
                        {QStringLiteral("arrondi"), e.details.arrondi}};
        break;
    case GenreElement::texte:
        o[QStringLiteral("texte")] = QJsonObject{{QStringLiteral("contenu"), e.contenu},
                                                 {QStringLiteral("police"), e.police.toString()},
                                                 {QStringLiteral("couleur"), couleur(e.couleur_texte)}};
        break;
    }
    return o;
}

// Builds the JSON and fills images in the order of first use. The measures are written along with
// the centimetres so that the reader can convert with the same ones, even if the wall's have
// changed since.
QByteArray description(const EtatMur &etat, const QString &origine, std::vector<EntreeImage> &images)
{
    const MesuresMur mesures = mesures_du_mur(etat.mur);
    QJsonArray elements;
    QHash<qint64, QString> entrees;
    // The rank in the list gives the pictures their names, and the array keeps the stacking order
    // among elements of equal z.
    for (int i = 0; i < etat.elements.size(); ++i)
        elements.append(description_element(etat.elements[i], i, mesures, images, entrees));
    QJsonArray triplets;
    for (const TripletRegistre &t : etat.registre)
        triplets.append(QJsonArray{t.index, t.identite, t.chemin});
    const QJsonObject registre{
        {QStringLiteral("pre_collecte"), tableau(etat.pre_collecte)},
        {QStringLiteral("images_oeuvres"), tableau(etat.images_oeuvres)},
        {QStringLiteral("identites_collectees"), tableau(etat.identites_collectees)},
        {QStringLiteral("triplets"), triplets},
        {QStringLiteral("identites_supprimees"), tableau(etat.identites_supprimees)},
        // A string: JSON numbers are doubles.
        {QStringLiteral("prochaine_identite"), QString::number(etat.prochaine_identite)},
        {QStringLiteral("cadre_en_attente"), etat.cadre_en_attente},
        {QStringLiteral("sous_verre_en_attente"), etat.sous_verre_en_attente},
    };
    QJsonObject racine{
        {QStringLiteral("format"), version_format_exposition},
        {QStringLiteral("programme"), QStringLiteral("TolVani")},
        {QStringLiteral("mur"), etat.mur},
        {QStringLiteral("mesures_mur"), QJsonObject{{QStringLiteral("echelle"), mesures.echelle},
                                                    {QStringLiteral("rang_sol"), mesures.rang_sol},
                                                    {QStringLiteral("largeur"), mesures.largeur},
                                                    {QStringLiteral("hauteur"), mesures.hauteur}}},
        {QStringLiteral("elements"), elements},
        {QStringLiteral("registre"), registre},
        {QStringLiteral("oeuvres_chargees"), tableau(etat.oeuvres_chargees)},
        {QStringLiteral("oeuvres_supprimees"), tableau(etat.oeuvres_supprimees)},
    };
    // Optional: the reader looks for this field only if it is present.
    if (!origine.isEmpty())
        racine[QStringLiteral("origine")] = origine;
    return QJsonDocument(racine).toJson(QJsonDocument::Indented);
}

QString message_zip(zip_error_t *erreur)
{
    return QString::fromLocal8Bit(zip_error_strerror(erreur));
}

// Adds one entry to the archive. The zero passed to zip_source_buffer means that the bytes are
// neither copied nor freed by libzip: they are read when zip_close() writes the archive, so octets
// must stay alive and unchanged until then.
bool ajouter(zip_t *archive, const QString &nom, const QByteArray &octets, bool compresser)
{
    zip_source_t *source = zip_source_buffer(archive, octets.constData(), zip_uint64_t(octets.size()), 0);
    if (!source)
        return false;
    const zip_int64_t index = zip_file_add(archive, nom.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        // Once zip_file_add() succeeds the source belongs to the archive; when it fails it is
        // still ours and must be released here.
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, zip_uint64_t(index), compresser ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                    compresser ? 6 : 0) == 0;
}

// ---- Reading ----

// A refusal of the whole file.
struct Refus
{
    // Thrown from any depth of the reading and caught in lire_exposition(), which shows this text
    // as the reason.
    QString raison;
};

// Accepts relative names with forward slashes. "/a.png", "C:a.png", "images\a.png" and
// "images/../a.png" are refused, while "images/a..b.png" passes, since ".." is looked for as a
// whole part of the path and not inside a name.
bool nom_entree_sur(const QString &nom)
{
    if (nom.isEmpty() || nom.startsWith(QLatin1Char('/')) || nom.contains(QLatin1Char('\\')) ||
        nom.contains(QLatin1Char(':')) || nom.contains(QChar(0)))
        return false;
    for (const QString &partie : nom.split(QLatin1Char('/')))
        if (partie == QLatin1String(".."))
            return false;
    return true;
}

// Owns a zip archive opened from memory for reading. The bytes are not copied, so the array given
// to the constructor must outlive the object. A failed opening throws nothing: ouverte() must be
// asked before archive() is used.
class ArchiveLue final
{
public:
    explicit ArchiveLue(const QByteArray &octets)
    {
        zip_error_t erreur;
        zip_error_init(&erreur);
        zip_source_t *source =
            zip_source_buffer_create(octets.constData(), zip_uint64_t(octets.size()), 0, &erreur);
        if (source) {
            // ZIP_CHECKCONS adds consistency checks between the archive's directories, so a
            // damaged file tends to fail here rather than in the middle of reading.
            m_archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &erreur);
            // The archive takes the source over only when the opening succeeds; otherwise it must
            // be freed here.
            if (!m_archive)
                zip_source_free(source);
        }
        zip_error_fini(&erreur);
    }
    ~ArchiveLue()
    {
        // Closes without writing anything back.
        if (m_archive)
            zip_discard(m_archive);
    }
    ArchiveLue(const ArchiveLue &) = delete;
    ArchiveLue &operator=(const ArchiveLue &) = delete;

    bool ouverte() const { return m_archive != nullptr; }
    zip_t *archive() const { return m_archive; }

private:
    zip_t *m_archive = nullptr;
};

// The entry's bytes, read up to the limit: the size the archive declares is not trusted.
std::optional<QByteArray> lire_entree(zip_t *archive, zip_uint64_t index, qint64 limite)
{
    // Gives nothing both when the entry cannot be read and when it exceeds the limit. lire_nomme()
    // in lire() tells the two apart by the declared size.
    zip_file_t *fichier = zip_fopen_index(archive, index, 0);
    if (!fichier)
        return std::nullopt;
    QByteArray octets;
    char tampon[65536];
    bool correct = true;
    for (;;) {
        const zip_int64_t lus = zip_fread(fichier, tampon, sizeof tampon);
        if (lus < 0) {
            correct = false;
            break;
        }
        if (lus == 0)
            break;
        // Tested before the append, so the bytes kept never exceed the limit, whatever the entry
        // unpacks to. An entry of exactly limite bytes is accepted.
        if (octets.size() + lus > limite) {
            correct = false;
            break;
        }
        octets.append(tampon, int(lus));
    }
    zip_fclose(fichier);
    if (!correct)
        return std::nullopt;
    return octets;
}

// A stored picture as its chunks tell it, before anything is decoded.
struct PngExamine
{
    // From the header chunk; lire() relies on it for the pixel budget and for placing items before
    // decoding.
    QSize taille;
    // Only the chunks that make the picture: a compressed text or profile
    // (zTXt, iTXt, iCCP) can unpack to gigabytes, and the wall needs none.
    QByteArray octets;
};

bool chunk_garde(const char *type)
{
    // Compared as four raw bytes, case included, since PNG chunk types carry meaning in their
    // letter case. What is not in the list is left out of the copy, and so also of the next save,
    // which reuses that copy.
    for (const char *garde : {"IHDR", "PLTE", "IDAT", "IEND", "tRNS", "gAMA", "cHRM", "sRGB", "sBIT", "bKGD"})
        if (std::memcmp(type, garde, 4) == 0)
            return true;
    return false;
}

// Walks the chunks of a PNG without decoding them, to learn its size and to copy the chunks worth
// keeping. Truncated data, a wrong signature or a misplaced header give nothing. After the 8-byte
// signature, the header chunk takes 12 + 13 = 25 bytes, so the second chunk starts at 33.
std::optional<PngExamine> examiner_png(const QByteArray &octets)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!octets.startsWith(signature))
        return std::nullopt;
    PngExamine png;
    png.octets.reserve(octets.size());
    png.octets = signature;
    const auto *debut = reinterpret_cast<const uchar *>(octets.constData());
    qint64 position = signature.size();
    for (bool premier = true;; premier = false) {
        // Length, type, data, CRC: the CRCs are left to the decoder.
        if (position + 12 > octets.size())
            return std::nullopt;
        const qint64 longueur = qFromBigEndian<quint32>(debut + position);
        // Computed in 64 bits: a declared length near four thousand million would overflow an int
        // and could land back inside the data.
        const qint64 fin = position + 12 + longueur;
        if (longueur > 0x7fffffff || fin > octets.size())
            return std::nullopt;
        const char *type = octets.constData() + position + 4;
        if (premier) {
            // The header must come first and be 13 bytes long. This guarantees that the size is
            // known before any other chunk is kept, and that the two reads below stay inside the
            // chunk.
            if (std::memcmp(type, "IHDR", 4) != 0 || longueur != 13)
                return std::nullopt;
            // The chunk's data begins 8 bytes in, after length and type: width there, height 4
            // bytes further, both big-endian. Zero, or a value too large for an int, is refused
            // before QSize is built.
            const qint64 largeur = qFromBigEndian<quint32>(debut + position + 8);
            const qint64 hauteur = qFromBigEndian<quint32>(debut + position + 12);
            if (largeur <= 0 || hauteur <= 0 || largeur > 0x7fffffff || hauteur > 0x7fffffff)
                return std::nullopt;
            png.taille = QSize(int(largeur), int(hauteur));
        }
        if (chunk_garde(type))
            png.octets.append(octets.constData() + position, int(fin - position));
        position = fin;
        // Whatever follows the end chunk is ignored and not copied.
        if (std::memcmp(type, "IEND", 4) == 0)
            return png;
    }
}

qint64 pixels(const QSize &taille)
{
    // In 64 bits: a header may declare 100,000 by 100,000, which makes ten thousand million
    // pixels, more than an int holds. Even the largest sides examiner_png() lets through fit.
    return qint64(taille.width()) * taille.height();
}

// Gives a null image when the bytes cannot be decoded; the element naming it is then left out of
// the wall. Only the PNG reader is tried, as format detection is off.
QImage decoder_png(const QByteArray &octets)
{
    QBuffer tampon;
    tampon.setData(octets);
    tampon.open(QIODevice::ReadOnly);
    QImageReader lecteur(&tampon, "png");
    lecteur.setDecideFormatFromContent(false);
    const QImage image = lecteur.read();
    if (image.isNull())
        return {};
    // The format of the wall's pixmaps: the items showing it share its pixels.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                         : QImage::Format_RGB32);
}

// Typed access to the description, failing with the field's name.
class Champs final
{
public:
    // lieu is the path of this object in the JSON, such as elements[3].oeuvre; it prefixes the
    // field's name in messages.
    Champs(const QJsonObject &objet, const QString &lieu) : m_objet(objet), m_lieu(lieu) {}

    // A missing field gives an undefined value, which fails the type tests below. A required field
    // therefore needs no separate test for its presence.
    const QJsonValue valeur(const char *nom) const { return m_objet.value(QLatin1String(nom)); }
    bool present(const char *nom) const { return m_objet.contains(QLatin1String(nom)); }

    // A value the interface keeps within a range: the refusal names the range.
    double borne(const char *nom, double minimum, double maximum) const
    {
        // Differs from nombre() in its messages alone: a wrong type gives the general one, while a
        // number out of range is shown together with its bounds.
        const QJsonValue v = valeur(nom);
        if (!v.isDouble() || !std::isfinite(v.toDouble()))
            throw erreur(nom);
        if (v.toDouble() < minimum || v.toDouble() > maximum)
            throw Refus{traduire("exposition.json est mal formé (%1 : %2 n'est pas entre %3 et %4)")
                            .arg(m_lieu + QLatin1Char('.') + QLatin1String(nom))
                            .arg(v.toDouble())
                            .arg(minimum)
                            .arg(maximum)};
        return v.toDouble();
    }
    double nombre(const char *nom, double minimum, double maximum) const
    {
        const QJsonValue v = valeur(nom);
        if (!v.isDouble() || !std::isfinite(v.toDouble()) || v.toDouble() < minimum || v.toDouble() > maximum)
            throw erreur(nom);
        return v.toDouble();
    }
    int entier(const char *nom, int minimum, int maximum) const
    {
        // The range is checked first, so the conversion to int cannot overflow. JSON has no
        // integers of its own: 3 and 3.0 are accepted, 3.5 is refused.
        const double d = nombre(nom, minimum, maximum);
        if (d != std::floor(d))
            throw erreur(nom);
        return int(d);
    }
    QString texte(const char *nom, int longueur_maximale = 1 << 20) const
    {
        const QJsonValue v = valeur(nom);
        // The length counts UTF-16 units, not bytes: a character outside the basic plane counts
        // for two.
        if (!v.isString() || v.toString().size() > longueur_maximale)
            throw erreur(nom);
        return v.toString();
    }
    bool booleen(const char *nom) const
    {
        const QJsonValue v = valeur(nom);
        if (!v.isBool())
            throw erreur(nom);
        return v.toBool();
    }
    QColor couleur(const char *nom) const
    {
        const QString t = texte(nom, 16);
        QColor c;
        // The leading # is required because QColor also understands names such as "red", which
        // couleur() does not write.
        if (!t.startsWith(QLatin1Char('#')) || (c = QColor(t), !c.isValid()))
            throw erreur(nom);
        return c;
    }
    QJsonObject objet(const char *nom) const
    {
        const QJsonValue v = valeur(nom);
        if (!v.isObject())
            throw erreur(nom);
        return v.toObject();
    }
    // A point of two finite numbers within ±maximum.
    QPointF point(const char *nom, double maximum) const
    {
        const QJsonValue v = valeur(nom);
        const QJsonArray t = v.toArray();
        // toArray() gives an empty array for anything else, so the type is tested along with the
        // count before the two elements are read.
        if (!v.isArray() || t.size() != 2)
            throw erreur(nom);
        for (const QJsonValue &c : t)
            if (!c.isDouble() || !std::isfinite(c.toDouble()) || std::abs(c.toDouble()) > maximum)
                throw erreur(nom);
        return {t[0].toDouble(), t[1].toDouble()};
    }
    QJsonArray tableau(const char *nom) const
    {
        const QJsonValue v = valeur(nom);
        // A general ceiling; callers with a tighter one, as for elements or register entries, test
        // the size again themselves.
        if (!v.isArray() || v.toArray().size() > 1'000'000)
            throw erreur(nom);
        return v.toArray();
    }
    QStringList textes(const char *nom) const
    {
        QStringList liste;
        const QJsonArray valeurs = tableau(nom);
        // The count is tested before any string is copied, and has its own message since the file
        // is too long rather than malformed.
        if (valeurs.size() > entrees_registre_maximum)
            throw trop_d_entrees(nom);
        for (const QJsonValue &v : valeurs) {
            if (!v.isString())
                throw erreur(nom);
            liste << v.toString();
        }
        return liste;
    }
    Refus trop_d_entrees(const char *nom) const
    {
        return {traduire("%1 compte plus de %2 entrées")
                    .arg(m_lieu + QLatin1Char('.') + QLatin1String(nom))
                    .arg(entrees_registre_maximum)};
    }
    Refus erreur(const char *nom) const
    {
        // Builds the refusal without throwing it: callers write "throw erreur(nom)", so the exit
        // stays visible where it happens.
        return {traduire("exposition.json est mal formé (%1)")
                    .arg(m_lieu + QLatin1Char('.') + QLatin1String(nom))};
    }

private:
    QJsonObject m_objet;
    QString m_lieu;
};

// An element whose fields are all right; its pictures are named, not yet read.
struct ElementLu
{
    // position is not final for format 2: it keeps its default until lire() has the item's size.
    // The entry names stay empty for elements without pictures.
    ElementMur element;
    QString entree_image;
    QString entree_intermediaire;
    // Format 2: the centre in centimetres, turned into the position once
    // the item's own size is known, and what that conversion misses by.
    std::optional<QPointF> centre_cm;
    QPointF ajustement_px;
};

// Unlike the other readers, this one does not refuse: an unknown type, a wrong kind of value or a
// number out of range leaves the default of that field and the rest is still read. A drop of 0 is
// accepted, but a gap must be above 0. accrochage_corrige() is applied later, in lire().
AccrochageOeuvre lire_accrochage(const QJsonValue &valeur)
{
    AccrochageOeuvre a;
    const QJsonObject o = valeur.toObject();
    if (const auto type = type_accrochage_de_identifiant(o.value(QStringLiteral("type")).toString()))
        a.type = *type;
    const QJsonValue chute = o.value(QStringLiteral("chute_cm"));
    if (chute.isDouble() && std::isfinite(chute.toDouble()) && chute.toDouble() >= 0 &&
        chute.toDouble() <= centre_cm_maximal)
        a.chute_cm = chute.toDouble();
    const QJsonValue ecart = o.value(QStringLiteral("ecart_cm"));
    if (ecart.isDouble() && std::isfinite(ecart.toDouble()) && ecart.toDouble() > 0 &&
        ecart.toDouble() <= centre_cm_maximal)
        a.ecart_cm = ecart.toDouble();
    return a;
}

// Reads and checks one element without touching its pictures, whose entry names are merely noted.
// The first wrong field throws and so refuses the whole file; an element is left out alone just
// for its pictures, and that is decided in lire().
ElementLu lire_element(const QJsonValue &valeur, int rang, int format)
{
    const QString lieu = QStringLiteral("elements[%1]").arg(rang);
    if (!valeur.isObject())
        throw Refus{traduire("exposition.json est mal formé (%1)").arg(lieu)};
    const Champs c(valeur.toObject(), lieu);
    ElementLu lu;
    ElementMur &e = lu.element;
    const auto genre = genre_de_identifiant(c.texte("genre", 32));
    if (!genre)
        throw Refus{
            traduire("exposition.json nomme un type d'élément inconnu : %1").arg(c.texte("genre", 32))};
    e.details.genre = *genre;
    e.identite = c.texte("identite", 256);
    constexpr double grand = position_maximale;
    // Format 1 gives the position in wall pixels directly. Later formats give a centre in
    // centimetres, whose conversion needs the size of the item and has to wait.
    if (format == 1) {
        const double x = c.nombre("x", -grand, grand);
        e.position = QPointF(x, c.nombre("y", -grand, grand));
    } else {
        // A pixel position belongs to the first format: a mix is no file of the program.
        for (const char *ancien : {"x", "y"})
            if (c.present(ancien))
                throw c.erreur(ancien);
        lu.centre_cm = c.point("centre_cm", centre_cm_maximal);
        if (c.present("ajustement_px"))
            lu.ajustement_px = c.point("ajustement_px", ajustement_px_maximal);
    }
    // Read in both formats and left as it is: pose_en_pixels() needs it with the centre once the
    // size is known.
    e.echelle = c.borne("echelle", echelle_minimum, echelle_maximum);
    e.rotation = c.nombre("rotation", -grand, grand);
    e.z = c.nombre("z", -grand, grand);
    // The presence of the object is what says that there is a shadow; once present, all its fields
    // are required.
    if (c.present("ombre")) {
        const Champs o(c.objet("ombre"), lieu + QStringLiteral(".ombre"));
        e.ombre.presente = true;
        e.ombre.rayon = o.borne("rayon", rayon_ombre_minimum, rayon_ombre_maximum);
        e.ombre.decalage = QPointF(o.borne("dx", decalage_ombre_minimum, decalage_ombre_maximum),
                                   o.borne("dy", decalage_ombre_minimum, decalage_ombre_maximum));
        e.ombre.couleur = o.couleur("couleur");
    }
    switch (e.details.genre) {
    case GenreElement::oeuvre: {
        const Champs o(c.objet("oeuvre"), lieu + QStringLiteral(".oeuvre"));
        e.chemin_original = o.texte("chemin_original", 65536);
        e.index_registre = o.entier("index_registre", -1, 1'000'000);
        e.details.traitement = o.texte("traitement", 64);
        // An identifier the program does not know refuses the file instead of falling back on
        // another treatment.
        if (!est_identifiant_traitement(e.details.traitement))
            throw o.erreur("traitement");
        const Champs r(o.objet("reglages"), lieu + QStringLiteral(".oeuvre.reglages"));
        ReglagesTraitement &t = e.details.reglages;
        t.baguette = r.entier("baguette", 0, 1'000'000);
        t.epaisseur = r.entier("epaisseur", 0, 1'000'000);
        t.couleur_bordure = r.couleur("couleur_bordure");
        t.largeur_bordure = r.entier("largeur_bordure", 0, 1'000'000);
        t.hauteur_bordure = r.entier("hauteur_bordure", 0, 1'000'000);
        t.reflet = r.booleen("reflet");
        t.intensite_reflet = r.entier("intensite_reflet", -1'000'000, 1'000'000);
        // Older files have none; a value the program cannot make reads as its default.
        if (o.present("accrochage"))
            e.details.accrochage = lire_accrochage(o.valeur("accrochage"));
        // May be absent, but the shown picture below may not: an artwork without an "image" field
        // refuses the file.
        if (o.present("image_intermediaire"))
            lu.entree_intermediaire = o.texte("image_intermediaire", 4096);
        lu.entree_image = c.texte("image", 4096);
        break;
    }
    case GenreElement::decoration:
        e.details.ressource =
            Champs(c.objet("decoration"), lieu + QStringLiteral(".decoration")).texte("ressource", 4096);
        lu.entree_image = c.texte("image", 4096);
        break;
    case GenreElement::panneau: {
        const Champs p(c.objet("panneau"), lieu + QStringLiteral(".panneau"));
        e.details.type_panneau = p.texte("type", 128);
        // A negative index means that no panel type bears this identifier.
        if (index_type_panneau(e.details.type_panneau) < 0)
            throw p.erreur("type");
        e.details.taille_panneau = QSize(p.entier("largeur", 1, 20000), p.entier("hauteur", 1, 20000));
        e.details.couleur_panneau = p.couleur("couleur");
        e.details.contour = p.entier("contour", 0, 1000);
        e.details.arrondi = p.entier("arrondi", 0, 20000);
        break;
    }
    case GenreElement::texte: {
        const Champs t(c.objet("texte"), lieu + QStringLiteral(".texte"));
        e.contenu = t.texte("contenu", 100'000);
        if (!e.police.fromString(t.texte("police", 1024)))
            throw t.erreur("police");
        // The sizes the font key takes (1 to 1000).
        const qreal taille = e.police.pointSizeF() > 0 ? e.police.pointSizeF() : e.police.pixelSize();
        // Written as a negation so that a size that is not a number is refused too: each
        // comparison with it is false.
        if (!(taille > 0 && taille <= taille_police_maximum))
            throw Refus{traduire("exposition.json est mal formé (%1 : taille de police %2 hors de 1 à %3)")
                            .arg(lieu + QStringLiteral(".texte.police"))
                            .arg(taille)
                            .arg(taille_police_maximum)};
        e.couleur_texte = t.couleur("couleur");
        break;
    }
    }
    return lu;
}

// The measures a file's centimetres were written with, as strict as the
// resource reader is with the walls' own.
MesuresMur lire_mesures(const Champs &m)
{
    MesuresMur mesures;
    mesures.echelle = m.borne("echelle", echelle_mur_minimum, echelle_mur_maximum);
    mesures.largeur = m.entier("largeur", 1, dimension_mur_maximale);
    mesures.hauteur = m.entier("hauteur", 1, dimension_mur_maximale);
    // Read after the height, which bounds it: for a picture 800 pixels high the floor line lies
    // between 0 and 799.
    mesures.rang_sol = m.entier("rang_sol", 0, mesures.hauteur - 1);
    return mesures;
}

// The description without its pictures; mesures, for a file in centimetres,
// the measures it was written with.
EtatMur lire_description(const QJsonObject &racine, QVector<ElementLu> &elements,
                         std::optional<MesuresMur> &mesures)
{
    // Fills elements with entries whose pictures are still to be read, and returns the rest of the
    // state with an empty element list. Everything is checked in file order and the first fault
    // throws, so the caller never receives a partly valid description.
    const Champs c(racine, QStringLiteral("exposition"));
    if (!c.valeur("format").isDouble())
        throw c.erreur("format");
    // Tested before any other field, as a newer format may have changed them: its user is told of
    // a newer version and not of a malformed file. Only then is the number required to be whole
    // and at least 1.
    if (c.valeur("format").toDouble() > version_format_exposition)
        throw Refus{traduire("Ce fichier a été créé par une version plus récente")};
    const int format = c.entier("format", 1, version_format_exposition);
    EtatMur etat;
    etat.mur = c.texte("mur", 64);
    if (!etat.mur.isEmpty() && !est_identifiant_mur(etat.mur))
        throw c.erreur("mur");
    // Left empty for format 1, which is how lire() knows that the positions are already in pixels.
    if (format >= 2)
        mesures = lire_mesures(Champs(c.objet("mesures_mur"), QStringLiteral("mesures_mur")));
    const QJsonArray liste = c.tableau("elements");
    // Refused on the count, before any element is built.
    if (liste.size() > elements_maximum)
        throw Refus{traduire("l'exposition compte plus de %1 éléments").arg(elements_maximum)};
    for (int i = 0; i < liste.size(); ++i)
        elements.push_back(lire_element(liste[i], i, format));

    const Champs r(c.objet("registre"), QStringLiteral("registre"));
    etat.pre_collecte = r.textes("pre_collecte");
    etat.images_oeuvres = r.textes("images_oeuvres");
    etat.identites_collectees = r.textes("identites_collectees");
    const QJsonArray triplets = r.tableau("triplets");
    if (triplets.size() > entrees_registre_maximum)
        throw r.trop_d_entrees("triplets");
    for (const QJsonValue &v : triplets) {
        const QJsonArray t = v.toArray();
        if (!v.isArray() || t.size() != 3 || !t[0].isString() || !t[1].isString() || !t[2].isString())
            throw r.erreur("triplets");
        etat.registre.push_back({t[0].toString(), t[1].toString(), t[2].toString()});
    }
    etat.identites_supprimees = r.textes("identites_supprimees");
    bool nombre = false;
    // Numbers up to 18446744073709551615, twenty digits, fit the 24 characters allowed. Empty
    // text, letters or a larger number clear the flag, and the file is refused.
    etat.prochaine_identite = r.texte("prochaine_identite", 24).toULongLong(&nombre);
    if (!nombre)
        throw r.erreur("prochaine_identite");
    etat.cadre_en_attente = r.booleen("cadre_en_attente");
    etat.sous_verre_en_attente = r.booleen("sous_verre_en_attente");
    etat.oeuvres_chargees = c.textes("oeuvres_chargees");
    etat.oeuvres_supprimees = c.textes("oeuvres_supprimees");
    // The program keeps these paths one per line: a line break inside one
    // would split it (list entries end with their own line feed).
    QStringList chemins =
        etat.pre_collecte + etat.images_oeuvres + etat.oeuvres_chargees + etat.oeuvres_supprimees;
    for (const TripletRegistre &t : etat.registre)
        chemins << t.chemin;
    for (const ElementLu &lu : elements)
        chemins << lu.element.chemin_original;
    // One line feed at the end is part of how list entries are kept and is set aside: "a.png\n" is
    // examined as "a.png", while the break inside "a\nb.png" is still there to be found.
    for (const QString &chemin : chemins)
        if (const auto raison =
                raison_chemin_refuse(chemin.endsWith(QLatin1Char('\n')) ? chemin.chopped(1) : chemin))
            throw Refus{*raison};
    return etat;
}

// A file name of the program's own in its data folder: a key, a working
// file, a catalogue page, the autosave. The deleted-artwork list removes
// the files of its names there, so no artwork read from a file may bear one.
bool nom_du_programme(const QString &nom)
{
    // Three kinds of test: fixed names must match whole, numbered or varying names by their
    // beginning, and keys anywhere in the name, in the form seconde_forme() gives them.
    for (const char *fixe :
         {fichier_travail::image_mur, fichier_travail::image_oeuvre,
          fichier_travail::image_oeuvre_selectionnee, fichier_travail::image_mur_redimensionnee_pour_reflet,
          fichier_travail::image_ajout_perso, fichier_travail::capture_scene,
          fichier_travail::capture_scene_jpg, fichier_travail::autosauvegarde_exposition,
          fichier_travail::dossier_originaux_remplaces, fichier_travail::html_vers_image,
          fichier_travail::pdf_png_final, fichier_travail::feuille_impression_catalogue})
        if (nom == QLatin1String(fixe))
            return true;
    for (const char *prefixe : {fichier_travail::prefixe_bande_reflet, fichier_travail::prefixe_decoupe_gif,
                                fichier_travail::prefixe_page_pdf, cle::index_exposition_html})
        if (nom.startsWith(QLatin1String(prefixe)))
            return true;
    for (const QString &c : toutes_les_cles())
        if (nom.contains(seconde_forme(c)))
            return true;
    return false;
}

// The file name as the deleted-artwork list takes it.
QString nom_de_fichier(QString chemin)
{
    // Backslashes are turned first, so that a path written on Windows gives its last part on any
    // platform: "C:\photos\a.jpg" gives "a.jpg".
    chemin.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return chemin.section(QLatin1Char('/'), -1);
}

QString sans_saut(const QString &entree)
{
    // Removes one line feed at most, so that list entries compare equal to the bare paths of
    // elements and triplets.
    return entree.endsWith(QLatin1Char('\n')) ? entree.chopped(1) : entree;
}

// The lists may only name the artworks the file holds: those on its wall,
// and in its register the ones taken down (the deleted list's). What they
// named else (a key, a private file) would be copied into the catalogue or
// deleted from the data folder.
void restreindre_aux_oeuvres_tenues(EtatMur &etat)
{
    // Elements without an original path are skipped; an empty string in the set would let empty
    // list entries through.
    QSet<QString> accrochees;
    for (const ElementMur &e : etat.elements)
        if (e.details.genre == GenreElement::oeuvre && !e.chemin_original.isEmpty())
            accrochees.insert(e.chemin_original);
    // Two sets: accrochees for what hangs on the wall, registre for that plus the paths of the
    // triplets.
    QSet<QString> registre = accrochees;
    for (const TripletRegistre &t : etat.registre)
        registre.insert(t.chemin);
    // A name of the program's own refuses the whole file rather than being filtered out, because
    // the element bearing it would stay on the wall.
    for (const QString &chemin : registre)
        if (nom_du_programme(nom_de_fichier(chemin)))
            throw Refus{
                traduire("une oeuvre porte le nom d'un fichier de travail du programme : %1").arg(chemin)};
    const auto garder = [](QStringList &liste, const QSet<QString> &permis) {
        // Order, repeated entries and line feeds are kept as they were; only entries not permitted
        // disappear.
        QStringList gardees;
        for (const QString &entree : liste)
            if (permis.contains(sans_saut(entree)))
                gardees << entree;
        liste = gardees;
    };
    garder(etat.pre_collecte, registre);
    garder(etat.images_oeuvres, registre);
    garder(etat.oeuvres_supprimees, registre);
    // Must follow the filtering of oeuvres_supprimees, from which it takes its entries: built
    // earlier, it would admit paths just thrown out. With a.png hung, b.png deleted and c.png in a
    // triplet alone, the loaded list may name a.png and b.png but not c.png.
    QSet<QString> chargees = accrochees;
    for (const QString &entree : etat.oeuvres_supprimees)
        chargees.insert(sans_saut(entree));
    garder(etat.oeuvres_chargees, chargees);
}

// The reading itself, from cheapest check to dearest. Any Refus thrown here drops everything read
// so far; a missing or damaged picture costs only the elements that show it.
LectureExposition lire(const QByteArray &octets, const JetonAnnulation *jeton)
{
    // Called between pictures, where the time goes. A null token means that the reading cannot be
    // interrupted.
    const auto arret = [jeton] {
        if (jeton && jeton->annule())
            throw Refus{traduire("ouverture interrompue")};
    };
    if (octets.isEmpty())
        throw Refus{traduire("le fichier est vide")};
    const ArchiveLue archive(octets);
    if (!archive.ouverte())
        throw Refus{traduire("ce n'est pas une archive d'exposition TolVani (zip illisible ou tronqué)")};

    // Every name is checked before anything is read; entries are only ever
    // looked up here, never written anywhere under their name.
    const zip_int64_t nombre = zip_get_num_entries(archive.archive(), 0);
    // An element names at most two pictures, so four entries for each and a few more leave room to
    // spare, while the loop over names stays bounded.
    if (nombre < 0 || nombre > 4 * elements_maximum + 16)
        throw Refus{traduire("l'archive contient trop d'entrées")};
    QMap<QString, zip_uint64_t> index;
    for (zip_int64_t i = 0; i < nombre; ++i) {
        const char *nom_brut = zip_get_name(archive.archive(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        // An unreadable name becomes an empty one, which nom_entree_sur() refuses.
        const QString nom = nom_brut ? QString::fromUtf8(nom_brut) : QString();
        if (!nom_entree_sur(nom))
            throw Refus{traduire("l'archive contient un nom d'entrée refusé : %1").arg(nom)};
        // If two entries bear the same name, the later one replaces the earlier in the table.
        index.insert(nom, zip_uint64_t(i));
    }
    qint64 total = 0;
    // Reads an entry by name. Nothing comes back when it is absent or damaged, which the caller
    // may survive; an entry over its limit, or a sum over the archive's, throws.
    const auto lire_nomme = [&](const QString &nom, qint64 limite) -> std::optional<QByteArray> {
        const auto trouve = index.constFind(nom);
        if (trouve == index.constEnd())
            return std::nullopt;
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.archive(), *trouve, 0, &stat) != 0)
            return std::nullopt;
        // An honest size is enough to refuse early, without unpacking. lire_entree() still counts
        // the bytes as they come, for entries that declare less than they hold or nothing at all.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(limite))
            throw Refus{traduire("l'entrée %1 est trop volumineuse une fois décompressée").arg(nom)};
        auto octets_lus = lire_entree(archive.archive(), *trouve, limite);
        if (!octets_lus && (stat.valid & ZIP_STAT_SIZE) && stat.size <= zip_uint64_t(limite))
            return std::nullopt; // damaged entry
        if (!octets_lus)
            throw Refus{traduire("l'entrée %1 est trop volumineuse une fois décompressée").arg(nom)};
        // Added up over all entries read, the description included, so that many entries each
        // within their own limit cannot together fill the memory.
        total += octets_lus->size();
        if (total > taille_totale_maximale)
            throw Refus{traduire("l'archive est trop volumineuse une fois décompressée")};
        return octets_lus;
    };

    const auto json = lire_nomme(QLatin1String(nom_entree_description), taille_description_maximale);
    if (!json)
        throw Refus{traduire("exposition.json est absent ou illisible")};
    QJsonParseError erreur;
    const QJsonDocument document = QJsonDocument::fromJson(*json, &erreur);
    if (erreur.error != QJsonParseError::NoError || !document.isObject())
        throw Refus{traduire("exposition.json n'est pas un document JSON valide")};

    QVector<ElementLu> elements;
    std::optional<MesuresMur> mesures;
    LectureExposition lecture;
    EtatMur etat = lire_description(document.object(), elements, mesures);
    const Champs racine(document.object(), QStringLiteral("exposition"));
    if (racine.present("origine"))
        lecture.origine = racine.texte("origine", 65536);

    // Every picture the items name, each once, measured from its header:
    // the whole file is refused before anything is decoded.
    QHash<QString, std::optional<PngExamine>> examinees;
    qint64 pixels_total = 0;
    for (const ElementLu &lu : elements)
        for (const QString &nom : {lu.entree_image, lu.entree_intermediaire}) {
            // A name already examined is skipped, so a picture shown by ten items is unpacked once
            // and counts once in the budget.
            if (nom.isEmpty() || examinees.contains(nom))
                continue;
            arret();
            const auto octets_image = lire_nomme(nom, taille_entree_image_maximale);
            std::optional<PngExamine> png = octets_image ? examiner_png(*octets_image) : std::nullopt;
            const qint64 pixels_image = png ? pixels(png->taille) : 0;
            // A single picture that is too large is treated like a missing one: its items are left
            // out and it adds nothing to the sum. Only the sum of the accepted ones can refuse the
            // file.
            if (pixels_image > pixels_image_maximum)
                png.reset();
            else
                pixels_total += pixels_image;
            // Stored even when there is nothing to show for it, so that a bad entry is not read
            // again for the next item naming it.
            examinees.insert(nom, png);
        }
    if (pixels_total > pixels_exposition_maximum)
        throw Refus{traduire("ses images dépasseraient %1 millions de pixels une fois décodées")
                        .arg(pixels_exposition_maximum / 1'000'000)};

    // Centres in centimetres become positions with the file's own measures,
    // so that its layout stays whatever the walls' measures become. A
    // picture's size is its header's: what decoding gives.
    for (int i = 0; i < elements.size(); ++i) {
        ElementLu &lu = elements[i];
        // Positions of format 1 are in pixels already and stay as read.
        if (!lu.centre_cm || !mesures)
            continue;
        arret();
        ElementMur &e = lu.element;
        QSizeF taille;
        if (e.details.genre == GenreElement::oeuvre || e.details.genre == GenreElement::decoration) {
            const auto png = examinees.constFind(lu.entree_image);
            if (png == examinees.constEnd() || !*png)
                continue; // left out below
            taille = (*png)->taille;
        } else {
            // Panels and texts have no picture: their size follows from the fields already read,
            // the font included.
            taille = taille_locale(e);
        }
        PoseElement pose;
        pose.centre = *lu.centre_cm;
        pose.echelle = e.echelle;
        pose.rotation = e.rotation;
        // The adjustment is the remainder description_element() wrote; adding it gives back the
        // position as it was saved.
        e.position = pose_en_pixels(*mesures, pose, taille).position + lu.ajustement_px;
        // Checked again after conversion, since a centre within its own bounds can still land too
        // far away in pixels. The negated form also catches a result that is not a number.
        if (!(std::abs(e.position.x()) <= position_maximale && std::abs(e.position.y()) <= position_maximale))
            throw Refus{traduire("exposition.json est mal formé (%1)")
                            .arg(QStringLiteral("elements[%1].centre_cm").arg(i))};
    }

    // Decoded once each: items showing the same picture share it.
    QHash<QString, QImage> decodees;
    const auto image = [&](const QString &nom) -> QImage {
        if (nom.isEmpty())
            return {};
        const auto trouvee = decodees.constFind(nom);
        if (trouvee != decodees.constEnd())
            return *trouvee;
        arret();
        const std::optional<PngExamine> &png = examinees[nom];
        const QImage decodee = png ? decoder_png(png->octets) : QImage();
        // A failed decoding is stored as a null image, so it is tried once, not once for each
        // item.
        decodees.insert(nom, decodee);
        return decodee;
    };
    const auto octets_de = [&](const QString &nom) {
        const std::optional<PngExamine> &png = examinees[nom];
        return png ? png->octets : QByteArray();
    };
    for (ElementLu &lu : elements) {
        ElementMur &e = lu.element;
        // Panels and texts stay complete without pictures. For the others each picture named must
        // decode; the intermediate one is not tried once the shown one has failed.
        bool complet = true;
        if (e.details.genre == GenreElement::oeuvre || e.details.genre == GenreElement::decoration) {
            e.image = image(lu.entree_image);
            // Kept beside the pixels so that the next save stores these bytes as they are instead
            // of encoding the picture again.
            e.png_image = octets_de(lu.entree_image);
            complet = !e.image.isNull();
        }
        if (complet && !lu.entree_intermediaire.isEmpty()) {
            e.details.image_intermediaire = image(lu.entree_intermediaire);
            e.details.png_intermediaire = octets_de(lu.entree_intermediaire);
            complet = !e.details.image_intermediaire.isNull();
        }
        if (complet && e.details.genre == GenreElement::oeuvre) {
            // Beyond the work only once its size is known.
            const MesuresMur m = mesures.value_or(mesures_du_mur(etat.mur));
            e.details.accrochage = accrochage_corrige(
                e.details.accrochage, taille_en_cm(m, PoseElement{{}, e.echelle, 0}, e.image.size()));
        }
        if (complet)
            etat.elements.push_back(e);
        else
            lecture.elements_ignores << e.identite;
    }
    // Must come after the loop above: an element left out no longer counts as hung, so the lists
    // may keep its path only if the register also holds it.
    restreindre_aux_oeuvres_tenues(etat);
    lecture.etat = etat;
    return lecture;
}

} // namespace

void retenir_encodage_image(const QImage &image, const QByteArray &png)
{
    // The key is the one this very image has now. Pixels changed afterwards get a new key, so the
    // bytes must be given for the image in its final state. A null image or empty bytes are
    // ignored.
    if (!image.isNull() && !png.isEmpty())
        cache_encodages().semer(image.cacheKey(), png);
}

quint64 nombre_encodages_images()
{
    return encodages;
}

// Builds the archive in memory: describe, find or encode the pictures, then zip. On failure
// nothing is returned and raison, if given, receives the cause; on success raison is left
// untouched.
std::optional<QByteArray> archive_exposition(const EtatMur &etat, QString *raison,
                                             const JetonAnnulation *jeton, EncodageImages encodage,
                                             const QString &origine)
{
    const auto echec = [raison](const QString &texte) -> std::optional<QByteArray> {
        if (raison)
            *raison = texte;
        return std::nullopt;
    };
    std::vector<EntreeImage> images;
    const QByteArray json = description(etat, origine, images);
    // The encode is most of a save's time: the pictures not encoded yet are
    // shared among a few threads, each taking the next one left.
    std::vector<size_t> a_encoder;
    for (size_t i = 0; i < images.size(); ++i) {
        // Bytes carried by the element come first, then those of the cache; only what is still
        // empty after both is encoded.
        if (images[i].octets.isEmpty())
            images[i].octets = cache_encodages().trouver(images[i].image.cacheKey());
        if (images[i].octets.isEmpty())
            a_encoder.push_back(i);
    }
    std::atomic<size_t> suivante{0};
    const auto encoder = [&] {
#if defined(Q_OS_LINUX)
        // Linux nices one thread at a time: this one only.
        if (encodage == EncodageImages::en_retrait)
            setpriority(PRIO_PROCESS, 0, 10);
#endif
        // The shared counter hands out each index once. With three pictures and two threads, they
        // take 0 and 1, whichever ends first takes 2, then both read a number past the end and
        // stop. Each writes to its own entry of a vector that no longer grows, so no lock is
        // needed. A stop is noticed between pictures, not inside one.
        for (size_t k = suivante++; k < a_encoder.size() && !(jeton && jeton->annule()); k = suivante++)
            images[a_encoder[k]].octets = png(images[a_encoder[k]].image);
    };
    // No more threads than pictures: one picture gives one thread, none gives none. With twenty
    // pictures and eight cores there are eight, and at least two are allowed on a single core.
    const size_t nombre_fils = std::min(a_encoder.size(), size_t(std::max(2, QThread::idealThreadCount())));
    std::vector<std::future<void>> fils;
    for (size_t f = 0; f < nombre_fils; ++f)
        fils.push_back(std::async(std::launch::async, encoder));
    for (auto &f : fils)
        f.get();
    QHash<qint64, QByteArray> utilises;
    for (const EntreeImage &entree : images)
        if (!entree.octets.isEmpty())
            utilises.insert(entree.image.cacheKey(), entree.octets);
    // Done before the stop is looked at: pictures finished in an interrupted save are remembered,
    // and the next attempt need not encode them again.
    cache_encodages().retenir(utilises);
    if (jeton && jeton->annule())
        return echec(traduire("enregistrement interrompu"));
    for (const EntreeImage &entree : images)
        if (entree.octets.isEmpty())
            return echec(traduire("une image n'a pas pu être encodée (%1)").arg(entree.nom));

    zip_error_t erreur;
    zip_error_init(&erreur);
    // An empty buffer that libzip will make grow as the archive is written into it.
    zip_source_t *memoire = zip_source_buffer_create(nullptr, 0, 0, &erreur);
    if (!memoire) {
        const QString message = message_zip(&erreur);
        zip_error_fini(&erreur);
        return echec(message);
    }
    // zip_close() gives up the archive's own hold on the buffer. This extra reference keeps it
    // readable afterwards, when the finished bytes are copied out.
    zip_source_keep(memoire);
    zip_t *archive = zip_open_from_source(memoire, ZIP_TRUNCATE, &erreur);
    if (!archive) {
        const QString message = message_zip(&erreur);
        zip_error_fini(&erreur);
        zip_source_free(memoire);
        return echec(message);
    }
    zip_error_fini(&erreur);
    bool ajoute = ajouter(archive, QLatin1String(nom_entree_description), json, true);
    for (const EntreeImage &entree : images)
        ajoute = ajoute && ajouter(archive, entree.nom, entree.octets, false);
    // The archive is really written by zip_close(), which reads json and the pictures' bytes at
    // this point. When it fails the archive still exists, so its message must be read before it is
    // discarded.
    if (!ajoute || zip_close(archive) < 0) {
        const QString message = message_zip(zip_get_error(archive));
        zip_discard(archive);
        zip_source_free(memoire);
        return echec(message);
    }
    QByteArray octets;
    bool lu = zip_source_open(memoire) == 0;
    if (lu) {
        // The length is found by going to the end and asking for the position, then returning to
        // the start for the read.
        zip_source_seek(memoire, 0, SEEK_END);
        const zip_int64_t taille = zip_source_tell(memoire);
        zip_source_seek(memoire, 0, SEEK_SET);
        lu = taille >= 0;
        if (lu) {
            octets.resize(int(taille));
            // A read shorter than announced counts as a failure: a truncated archive must not
            // reach the disk.
            lu = zip_source_read(memoire, octets.data(), zip_uint64_t(taille)) == taille;
        }
        zip_source_close(memoire);
    }
    zip_source_free(memoire);
    if (!lu)
        return echec(traduire("l'archive n'a pas pu être assemblée"));
    return octets;
}

Resultat ecrire_fichier_exposition(const EtatMur &etat, const QString &chemin, const JetonAnnulation *jeton,
                                   EncodageImages encodage, const QString &origine)
{
    const auto echec = [&chemin](const QString &detail) {
        return Resultat::echec(
            traduire("L'exposition n'a pas pu être enregistrée ici : %1 (%2)").arg(chemin, detail));
    };
    QString raison;
    const auto octets = archive_exposition(etat, &raison, jeton, encodage, origine);
    if (!octets)
        return echec(raison);
    // QSaveFile writes to a temporary file and replaces the target only at commit(), so until then
    // a failure leaves the previous exhibition intact.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return echec(raison_fichier(fichier));
    if (jeton && jeton->annule()) {
        fichier.cancelWriting();
        return echec(traduire("enregistrement interrompu"));
    }
    if (fichier.write(*octets) != octets->size()) {
        // Said before cancelWriting() puts its own words in its place.
        const QString detail = raison_fichier(fichier);
        fichier.cancelWriting();
        // After cancelWriting(), this commit() replaces nothing; it discards the temporary file.
        fichier.commit();
        return echec(detail);
    }
    // The last moment a stop leaves the previous file as it was.
    if (jeton && jeton->annule()) {
        fichier.cancelWriting();
        return echec(traduire("enregistrement interrompu"));
    }
    if (!fichier.commit())
        return echec(raison_fichier(fichier));
    return Resultat::succes();
}

LectureExposition lire_exposition(const QByteArray &octets, const JetonAnnulation *jeton)
{
    // The boundary where refusals stop being exceptions. The result is a fresh one with a reason
    // and no state, so nothing half read gets out.
    try {
        return lire(octets, jeton);
    } catch (const Refus &refus) {
        LectureExposition lecture;
        lecture.raison = refus.raison;
        return lecture;
    }
}

LectureExposition lire_fichier_exposition(const QString &chemin, const JetonAnnulation *jeton)
{
    LectureExposition refus;
    // These tests come before the opening, since opening a FIFO could already block. The size is
    // tested here to avoid reading a huge file for nothing.
    const QFileInfo info(chemin);
    // Nothing but a regular file: a FIFO or a device would never end.
    if (!info.exists())
        refus.raison = traduire("le fichier est introuvable");
    else if (!info.isFile())
        refus.raison = traduire("ce n'est pas un fichier ordinaire");
    else if (info.size() > taille_fichier_maximale)
        refus.raison = traduire("le fichier est trop volumineux");
    if (!refus.raison.isEmpty())
        return refus;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        refus.raison = raison_fichier(fichier);
        return refus;
    }
    // One byte more than allowed is asked for: if it comes, the file is larger than its size said
    // a moment ago, or has grown since, and is refused.
    const QByteArray octets = fichier.read(taille_fichier_maximale + 1);
    if (octets.size() > taille_fichier_maximale) {
        refus.raison = traduire("le fichier est trop volumineux");
        return refus;
    }
    return lire_exposition(octets, jeton);
}

QString message_lecture(const LectureExposition &lecture, const QString &chemin)
{
    // Three outcomes: no state means a refusal with its reason, a state with ignored elements
    // gives a warning listing them, and an empty text means that there is nothing to tell the
    // user.
    if (!lecture.etat)
        return traduire("L'exposition %1 n'a pas pu être ouverte : %2").arg(chemin, lecture.raison);
    if (!lecture.elements_ignores.isEmpty())
        return traduire("Exposition ouverte sans ces éléments, dont une image manque ou est illisible : %1")
            .arg(lecture.elements_ignores.join(QStringLiteral(", ")));
    return {};
}

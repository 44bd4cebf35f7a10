/*
 * Turns a zip archive into an ordered list of names and bytes, and such a list back into an
 * archive held in memory. Between the two, the editing helpers take a list by value and return the
 * changed copy, so one good list can serve for several damaged files. The exhibition's JSON
 * description is the entry named exposition.json.
 */
#pragma once

// Exhibition archives taken apart and put together again, to make damaged
// files from a good one.

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPair>
#include <QString>
#include <QVector>

#include <zip.h>

namespace corpus_exposition {

using Entrees = QVector<QPair<QString, QByteArray>>;

// Gives an empty list when the bytes cannot be opened as an archive.
inline Entrees entrees_de(const QByteArray &archive)
{
    Entrees entrees;
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t *source =
        zip_source_buffer_create(archive.constData(), zip_uint64_t(archive.size()), 0, &erreur);
    zip_t *zip = source ? zip_open_from_source(source, ZIP_RDONLY, &erreur) : nullptr;
    zip_error_fini(&erreur);
    if (!zip) {
        // libzip takes over the source only when opening succeeds; after a failure it is still
        // ours to free.
        if (source)
            zip_source_free(source);
        return entrees;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip, zip_uint64_t(i), 0, &stat);
        QByteArray octets(int(stat.size), '\0');
        zip_file_t *f = zip_fopen_index(zip, zip_uint64_t(i), 0);
        zip_fread(f, octets.data(), stat.size);
        zip_fclose(f);
        entrees.push_back({QString::fromUtf8(stat.name), octets});
    }
    zip_discard(zip);
    return entrees;
}

inline QByteArray archive_de(const Entrees &entrees)
{
    zip_error_t erreur;
    zip_error_init(&erreur);
    zip_source_t *memoire = zip_source_buffer_create(nullptr, 0, 0, &erreur);
    // zip_close() drops one reference to the source; this extra one keeps the written bytes
    // readable afterwards.
    zip_source_keep(memoire);
    zip_t *zip = zip_open_from_source(memoire, ZIP_TRUNCATE, &erreur);
    zip_error_fini(&erreur);
    for (const auto &e : entrees) {
        // The bytes are not copied but read during zip_close(), so entrees must stay unchanged
        // until then.
        zip_source_t *s = zip_source_buffer(zip, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        zip_file_add(zip, e.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip);
    zip_source_open(memoire);
    zip_source_seek(memoire, 0, SEEK_END);
    QByteArray octets(int(zip_source_tell(memoire)), '\0');
    zip_source_seek(memoire, 0, SEEK_SET);
    zip_source_read(memoire, octets.data(), zip_uint64_t(octets.size()));
    zip_source_close(memoire);
    zip_source_free(memoire);
    return octets;
}

// An empty object means that the entry is absent or does not hold a JSON object.
inline QJsonObject description(const Entrees &entrees)
{
    for (const auto &e : entrees)
        if (e.first == QLatin1String("exposition.json"))
            return QJsonDocument::fromJson(e.second).object();
    return {};
}

inline Entrees avec_description(Entrees entrees, const QJsonObject &racine)
{
    for (auto &e : entrees)
        if (e.first == QLatin1String("exposition.json"))
            e.second = QJsonDocument(racine).toJson();
    return entrees;
}

inline Entrees sans(Entrees entrees, const QString &nom)
{
    // Goes backwards so that a removal does not shift entries still to be visited; duplicates of
    // the name all go.
    for (int i = entrees.size() - 1; i >= 0; --i)
        if (entrees[i].first == nom)
            entrees.remove(i);
    return entrees;
}

inline Entrees remplacee(Entrees entrees, const QString &nom, const QByteArray &octets)
{
    for (auto &e : entrees)
        if (e.first == nom)
            e.second = octets;
    return entrees;
}

} // namespace corpus_exposition

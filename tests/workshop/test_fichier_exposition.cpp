// Exhibition files: saved, opened again exactly, opened without the original
// images, and refused (or opened in part) when damaged.

#include "copie_oeuvre.h"
#include "corpus_exposition.h"
#include "dialogues_exposition.h"
#include "etat_mur.h"
#include "exposition.h"
#include "fichier_exposition.h"
#include "gestion_exposition.h"
#include "initialisation_vips.h"
#include "mur_compose.h"
#include "noms_catalogue.h"
#include "pose_element.h"
#include "sauvegarde_automatique.h"
#include "signalement.h"
#include "suivi_modifications.h"

#include <QBuffer>
#include <QDirIterator>
#include <QImageReader>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;
using namespace corpus_exposition;

namespace {

QStringList liste_exposee()
{
    return oeuvres_exposees(lire_donnee(cle::capture_oeuvres_chargees).value_or(QStringList()),
                            lire_donnee(cle::capture_oeuvres_supprimees));
}

// PNG chunks made by hand, for the pictures a crafted file holds.
quint32 crc32(const QByteArray &octets)
{
    quint32 crc = 0xffffffffu;
    for (const char c : octets) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray chunk(const QByteArray &type, const QByteArray &donnees)
{
    QByteArray c;
    const auto gros_boutiste = [&c](quint32 v) {
        for (int decalage = 24; decalage >= 0; decalage -= 8)
            c.append(char((v >> decalage) & 0xff));
    };
    gros_boutiste(quint32(donnees.size()));
    c += type + donnees;
    gros_boutiste(crc32(type + donnees));
    return c;
}

// A real PNG with a chunk put just after its header.
QByteArray png_avec_chunk(const QImage &image, const QByteArray &ajout)
{
    QByteArray png;
    QBuffer tampon(&png);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    png.insert(8 + 25, ajout); // signature, then the IHDR chunk
    return png;
}

// Only a header announcing a size: what a reader sees before decoding.
QByteArray entete_png(quint32 largeur, quint32 hauteur)
{
    QByteArray ihdr;
    for (const quint32 v : {largeur, hauteur})
        for (int decalage = 24; decalage >= 0; decalage -= 8)
            ihdr.append(char((v >> decalage) & 0xff));
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", "x") + chunk("IEND", {});
}

// Every file under a folder, by path.
QStringList fichiers_sous(const QString &dossier)
{
    QStringList liste;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        liste << it.next();
    liste.sort();
    return liste;
}

} // namespace

class TestFichierExposition final : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> images;
    QTemporaryDir fichiers;
    DialoguesExposition dialogues;
    std::unique_ptr<MonGraphiqueVueMur> vue;
    std::unique_ptr<GestionExposition> gestion;
    QByteArray bonne_archive; // one artwork and one panel

    void composer_avec_suppression()
    {
        composer(*vue, images->path());
        // A fourth artwork, hung and taken down: the deleted list has it.
        auto *quatrieme = accrocher(
            *vue, ecrire_oeuvre(images->path(), QStringLiteral("retiree.png"), {300, 300}, QColor(9, 9, 9)));
        selectionner(*vue, quatrieme);
        vue->supprimer_image_oeuvre();
        QCOMPARE(vue->oeuvres_supprimees().size(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_fichier_exposition"));
        Dialogues::installer(&dialogues);
    }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        images = std::make_unique<QTemporaryDir>();
        dialogues = DialoguesExposition();
        dialogues.attendu_enregistrer = QStringLiteral("Enregistrer les modifications ?");
        dialogues.attendu_oui_non =
            QStringLiteral("Une exposition non enregistrée a été trouvée. La restaurer ?");
        vue = std::make_unique<MonGraphiqueVueMur>();
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
        vue->afficher_mur();
        if (bonne_archive.isEmpty()) {
            accrocher(*vue, ecrire_oeuvre(images->path(), QStringLiteral("a.png"), {500, 400}, Qt::red));
            vue->fonction_panneau();
            QString raison;
            bonne_archive = archive_exposition(etat_du_mur(*vue), &raison).value_or(QByteArray());
            QVERIFY2(!bonne_archive.isEmpty(), qPrintable(raison));
            restaurer_etat_mur(*vue, EtatMur());
            ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
            vue->afficher_mur();
        }
        gestion = std::make_unique<GestionExposition>(vue.get(), nullptr);
    }

    void cleanup()
    {
        gestion.reset();
        vue.reset();
    }

    void aller_retour()
    {
        QSignalSpy titres(gestion.get(), &GestionExposition::titre_change);
        QCOMPARE(gestion->titre(), QStringLiteral("TolVani"));
        composer_avec_suppression();
        QVERIFY(gestion->suivi()->modifie());
        QCOMPARE(gestion->titre(), QStringLiteral("Sans titre* - TolVani"));

        const QImage avant = rendu_du_mur(vue->scene());
        const auto registre = vue->registre();
        const QStringList chargees = vue->oeuvres_chargees();
        const QStringList supprimees = vue->oeuvres_supprimees();
        const QStringList exposees = liste_exposee();
        QCOMPARE(exposees.size(), 3);

        dialogues.sauvegarde = fichiers.filePath(QStringLiteral("salle_3")); // the suffix is added
        QVERIFY(gestion->enregistrer());
        const QString chemin = fichiers.filePath(QStringLiteral("salle_3.tolvani"));
        QCOMPARE(gestion->chemin(), chemin);
        QVERIFY(QFileInfo(chemin).isFile());
        QVERIFY(!gestion->suivi()->modifie());
        QCOMPARE(gestion->titre(), QStringLiteral("salle_3 - TolVani"));
        QCOMPARE(titres.last().first().toString(), QStringLiteral("salle_3 - TolVani"));
        QCOMPARE(gestion->recentes(), QStringList{chemin});
        // Saved: no autosave is left to offer back, nor one pending.
        QVERIFY(!QFileInfo::exists(gestion->sauvegarde_automatique()->chemin()));
        QVERIFY(!gestion->sauvegarde_automatique()->en_attente());

        QVERIFY(gestion->nouvelle_exposition());
        QCOMPARE(dialogues.questions, 0); // nothing unsaved
        QVERIFY(!vue->mur_garni());
        QVERIFY(vue->registre().isEmpty());
        QVERIFY(vue->oeuvres_chargees().isEmpty());
        QVERIFY(vue->oeuvres_supprimees().isEmpty());
        QCOMPARE(gestion->titre(), QStringLiteral("TolVani"));

        dialogues.ouverture = chemin;
        QVERIFY(gestion->ouvrir());
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) <= 1);
        QCOMPARE(vue->registre(), registre);
        QCOMPARE(vue->oeuvres_chargees(), chargees);
        QCOMPARE(vue->oeuvres_supprimees(), supprimees);
        QCOMPARE(liste_exposee(), exposees);
        QVERIFY(vue->scene()->selectedItems().isEmpty());
        QVERIFY(!gestion->suivi()->modifie());
        QCOMPARE(gestion->titre(), QStringLiteral("salle_3 - TolVani"));
        // The opened artworks keep their intermediate pictures' PNG, to be saved again as is.
        for (const ElementMur &e : etat_du_mur(*vue).elements)
            if (e.details.genre == GenreElement::oeuvre)
                QCOMPARE(QImage::fromData(e.details.png_intermediaire, "PNG").size(),
                         e.details.image_intermediaire.size());

        // Saving again writes over the same file, without asking a name.
        vue->fonction_texte();
        QCOMPARE(gestion->titre(), QStringLiteral("salle_3* - TolVani"));
        dialogues.sauvegarde.clear();
        QVERIFY(gestion->enregistrer());
        QCOMPARE(gestion->titre(), QStringLiteral("salle_3 - TolVani"));
    }

    void description_sans_libelle_traduit()
    {
        composer(*vue, images->path());
        QString raison;
        const auto archive = archive_exposition(etat_du_mur(*vue), &raison);
        QVERIFY(archive);
        const QJsonObject racine = description(entrees_de(*archive));
        QCOMPARE(racine.value("format").toInt(), version_format_exposition);
        QCOMPARE(racine.value("mur").toString(), QStringLiteral("mur_001"));
        const QByteArray texte = QJsonDocument(racine).toJson();
        for (const char *libelle : {"Cadre noir classique", "Sous verre", "Panneau format", "Reflet sur"})
            QVERIFY2(!texte.contains(libelle), libelle);
        QVERIFY(texte.contains("\"cadre_noir_classique\""));
        QVERIFY(texte.contains("\"panneau_format_paysage_coins_arrondis\""));
        QVERIFY(texte.contains("\"banc_002.png\""));
    }

    // The current format places each element by its centre in centimetres,
    // with the wall's measures once; read back, the very same pixels.
    void description_en_centimetres()
    {
        composer(*vue, images->path());
        const EtatMur etat = etat_du_mur(*vue);
        QString raison;
        const auto archive = archive_exposition(etat, &raison);
        QVERIFY2(archive, qPrintable(raison));
        const QJsonObject racine = description(entrees_de(*archive));
        QCOMPARE(racine.value("format").toInt(), 2);
        const MesuresMur mesures = mesures_mur(QStringLiteral("mur_001"));
        const QJsonObject ecrites = racine.value("mesures_mur").toObject();
        QCOMPARE(ecrites.value("echelle").toDouble(), mesures.echelle);
        QCOMPARE(ecrites.value("rang_sol").toInt(), mesures.rang_sol);
        QCOMPARE(ecrites.value("largeur").toInt(), mesures.largeur);
        QCOMPARE(ecrites.value("hauteur").toInt(), mesures.hauteur);
        const QJsonArray elements = racine.value("elements").toArray();
        QCOMPARE(elements.size(), etat.elements.size());
        for (int i = 0; i < elements.size(); ++i) {
            const QJsonObject o = elements[i].toObject();
            QVERIFY(!o.contains("x") && !o.contains("y"));
            const QJsonArray centre = o.value("centre_cm").toArray();
            QCOMPARE(centre.size(), 2);
            const ElementMur &e = etat.elements[i];
            const PoseElement attendue =
                pose_en_cm(mesures, PoseItem{e.position, e.echelle, e.rotation}, taille_locale(e));
            QVERIFY(qAbs(centre[0].toDouble() - attendue.centre.x()) < 1e-9);
            QVERIFY(qAbs(centre[1].toDouble() - attendue.centre.y()) < 1e-9);
            QCOMPARE(o.value("echelle").toDouble(), e.echelle);
            QCOMPARE(o.value("rotation").toDouble(), e.rotation);
            QCOMPARE(o.value("z").toDouble(), e.z);
        }

        const LectureExposition lecture = lire_exposition(*archive);
        QVERIFY2(lecture.etat, qPrintable(lecture.raison));
        // Bit for bit, not only as positions compare.
        for (int i = 0; i < etat.elements.size(); ++i) {
            const QPointF lue = lecture.etat->elements[i].position;
            const QPointF ecrite = etat.elements[i].position;
            QVERIFY2(lue.x() == ecrite.x() && lue.y() == ecrite.y(),
                     qPrintable(QStringLiteral("%1 : (%2, %3) au lieu de (%4, %5)")
                                    .arg(etat.elements[i].identite)
                                    .arg(lue.x(), 0, 'g', 17)
                                    .arg(lue.y(), 0, 'g', 17)
                                    .arg(ecrite.x(), 0, 'g', 17)
                                    .arg(ecrite.y(), 0, 'g', 17)));
        }
        // Written and read again: the same description. (The first read
        // already differs from a wall just composed: an artwork hung without
        // settings has no border colour, and its file says black.)
        const auto seconde = archive_exposition(*lecture.etat, &raison);
        QVERIFY2(seconde, qPrintable(raison));
        const LectureExposition relue = lire_exposition(*seconde);
        QVERIFY2(relue.etat, qPrintable(relue.raison));
        QVERIFY(memes_etats(*relue.etat, *lecture.etat));
        // Put on the wall, the same capture.
        const QImage avant = rendu_du_mur(vue->scene());
        restaurer_etat_mur(*vue, EtatMur());
        restaurer_etat_mur(*vue, *relue.etat);
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) <= 1);
    }

    // A file keeps its layout when a wall's measures change: its centres are
    // read with the measures it was written with, not the wall's now.
    void mesures_du_fichier()
    {
        composer(*vue, images->path());
        const EtatMur etat = etat_du_mur(*vue);
        QString raison;
        const auto archive = archive_exposition(etat, &raison);
        QVERIFY2(archive, qPrintable(raison));
        MesuresMur autres;
        autres.echelle = 4.5;
        autres.rang_sol = 650;
        autres.largeur = 2520;
        autres.hauteur = 720;
        QVERIFY(!(autres == mesures_mur(QStringLiteral("mur_001"))));
        const Entrees entrees = entrees_de(*archive);
        QJsonObject racine = description(entrees);
        racine["mesures_mur"] = QJsonObject{{"echelle", autres.echelle},
                                            {"rang_sol", autres.rang_sol},
                                            {"largeur", autres.largeur},
                                            {"hauteur", autres.hauteur}};
        QJsonArray elements = racine.value("elements").toArray();
        for (int i = 0; i < elements.size(); ++i) {
            const ElementMur &e = etat.elements[i];
            const PoseElement pose =
                pose_en_cm(autres, PoseItem{e.position, e.echelle, e.rotation}, taille_locale(e));
            QJsonObject o = elements[i].toObject();
            o["centre_cm"] = QJsonArray{pose.centre.x(), pose.centre.y()};
            elements[i] = o;
        }
        racine["elements"] = elements;

        const LectureExposition lecture = lire_exposition(archive_de(avec_description(entrees, racine)));
        QVERIFY2(lecture.etat, qPrintable(lecture.raison));
        QCOMPARE(lecture.etat->elements.size(), etat.elements.size());
        for (int i = 0; i < etat.elements.size(); ++i) {
            const QPointF ecart = lecture.etat->elements[i].position - etat.elements[i].position;
            QVERIFY2(qAbs(ecart.x()) < 1e-6 && qAbs(ecart.y()) < 1e-6, qPrintable(etat.elements[i].identite));
        }
    }

    // A file whose elements lie off the wall opens with them where they
    // were, and the status bar says how many there are.
    void elements_hors_du_mur_data()
    {
        QTest::addColumn<QVector<QPointF>>("centres");
        QTest::addColumn<QString>("message");
        // The artwork, then the panel; the wall is 840 cm wide and 240 cm high.
        QTest::newRow("tous dessus") << QVector<QPointF>{{300, 150}, {500, 120}} << "";
        QTest::newRow("un au-delà de la droite")
            << QVector<QPointF>{{300, 150}, {1500, 120}} << "1 élément est hors du mur";
        QTest::newRow("deux, à gauche et sous le sol")
            << QVector<QPointF>{{-400, 150}, {500, -300}} << "2 éléments sont hors du mur";
    }
    void elements_hors_du_mur()
    {
        QFETCH(QVector<QPointF>, centres);
        QFETCH(QString, message);
        const Entrees entrees = entrees_de(bonne_archive);
        QJsonObject racine = description(entrees);
        QJsonArray elements = racine.value("elements").toArray();
        QCOMPARE(elements.size(), centres.size());
        for (int i = 0; i < elements.size(); ++i) {
            QJsonObject o = elements[i].toObject();
            o["centre_cm"] = QJsonArray{centres[i].x(), centres[i].y()};
            elements[i] = o;
        }
        racine["elements"] = elements;
        const QString chemin = fichiers.filePath(QStringLiteral("hors_du_mur.tolvani"));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(archive_de(avec_description(entrees, racine)));
        }
        QSignalSpy informations(gestion.get(), &GestionExposition::information);
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        QVERIFY(gestion->ouvrir_fichier(chemin));
        QCOMPARE(echecs.size(), 0);
        if (message.isEmpty()) {
            QCOMPARE(informations.size(), 0);
        } else {
            QCOMPARE(informations.size(), 1);
            QCOMPARE(informations.first().first().toString(), message);
            QVERIFY(CapterCommandesTolVani::contenu().contains("(* Info) " + message + "\n"));
        }
        // Nothing was moved back onto the wall.
        const MurExposition &mur = vue->exposition().mur_courant();
        QCOMPARE(mur.elements.size(), centres.size());
        for (int i = 0; i < centres.size(); ++i)
            QVERIFY2(QLineF(mur.elements[i].pose.centre, centres[i]).length() < 1e-6,
                     qPrintable(mur.elements[i].identite));
    }

    void originaux_absents()
    {
        composer(*vue, images->path());
        const QImage avant = rendu_du_mur(vue->scene());
        const int exposees = liste_exposee().size();
        const QString chemin = fichiers.filePath(QStringLiteral("ailleurs.tolvani"));
        dialogues.sauvegarde = chemin;
        QVERIFY(gestion->enregistrer_sous());
        QVERIFY(gestion->nouvelle_exposition());
        images.reset(); // the original images are gone
        QVERIFY(gestion->ouvrir_fichier(chemin));
        QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) <= 1);

        // The catalogue lists the same artworks, each with a picture to copy:
        // the stored one, written in the data folder under the original's name.
        const QStringList listees = liste_exposee();
        QCOMPARE(listees.size(), exposees);
        const QString reprises = chemin_donnees(fichier_travail::dossier_originaux_remplaces);
        for (const QString &oeuvre : listees) {
            QVERIFY2(QFileInfo(oeuvre).isFile(), qPrintable(oeuvre));
            QVERIFY2(oeuvre.startsWith(reprises + '/'), qPrintable(oeuvre));
        }
        QVERIFY(QFileInfo(reprises + QStringLiteral("/brute.png")).isFile());
        for (const TripletRegistre &t : vue->registre())
            QVERIFY2(QFileInfo(t.chemin).isFile(), qPrintable(t.chemin));

        // Selecting an artwork prepares its working image from the stored picture.
        const QString travail = chemin_donnees(fichier_travail::image_oeuvre_selectionnee);
        QFile::remove(travail);
        MonGraphiquePixmapItemOeuvre *brute = nullptr;
        for (QGraphicsItem *item : vue->scene()->items())
            if (vue->identite_item(item) == vue->registre().first().identite)
                brute = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item);
        QVERIFY(brute);
        selectionner(*vue, brute);
        QVERIFY(QFileInfo(travail).isFile());
        const auto intermediaire = details_element(brute)->image_intermediaire;
        QCOMPARE(QImageReader(travail).size(), intermediaire.size());
        // And a treatment works from it.
        auto *copie = traiter(*vue, brute, libelle::cadre_noir_classique, false);
        QVERIFY(copie != brute);
        QCOMPARE(details_element(copie)->traitement, QStringLiteral("cadre_noir_classique"));
    }

    void fichiers_refuses_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("raison");
        const Entrees bonnes = entrees_de(bonne_archive);
        QVERIFY(bonnes.size() >= 3);
        const QJsonObject racine = description(bonnes);
        const auto modifiee = [&](const std::function<void(QJsonObject &)> &changer) {
            QJsonObject r = racine;
            changer(r);
            return archive_de(avec_description(bonnes, r));
        };
        const auto element_modifie = [&](const std::function<void(QJsonObject &)> &changer) {
            return modifiee([&](QJsonObject &r) {
                QJsonArray elements = r.value("elements").toArray();
                QJsonObject premier = elements[0].toObject();
                changer(premier);
                elements[0] = premier;
                r["elements"] = elements;
            });
        };

        QTest::newRow("vide") << QByteArray() << "vide";
        QTest::newRow("pas un zip") << QByteArray("Ceci n'est pas une exposition.") << "zip";
        QTest::newRow("tronque") << bonne_archive.left(bonne_archive.size() / 2) << "zip";
        QTest::newRow("fin tronquee") << bonne_archive.left(bonne_archive.size() - 10) << "zip";
        QTest::newRow("json absent") << archive_de(sans(bonnes, "exposition.json"))
                                     << "exposition.json est absent";
        QTest::newRow("pas du json") << archive_de(remplacee(bonnes, "exposition.json", "{\"format\": 1, "))
                                     << "JSON valide";
        QTest::newRow("json tableau")
            << archive_de(remplacee(bonnes, "exposition.json", "[1, 2]")) << "JSON valide";
        QTest::newRow("format en texte")
            << modifiee([](QJsonObject &r) { r["format"] = "1"; }) << "mal formé";
        QTest::newRow("format absent") << modifiee([](QJsonObject &r) { r.remove("format"); }) << "mal formé";
        QTest::newRow("version future")
            << modifiee([](QJsonObject &r) { r["format"] = version_format_exposition + 1; })
            << "Ce fichier a été créé par une version plus récente";
        QTest::newRow("mur inconnu") << modifiee([](QJsonObject &r) { r["mur"] = "mur_009"; }) << "mal formé";
        QTest::newRow("elements objet")
            << modifiee([](QJsonObject &r) { r["elements"] = QJsonObject(); }) << "mal formé";
        QTest::newRow("registre absent")
            << modifiee([](QJsonObject &r) { r.remove("registre"); }) << "mal formé";
        QTest::newRow("x en texte") << element_modifie([](QJsonObject &e) { e["x"] = "dix"; }) << "mal formé";
        QTest::newRow("echelle negative")
            << element_modifie([](QJsonObject &e) { e["echelle"] = -2; }) << "mal formé";
        QTest::newRow("z immense") << element_modifie([](QJsonObject &e) { e["z"] = 1e300; }) << "mal formé";
        QTest::newRow("genre inconnu")
            << element_modifie([](QJsonObject &e) { e["genre"] = "statue"; }) << "type d'élément inconnu";
        QTest::newRow("traitement inconnu") << element_modifie([](QJsonObject &e) {
            QJsonObject o = e["oeuvre"].toObject();
            o["traitement"] = "Cadre noir classique"; // a label, not an identifier
            e["oeuvre"] = o;
        }) << "mal formé";
        QTest::newRow("ombre sans couleur") << element_modifie([](QJsonObject &e) {
            e["ombre"] = QJsonObject{{"rayon", 3}, {"dx", 1}, {"dy", 1}, {"couleur", "bleu"}};
        }) << "mal formé";
        Entrees remontee = bonnes;
        remontee.push_back({"../../evasion.txt", "x"});
        QTest::newRow("nom avec ..") << archive_de(remontee) << "nom d'entrée refusé";
        Entrees absolue = bonnes;
        absolue.push_back({"/tmp/absolu.txt", "x"});
        QTest::newRow("nom absolu") << archive_de(absolue) << "nom d'entrée refusé";
        Entrees antislash = bonnes;
        antislash.push_back({"..\\evasion.txt", "x"});
        QTest::newRow("nom windows") << archive_de(antislash) << "nom d'entrée refusé";
        // Compresses to little; unpacked, past every limit.
        QByteArray enorme(int(taille_description_maximale) + 1, ' ');
        QTest::newRow("bombe json") << archive_de(remplacee(bonnes, "exposition.json", enorme))
                                    << "trop volumineuse";
        const QString image_vue = racine.value("elements").toArray()[0].toObject().value("image").toString();
        QByteArray bombe(int(taille_entree_image_maximale) + 1, '\0');
        QTest::newRow("bombe image") << archive_de(remplacee(bonnes, image_vue, bombe)) << "trop volumineuse";

        // Values no page of the interface can give, named with their range.
        QTest::newRow("echelle 1000") << element_modifie([](QJsonObject &e) { e["echelle"] = 1000; })
                                      << "echelle : 1000 n'est pas entre 0.06 et 2.2";
        QTest::newRow("echelle minuscule")
            << element_modifie([](QJsonObject &e) { e["echelle"] = 0.01; }) << "n'est pas entre 0.06 et 2.2";

        // Centres in centimetres and the measures they were written with.
        QTest::newRow("centre absent") << element_modifie([](QJsonObject &e) { e.remove("centre_cm"); })
                                       << "mal formé (elements[0].centre_cm)";
        QTest::newRow("centre NaN") << element_modifie([](QJsonObject &e) {
            e["centre_cm"] = QJsonArray{qQNaN(), 10};
        }) << "mal formé (elements[0].centre_cm)";
        QTest::newRow("centre immense") << element_modifie([](QJsonObject &e) {
            e["centre_cm"] = QJsonArray{10, 1e300};
        }) << "mal formé (elements[0].centre_cm)";
        QTest::newRow("centre loin du mur") << element_modifie([](QJsonObject &e) {
            e["centre_cm"] = QJsonArray{1e8, 10};
        }) << "mal formé (elements[0].centre_cm)";
        QTest::newRow("centre a trois nombres") << element_modifie([](QJsonObject &e) {
            e["centre_cm"] = QJsonArray{10, 10, 10};
        }) << "mal formé (elements[0].centre_cm)";
        QTest::newRow("ajustement d'un pixel") << element_modifie([](QJsonObject &e) {
            e["ajustement_px"] = QJsonArray{1, 0};
        }) << "mal formé (elements[0].ajustement_px)";
        QTest::newRow("x et y seuls") << element_modifie([](QJsonObject &e) {
            e.remove("centre_cm");
            e["x"] = 10;
            e["y"] = 20;
        }) << "mal formé (elements[0].x)";
        QTest::newRow("format 1 en centimetres")
            << modifiee([](QJsonObject &r) { r["format"] = 1; }) << "mal formé (elements[0].x)";
        QTest::newRow("mesures absentes") << modifiee([](QJsonObject &r) { r.remove("mesures_mur"); })
                                          << "mal formé (exposition.mesures_mur)";
        const auto mesures = [&](const char *champ, const QJsonValue &valeur) {
            return modifiee([=](QJsonObject &r) {
                QJsonObject m = r.value("mesures_mur").toObject();
                m[champ] = valeur;
                r["mesures_mur"] = m;
            });
        };
        QTest::newRow("echelle du mur nulle")
            << mesures("echelle", 0) << "mesures_mur.echelle : 0 n'est pas entre 0.5 et 50";
        QTest::newRow("echelle du mur 1e6") << mesures("echelle", 1e6) << "n'est pas entre 0.5 et 50";
        QTest::newRow("echelle du mur en texte")
            << mesures("echelle", "3") << "mal formé (mesures_mur.echelle)";
        QTest::newRow("sol sous l'image") << mesures("rang_sol", 720) << "mal formé (mesures_mur.rang_sol)";
        QTest::newRow("sol fractionnaire")
            << mesures("rang_sol", 700.5) << "mal formé (mesures_mur.rang_sol)";
        QTest::newRow("largeur negative") << mesures("largeur", -2520) << "mal formé (mesures_mur.largeur)";
        QTest::newRow("hauteur immense") << mesures("hauteur", 1e12) << "mal formé (mesures_mur.hauteur)";
        const auto ombre = [&](double rayon, double dx) {
            return element_modifie([=](QJsonObject &e) {
                e["ombre"] = QJsonObject{{"rayon", rayon}, {"dx", dx}, {"dy", 3}, {"couleur", "#ff000000"}};
            });
        };
        QTest::newRow("rayon d'ombre 5000") << ombre(5000, 3) << "rayon : 5000 n'est pas entre 2 et 80";
        QTest::newRow("decalage d'ombre 1e7") << ombre(20, 1e7) << "dx : 1e+07 n'est pas entre 1 et 100";
        QTest::newRow("decalage d'ombre negatif") << ombre(20, -40) << "n'est pas entre 1 et 100";
        QTest::newRow("police immense") << modifiee([](QJsonObject &r) {
            QJsonArray elements = r.value("elements").toArray();
            QJsonObject texte = elements[1].toObject();
            texte.remove("panneau");
            texte["genre"] = "texte";
            texte["texte"] = QJsonObject{{"contenu", "x"},
                                         {"police", "Liberation Sans,5000,-1,5,50,0,0,0,0,0"},
                                         {"couleur", "#ff000000"}};
            elements[1] = texte;
            r["elements"] = elements;
        }) << "taille de police 5000 hors de 1 à 1000";

        // Budgets of the whole file.
        QTest::newRow("trop d'elements") << modifiee([](QJsonObject &r) {
            QJsonArray elements = r.value("elements").toArray();
            const QJsonValue panneau = elements.last();
            while (elements.size() <= elements_maximum)
                elements.append(panneau);
            r["elements"] = elements;
        }) << "plus de 2000 éléments";
        QTest::newRow("registre immense") << modifiee([](QJsonObject &r) {
            QJsonObject registre = r.value("registre").toObject();
            QJsonArray triplets;
            for (int i = 0; i <= entrees_registre_maximum; ++i)
                triplets.append(QJsonArray{QString::number(i), "MonGraphiquePixmapItemOeuvre_1", "/a.png"});
            registre["triplets"] = triplets;
            r["registre"] = registre;
        }) << "registre.triplets compte plus de 10000 entrées";
        QTest::newRow("liste immense") << modifiee([](QJsonObject &r) {
            QJsonArray liste;
            for (int i = 0; i <= entrees_registre_maximum; ++i)
                liste.append("/a.png\n");
            r["oeuvres_chargees"] = liste;
        }) << "oeuvres_chargees compte plus de 10000 entrées";
        // Seventeen pictures of 5000 x 5000 in a few hundred bytes: their
        // headers alone pass the budget, nothing is decoded.
        {
            QJsonObject r = racine;
            QJsonArray elements = r.value("elements").toArray();
            Entrees entrees = bonnes;
            for (int i = 0; i < 17; ++i) {
                const QString nom = QStringLiteral("images/grand_%1.png").arg(i);
                entrees.push_back({nom, entete_png(5000, 5000)});
                elements.append(
                    QJsonObject{{"genre", "decoration"},
                                {"identite", QStringLiteral("MonGraphiquePixmapItemOeuvre_%1").arg(50 + i)},
                                {"centre_cm", QJsonArray{0, 0}},
                                {"echelle", 1},
                                {"rotation", 0},
                                {"z", 1},
                                {"decoration", QJsonObject{{"ressource", "banc_002.png"}}},
                                {"image", nom}});
            }
            r["elements"] = elements;
            QTest::newRow("pixels au-dela du budget")
                << archive_de(avec_description(entrees, r)) << "dépasseraient 400 millions de pixels";
        }
        // The deleted list removes the files of its names from the data
        // folder: no artwork may bear the name of the program's own files.
        for (const QString &piege : {QStringLiteral("/ailleurs/data_choix_du_mur_tolvani_"),
                                     QStringLiteral("/ailleurs/sauvegarde_image_scene_finale.png")})
            QTest::newRow(qPrintable("registre nommant " + piege)) << modifiee([&](QJsonObject &r) {
                QJsonObject registre = r.value("registre").toObject();
                QJsonArray triplets = registre.value("triplets").toArray();
                triplets.append(QJsonArray{"1", "MonGraphiquePixmapItemOeuvre_9", piege});
                registre["triplets"] = triplets;
                registre["identites_supprimees"] = QJsonArray{"MonGraphiquePixmapItemOeuvre_9"};
                r["registre"] = registre;
            }) << "fichier de travail du programme";
    }
    void fichiers_refuses()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QString, raison);
        const LectureExposition lecture = lire_exposition(octets);
        QVERIFY(!lecture.etat);
        QVERIFY2(lecture.raison.contains(raison), qPrintable(lecture.raison));

        // Through the menu's path: said, and the wall as it was.
        composer(*vue, images->path());
        const EtatMur avant = etat_du_mur(*vue);
        const QString chemin = fichiers.filePath(QStringLiteral("abime.tolvani"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        // The composed wall's autosave first: the opening waits with the
        // event loop turning, and a slow run would see it written meanwhile.
        QVERIFY(gestion->sauvegarde_automatique()->ecrire_maintenant().reussi());
        QTRY_VERIFY(!gestion->sauvegarde_automatique()->en_attente());
        const QStringList maison = fichiers_sous(QDir::homePath());
        const QStringList voisins = fichiers_sous(fichiers.path());
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        QVERIFY(!gestion->ouvrir_fichier(chemin));
        QCOMPARE(echecs.size(), 1);
        QVERIFY(echecs.first().first().toString().contains(raison));
        QVERIFY(echecs.first().first().toString().contains(chemin));
        QVERIFY(memes_etats(etat_du_mur(*vue), avant));
        QVERIFY(gestion->suivi()->modifie());
        QCOMPARE(fichiers_sous(QDir::homePath()), maison);
        QCOMPARE(fichiers_sous(fichiers.path()), voisins);
        QVERIFY(gestion->recentes().isEmpty());
    }

    void elements_incomplets_data()
    {
        QTest::addColumn<QByteArray>("octets");
        const Entrees bonnes = entrees_de(bonne_archive);
        const QJsonObject racine = description(bonnes);
        const QString image_vue = racine.value("elements").toArray()[0].toObject().value("image").toString();
        QVERIFY(!image_vue.isEmpty());
        QTest::newRow("image absente") << archive_de(sans(bonnes, image_vue));
        QTest::newRow("image indécodable")
            << archive_de(remplacee(bonnes, image_vue, "\x89PNG\r\n\x1a\n abîmé"));
        QTest::newRow("image jpeg") << archive_de(
            remplacee(bonnes, image_vue, QByteArray("\xff\xd8\xff\xe0", 4)));
    }
    void elements_incomplets()
    {
        QFETCH(QByteArray, octets);
        const LectureExposition lecture = lire_exposition(octets);
        QVERIFY2(lecture.etat, qPrintable(lecture.raison));
        QCOMPARE(lecture.elements_ignores, QStringList{"MonGraphiquePixmapItemOeuvre_1"});
        QCOMPARE(lecture.etat->elements.size(), 1);
        QCOMPARE(lecture.etat->elements[0].details.genre, GenreElement::panneau);
        const QString message = message_lecture(lecture, QStringLiteral("x.tolvani"));
        QVERIFY(message.contains(QStringLiteral("MonGraphiquePixmapItemOeuvre_1")));

        const QString chemin = fichiers.filePath(QStringLiteral("partiel.tolvani"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
        f.close();
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        QVERIFY(gestion->ouvrir_fichier(chemin));
        QCOMPARE(echecs.size(), 1);
        QVERIFY(echecs.first().first().toString().contains(QStringLiteral("MonGraphiquePixmapItemOeuvre_1")));
        QCOMPARE(etat_du_mur(*vue).elements.size(), 1);
    }

    // Text and profile chunks unpack to any size: they never reach the decoder,
    // and the stored picture is kept without them.
    void textes_png_ignores()
    {
        const Entrees bonnes = entrees_de(bonne_archive);
        const QString image_vue =
            description(bonnes).value("elements").toArray()[0].toObject().value("image").toString();
        QImage image;
        for (const auto &e : bonnes)
            if (e.first == image_vue)
                image = QImage::fromData(e.second, "PNG");
        QVERIFY(!image.isNull());
        // Four megabytes of text in a few kilobytes.
        const QByteArray texte =
            QByteArray("Comment", 7) + QByteArray(2, '\0') + qCompress(QByteArray(4 << 20, 'a'), 9).mid(4);
        QVERIFY(texte.size() < 64 * 1024);
        const QByteArray png = png_avec_chunk(image, chunk("zTXt", texte));
        QCOMPARE(QImage::fromData(png, "PNG").text(QStringLiteral("Comment")).size(), 4 << 20);

        const LectureExposition lecture = lire_exposition(archive_de(remplacee(bonnes, image_vue, png)));
        QVERIFY2(lecture.etat, qPrintable(lecture.raison));
        QVERIFY(lecture.elements_ignores.isEmpty());
        const ElementMur &oeuvre = lecture.etat->elements[0];
        QCOMPARE(oeuvre.image.size(), image.size());
        QVERIFY(oeuvre.image.textKeys().isEmpty());
        QVERIFY(!oeuvre.png_image.contains("zTXt"));
        QVERIFY(!oeuvre.png_image.isEmpty());
    }

    // Items showing one stored picture share it: decoded once, one pixmap.
    void image_partagee_decodee_une_fois()
    {
        const Entrees bonnes = entrees_de(bonne_archive);
        QJsonObject racine = description(bonnes);
        QJsonArray elements = racine.value("elements").toArray();
        for (int i = 0; i < 5; ++i) {
            QJsonObject copie = elements[0].toObject();
            copie["identite"] = QStringLiteral("MonGraphiquePixmapItemOeuvre_%1").arg(20 + i);
            copie["centre_cm"] = QJsonArray{100 * i, 100};
            elements.append(copie);
        }
        racine["elements"] = elements;
        const LectureExposition lecture = lire_exposition(archive_de(avec_description(bonnes, racine)));
        QVERIFY2(lecture.etat, qPrintable(lecture.raison));
        QSet<qint64> images, pixmaps;
        for (const ElementMur &e : lecture.etat->elements)
            if (e.details.genre == GenreElement::oeuvre)
                images << e.image.cacheKey();
        QCOMPARE(images.size(), 1);

        restaurer_etat_mur(*vue, *lecture.etat);
        int oeuvres = 0;
        for (QGraphicsItem *item : vue->scene()->items())
            if (auto *pixmap = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item)) {
                pixmaps << pixmap->pixmap().cacheKey();
                ++oeuvres;
            }
        QCOMPARE(oeuvres, 6);
        QCOMPARE(pixmaps.size(), 1);
        // Saved again, they still share one entry: reopened, the same pixels.
        QString raison;
        const auto archive = archive_exposition(etat_du_mur(*vue), &raison);
        QVERIFY2(archive, qPrintable(raison));
        QCOMPARE(entrees_de(*archive).size(), bonnes.size());
    }

    // Opening a file writes its lists, and nothing else: no file it names is
    // copied into the data folder, none there is deleted.
    void ouvrir_ne_copie_ni_ne_supprime()
    {
        const QString secret = fichiers.filePath(QStringLiteral("cle_privee"));
        {
            QFile f(secret);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("-----BEGIN PRIVATE KEY-----\n");
        }
        const QString copie_catalogue =
            ecrire_oeuvre(repertoire_donnees(), QStringLiteral("portrait.png"), {60, 40}, Qt::blue);
        const auto ecrite = ecrire_donnee_chemin(QLatin1String(cle::choix_du_mur), QStringLiteral("mur_001"));
        QVERIFY(ecrite);
        const QString cle_mur = *ecrite;

        const Entrees bonnes = entrees_de(bonne_archive);
        QJsonObject racine = description(bonnes);
        const auto ajouter = [&racine](const char *liste, const QStringList &entrees) {
            QJsonArray tableau = racine.value(liste).toArray();
            for (const QString &e : entrees)
                tableau.append(e);
            racine[liste] = tableau;
        };
        ajouter("oeuvres_chargees", {secret + '\n', QStringLiteral("/etc/passwd\n")});
        ajouter("oeuvres_supprimees", {QStringLiteral("/ailleurs/portrait.png\n"), cle_mur + '\n'});
        QJsonObject registre = racine.value("registre").toObject();
        QJsonArray pre_collecte = registre.value("pre_collecte").toArray();
        pre_collecte.append(secret);
        registre["pre_collecte"] = pre_collecte;
        racine["registre"] = registre;
        const QString chemin = fichiers.filePath(QStringLiteral("piege.tolvani"));
        {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(archive_de(avec_description(bonnes, racine)));
        }

        QVERIFY(gestion->ouvrir_fichier(chemin));
        QVERIFY(QFileInfo(cle_mur).isFile());
        QVERIFY(QFileInfo(copie_catalogue).isFile());
        QVERIFY(vue->oeuvres_supprimees().isEmpty());
        for (const QString &liste : vue->oeuvres_chargees() + liste_exposee())
            QVERIFY2(!liste.contains(QLatin1String("cle_privee")) && !liste.contains(QLatin1String("passwd")),
                     qPrintable(liste));
        QVERIFY(!etat_du_mur(*vue).pre_collecte.contains(secret));
        // The catalogue copies only pictures.
        QVERIFY(!copier_oeuvre(secret, chemin_donnees(QStringLiteral("cle_privee"))));
        QVERIFY(!copier_oeuvre(QStringLiteral("/etc/passwd"), chemin_donnees(QStringLiteral("passwd"))));
        QVERIFY(!QFileInfo::exists(chemin_donnees(QStringLiteral("cle_privee"))));
        QVERIFY(!QFileInfo::exists(chemin_donnees(QStringLiteral("passwd"))));

        // Taking everything down deletes only what the wall's own artworks name.
        for (QGraphicsItem *item : vue->scene()->items())
            if (item->flags() & QGraphicsItem::ItemIsSelectable)
                item->setSelected(true);
        vue->supprimer_image_oeuvre();
        QVERIFY(!vue->mur_garni());
        QVERIFY(QFileInfo(cle_mur).isFile());
        QVERIFY(QFileInfo(copie_catalogue).isFile());
    }

    // Saving what was opened encodes no picture again: each is stored as it was read.
    void enregistrer_apres_ouverture_sans_encodage()
    {
        composer(*vue, images->path());
        const QString chemin = fichiers.filePath(QStringLiteral("reencodage.tolvani"));
        dialogues.sauvegarde = chemin;
        QVERIFY(gestion->enregistrer_sous());
        QVERIFY(gestion->nouvelle_exposition());
        QVERIFY(gestion->ouvrir_fichier(chemin));

        const quint64 avant = nombre_encodages_images();
        dialogues.sauvegarde = fichiers.filePath(QStringLiteral("reencodage_2.tolvani"));
        QVERIFY(gestion->enregistrer_sous());
        QCOMPARE(nombre_encodages_images(), avant);
        // Moved, the items show the same pictures: still nothing to encode.
        for (QGraphicsItem *item : vue->scene()->items())
            if (item->flags() & QGraphicsItem::ItemIsMovable)
                item->moveBy(5, 5);
        QVERIFY(gestion->enregistrer());
        QCOMPARE(nombre_encodages_images(), avant);
        const LectureExposition relue = lire_fichier_exposition(dialogues.sauvegarde);
        QVERIFY2(relue.etat, qPrintable(relue.raison));
        QCOMPARE(relue.etat->elements.size(), etat_du_mur(*vue).elements.size());
    }

    void echec_d_enregistrement_en_francais_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("raison");
        QTest::newRow("sur un dossier") << "<dossier>"
                                        << "le chemin désigne un dossier";
        QTest::newRow("dossier absent") << "<absent>/x.tolvani"
                                        << "fichier ou dossier introuvable";
        QTest::newRow("sous un fichier") << "<fichier>/x.tolvani"
                                         << "un élément du chemin n'est pas un dossier";
    }
    void echec_d_enregistrement_en_francais()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, raison);
        const QString dossier = fichiers.filePath(QStringLiteral("sauvegardes.tolvani"));
        QDir().mkpath(dossier);
        const QString fichier = fichiers.filePath(QStringLiteral("ordinaire"));
        {
            QFile f(fichier);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        chemin.replace(QLatin1String("<dossier>"), dossier)
            .replace(QLatin1String("<absent>"), fichiers.filePath(QStringLiteral("absent")))
            .replace(QLatin1String("<fichier>"), fichier);
        vue->fonction_panneau();
        const Resultat r = ecrire_fichier_exposition(etat_du_mur(*vue), chemin);
        QVERIFY(!r);
        QVERIFY2(r.raison().contains(raison), qPrintable(r.raison()));

        // Through the menu: in the status bar, the work still unsaved.
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        dialogues.sauvegarde = chemin;
        QVERIFY(!gestion->enregistrer_sous());
        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.first().first().toString().contains(raison),
                 qPrintable(echecs.first().first().toString()));
        QVERIFY(gestion->suivi()->modifie());
    }

    // The autosave says once that it fails, and once that it works again.
    void echecs_de_l_autosauvegarde_signales()
    {
        SauvegardeAutomatique *auto_ = gestion->sauvegarde_automatique();
        // A folder where its file goes: every write fails.
        QVERIFY(QDir().mkpath(auto_->chemin()));
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        QSignalSpy ecrites(auto_, &SauvegardeAutomatique::ecrite);
        const auto messages = [&echecs](const QString &debut) {
            int n = 0;
            for (const QList<QVariant> &e : echecs)
                n += e.first().toString().startsWith(debut);
            return n;
        };
        for (int essai = 0; essai < 3; ++essai) {
            const int avant = ecrites.size();
            vue->fonction_panneau();
            QTRY_VERIFY_WITH_TIMEOUT(ecrites.size() > avant && !auto_->en_attente(), 20000);
            QVERIFY(!ecrites.last().first().toBool());
        }
        QCOMPARE(messages(QStringLiteral("La sauvegarde automatique a échoué : ")), 1);
        QVERIFY(echecs.first().first().toString().contains(QStringLiteral("le chemin désigne un dossier")));
        QVERIFY(lire_texte(cle::retour_commandes)
                    .value_or(QString())
                    .contains(QStringLiteral("(* Info) La sauvegarde automatique a échoué")));
        QVERIFY(auto_->en_echec());

        QVERIFY(QDir(auto_->chemin()).removeRecursively());
        for (int essai = 0; essai < 2; ++essai) {
            const int avant = ecrites.size();
            vue->fonction_texte();
            QTRY_VERIFY_WITH_TIMEOUT(ecrites.size() > avant && !auto_->en_attente(), 20000);
            QVERIFY(ecrites.last().first().toBool());
        }
        QCOMPARE(messages(QStringLiteral("La sauvegarde automatique fonctionne de nouveau")), 1);
        QCOMPARE(messages(QStringLiteral("La sauvegarde automatique a échoué : ")), 1);
        QVERIFY(!auto_->en_echec());
    }

    // The fuzz target's seeds: the good one whole, two in part, the others refused.
    void graines_du_fuzz_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<int>("elements"); // -1: refused
        QTest::addColumn<int>("ignores");
        QTest::newRow("valide") << "valide.tolvani" << 4 << 0;
        QTest::newRow("image absente") << "image_absente.tolvani" << 3 << 1;
        QTest::newRow("image abimee") << "image_abimee.tolvani" << 3 << 1;
        QTest::newRow("image partagee") << "image_partagee.tolvani" << 7 << 0;
        QTest::newRow("texte dans un png") << "texte_png.tolvani" << 4 << 0;
        QTest::newRow("valide en centimetres") << "valide_v2.tolvani" << 4 << 0;
        for (const char *refuse : {"version_future.tolvani", "genre_inconnu.tolvani", "nom_remontant.tolvani",
                                   "json_invalide.tolvani", "sans_description.tolvani", "tronque.tolvani",
                                   "mesures_absurdes.tolvani"})
            QTest::newRow(refuse) << refuse << -1 << 0;
    }
    void graines_du_fuzz()
    {
        QFETCH(QString, nom);
        QFETCH(int, elements);
        QFETCH(int, ignores);
        const QString chemin = QFINDTESTDATA("../../fuzz/corpus/fuzz_fichier_exposition/" + nom);
        QVERIFY(!chemin.isEmpty());
        const LectureExposition lecture = lire_fichier_exposition(chemin);
        QCOMPARE(lecture.etat ? int(lecture.etat->elements.size()) : -1, elements);
        QCOMPARE(lecture.elements_ignores.size(), ignores);
        if (lecture.etat) {
            restaurer_etat_mur(*vue, *lecture.etat);
            QCOMPARE(vue->registre().size(), 1);
        }
    }

    void fichier_special_refuse()
    {
        const LectureExposition dossier = lire_fichier_exposition(fichiers.path());
        QVERIFY(!dossier.etat);
        const LectureExposition absent =
            lire_fichier_exposition(fichiers.filePath(QStringLiteral("rien.tolvani")));
        QVERIFY(!absent.etat);
        QVERIFY(absent.raison.contains(QStringLiteral("introuvable")));
    }

    void titres_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("modifie");
        QTest::addColumn<QString>("titre");
        QTest::newRow("nouvelle") << "" << false << "TolVani";
        QTest::newRow("nouvelle modifiee") << "" << true << "Sans titre* - TolVani";
        QTest::newRow("enregistree") << "/a/b/salle.tolvani" << false << "salle - TolVani";
        QTest::newRow("modifiee") << "/a/b/salle.tolvani" << true << "salle* - TolVani";
    }
    void titres()
    {
        QFETCH(QString, chemin);
        QFETCH(bool, modifie);
        QFETCH(QString, titre);
        QCOMPARE(titre_fenetre(chemin, modifie), titre);
    }

    void recentes_huit_au_plus()
    {
        QStringList liste;
        for (int i = 0; i < 10; ++i)
            liste = recentes_avec(liste, QStringLiteral("/e/%1.tolvani").arg(i));
        QCOMPARE(liste.size(), nombre_expositions_recentes);
        QCOMPARE(liste.first(), QStringLiteral("/e/9.tolvani"));
        liste = recentes_avec(liste, QStringLiteral("/e/5.tolvani"));
        QCOMPARE(liste.first(), QStringLiteral("/e/5.tolvani"));
        QCOMPARE(liste.count(QStringLiteral("/e/5.tolvani")), 1);
        QCOMPARE(liste.size(), nombre_expositions_recentes);
    }

    void question_pour_nouvelle_exposition_data()
    {
        QTest::addColumn<int>("choix");
        QTest::addColumn<bool>("videe");
        QTest::addColumn<bool>("fichier_ecrit");
        QTest::newRow("Enregistrer") << int(ChoixEnregistrement::enregistrer) << true << true;
        QTest::newRow("Ne pas enregistrer") << int(ChoixEnregistrement::ne_pas_enregistrer) << true << false;
        QTest::newRow("Annuler") << int(ChoixEnregistrement::annuler) << false << false;
    }
    void question_pour_nouvelle_exposition()
    {
        QFETCH(int, choix);
        QFETCH(bool, videe);
        QFETCH(bool, fichier_ecrit);
        vue->fonction_panneau();
        dialogues.choix = ChoixEnregistrement(choix);
        const QString chemin = fichiers.filePath(QStringLiteral("question.tolvani"));
        QFile::remove(chemin);
        dialogues.sauvegarde = chemin;
        QCOMPARE(gestion->nouvelle_exposition(), videe);
        QCOMPARE(dialogues.questions, 1);
        QCOMPARE(vue->mur_garni(), !videe);
        QCOMPARE(QFileInfo(chemin).isFile(), fichier_ecrit);
        QCOMPARE(gestion->suivi()->modifie(), !videe);
    }

    void autosauvegarde_apres_changement()
    {
        SauvegardeAutomatique *auto_ = gestion->sauvegarde_automatique();
        QCOMPARE(auto_->chemin(), chemin_donnees(QStringLiteral("exposition_autosauvegarde.tolvani")));
        QSignalSpy ecrites(auto_, &SauvegardeAutomatique::ecrite);
        composer(*vue, images->path());
        // Many changes, few writes: at most one running, then one more for the rest.
        QTRY_VERIFY_WITH_TIMEOUT(!auto_->en_attente(), 20000);
        QVERIFY(ecrites.size() >= 1);
        QVERIFY(ecrites.size() <= 3);
        QVERIFY(ecrites.last().first().toBool());
        const LectureExposition lue = lire_fichier_exposition(auto_->chemin());
        QVERIFY2(lue.etat, qPrintable(lue.raison));
        QVERIFY(memes_etats(*lue.etat, etat_du_mur(*vue)) ||
                lue.etat->elements.size() == etat_du_mur(*vue).elements.size());
        // No temporary left beside it.
        QCOMPARE(
            QDir(repertoire_donnees()).entryList({"exposition_autosauvegarde*"}, QDir::Files | QDir::Hidden),
            QStringList{"exposition_autosauvegarde.tolvani"});

        gestion->fin_normale();
        QVERIFY(!QFileInfo::exists(auto_->chemin()));
    }

    void reprise_de_l_autosauvegarde_data()
    {
        QTest::addColumn<bool>("oui");
        QTest::addColumn<bool>("redemarrage");
        QTest::newRow("oui") << true << false;
        QTest::newRow("non") << false << false;
        QTest::newRow("redemarrage") << false << true;
    }
    void reprise_de_l_autosauvegarde()
    {
        QFETCH(bool, oui);
        QFETCH(bool, redemarrage);
        composer(*vue, images->path());
        const QImage avant = rendu_du_mur(vue->scene());
        if (redemarrage) {
            gestion->preparer_redemarrage();
        } else {
            QVERIFY(gestion->sauvegarde_automatique()->ecrire_maintenant());
        }
        const QString chemin = gestion->sauvegarde_automatique()->chemin();
        QVERIFY(QFileInfo(chemin).isFile());
        gestion.reset();
        vue.reset();

        vue = std::make_unique<MonGraphiqueVueMur>();
        gestion = std::make_unique<GestionExposition>(vue.get(), nullptr);
        dialogues.oui = oui;
        gestion->reprendre_autosauvegarde();
        QVERIFY(gestion->attendre_travail());
        QCOMPARE(dialogues.questions_oui_non, redemarrage ? 0 : 1);
        const bool restauree = oui || redemarrage;
        QCOMPARE(vue->mur_garni(), restauree);
        if (restauree) {
            QVERIFY(ecart_maximal(rendu_du_mur(vue->scene()), avant) <= 1);
            QVERIFY(gestion->suivi()->modifie());
            QCOMPARE(gestion->titre(), QStringLiteral("Sans titre* - TolVani"));
        }
        QCOMPARE(QFileInfo(chemin).isFile(), restauree);
        QVERIFY(!donnee_presente(QLatin1String(cle::redemarrage_avec_exposition)));
    }

    // After a crash: the autosave names the file it belongs to, and the wall.
    void reprise_garde_le_fichier_et_le_mur()
    {
        restaurer_etat_mur(*vue, EtatMur());
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_008"));
        preparer(QStringLiteral("mur_008"));
        vue->afficher_mur();
        vue->fonction_panneau();
        const QString chemin = fichiers.filePath(QStringLiteral("salle_8.tolvani"));
        dialogues.sauvegarde = chemin;
        QVERIFY(gestion->enregistrer());
        vue->fonction_texte();
        QVERIFY(gestion->sauvegarde_automatique()->ecrire_maintenant());
        QCOMPARE(lire_fichier_exposition(gestion->sauvegarde_automatique()->chemin()).origine, chemin);
        gestion.reset(); // as a kill leaves it: no normal end
        vue.reset();

        vue = std::make_unique<MonGraphiqueVueMur>();
        QCOMPARE(vue->mur_affiche_actuel(), QString());
        QSignalSpy murs(vue.get(), &MonGraphiqueVueMur::mur_restaure);
        gestion = std::make_unique<GestionExposition>(vue.get(), nullptr);
        dialogues.oui = true;
        gestion->reprendre_autosauvegarde();
        QVERIFY(gestion->attendre_travail());
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_008"));
        QCOMPARE(murs.size(), 1);
        QCOMPARE(murs.first().first().toString(), QStringLiteral("mur_008"));
        QCOMPARE(gestion->chemin(), chemin);
        QCOMPARE(gestion->titre(), QStringLiteral("salle_8* - TolVani"));
        // Ctrl+S writes the file it came from, without asking a name.
        dialogues.sauvegarde.clear();
        QVERIFY(gestion->enregistrer());
        QCOMPARE(gestion->titre(), QStringLiteral("salle_8 - TolVani"));
        const LectureExposition relue = lire_fichier_exposition(chemin);
        QVERIFY2(relue.etat, qPrintable(relue.raison));
        QCOMPARE(relue.etat->elements.size(), 2);
        QCOMPARE(relue.etat->mur, QStringLiteral("mur_008"));
        // A saved file names no origin: only autosaves do.
        QVERIFY(relue.origine.isEmpty());
    }

    void redemarrage_garde_le_fichier_de_l_exposition()
    {
        vue->fonction_panneau();
        const QString chemin = fichiers.filePath(QStringLiteral("garde.tolvani"));
        dialogues.sauvegarde = chemin;
        QVERIFY(gestion->enregistrer());
        gestion->preparer_redemarrage();
        gestion.reset();
        vue.reset();
        vue = std::make_unique<MonGraphiqueVueMur>();
        gestion = std::make_unique<GestionExposition>(vue.get(), nullptr);
        gestion->reprendre_autosauvegarde();
        QVERIFY(gestion->attendre_travail());
        QCOMPARE(dialogues.questions_oui_non, 0);
        QCOMPARE(gestion->chemin(), chemin);
        QVERIFY(!gestion->suivi()->modifie());
        QVERIFY(vue->mur_garni());
    }
};

QTEST_MAIN(TestFichierExposition)
#include "test_fichier_exposition.moc"

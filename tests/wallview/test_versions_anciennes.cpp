// Exhibition files written by earlier versions of the program open and show
// the wall they were saved with.
//
// The files of tests/fixtures/expositions_v1 were written by the program
// whose files carried format version 1, each beside the capture of its wall
// at that moment. To write them again (only ever with that program):
//   TOLVANI_ECRIRE_FIXTURES=<folder> tests_bin/test_versions_anciennes

#include "etat_mur.h"
#include "fichier_exposition.h"
#include "initialisation_vips.h"
#include "mur_compose.h"
#include "originaux_absents.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;

namespace {

QString dossier_fixtures()
{
    return QStringLiteral(TOLVANI_DOSSIER_FIXTURES "/expositions_v1");
}

// A wall other than the first, an artwork turned and scaled, a panel over
// it, a decoration: the original pictures are gone when the file is opened.
void composer_mur_simple(MonGraphiqueVueMur &vue, const QString &dossier)
{
    const QString source =
        ecrire_oeuvre(dossier, QStringLiteral("seule.png"), {640, 800}, QColor(180, 120, 40));
    auto *oeuvre = accrocher(vue, source);
    QVERIFY(oeuvre);
    oeuvre->setPos(900, 120);
    selectionner(vue, oeuvre);
    vue.redimensionner_selection(1300);
    vue.tourner_vers_la_gauche();
    ecrire_donnee(cle::choix_type_de_panneau_cartel, traduire(types_panneaux[3].libelle));
    ecrire_donnee(cle::couleur_panneau_cartel, QStringLiteral("240/240/240/255"));
    ajouter(vue, [&] { vue.fonction_panneau(); })->setPos(1500, 400);
    ecrire_figure_detouree(chemin_donnees(fichier_travail::image_ajout_perso), {260, 520}, QColor(60, 40, 90),
                           QRect(80, 80, 100, 360));
    vue.definir_ressource_decoration(QStringLiteral("personnage_coupe_003.png"));
    ajouter(vue, [&] { vue.fonction_ajout_image_alpha_map(); })->setPos(300, 180);
    vue.scene()->clearSelection();
}

struct Fixture
{
    const char *nom;
    const char *mur;
    void (*composer)(MonGraphiqueVueMur &, const QString &);
};

const Fixture fixtures[] = {
    {"mur_compose", "mur_001", mur_compose::composer},
    {"mur_simple", "mur_004", composer_mur_simple},
};

} // namespace

class TestVersionsAnciennes final : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonGraphiqueVueMur> vue;

    void nouvelle_vue(const char *mur)
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer(QString::fromLatin1(mur));
        vue = std::make_unique<MonGraphiqueVueMur>();
        // A new view forgets the previous choice of wall.
        ecrire_donnee(cle::choix_du_mur, QString::fromLatin1(mur));
        vue->afficher_mur();
        QCOMPARE(vue->mur_affiche_actuel(), QString::fromLatin1(mur));
    }

    void ecrire_fixtures(const QString &dossier)
    {
        QDir().mkpath(dossier);
        for (const Fixture &f : fixtures) {
            QTemporaryDir originaux;
            nouvelle_vue(f.mur);
            f.composer(*vue, originaux.path());
            const QString base = dossier + QLatin1Char('/') + QString::fromLatin1(f.nom);
            QVERIFY(ecrire_fichier_exposition(etat_du_mur(*vue), base + QStringLiteral(".tolvani")).reussi());
            QVERIFY(rendu_du_mur(vue->scene()).save(base + QStringLiteral(".png")));
        }
        vue.reset();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_versions_anciennes"));
        const QByteArray dossier = qgetenv("TOLVANI_ECRIRE_FIXTURES");
        if (!dossier.isEmpty())
            ecrire_fixtures(QString::fromLocal8Bit(dossier));
    }

    void cleanup() { vue.reset(); }

    void ouverture_comme_a_l_enregistrement_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("mur");
        for (const Fixture &f : fixtures)
            QTest::newRow(f.nom) << QString::fromLatin1(f.nom) << QString::fromLatin1(f.mur);
    }

    // Read, absent originals replaced, put on a fresh view: the capture is
    // the one taken when the file was saved.
    void ouverture_comme_a_l_enregistrement()
    {
        QFETCH(QString, nom);
        QFETCH(QString, mur);
        const QString base = dossier_fixtures() + QLatin1Char('/') + nom;
        const QImage attendue(base + QStringLiteral(".png"));
        QVERIFY(!attendue.isNull());

        nouvelle_vue(mur.toLatin1().constData());
        const LectureExposition lecture = lire_fichier_exposition(base + QStringLiteral(".tolvani"));
        QVERIFY2(lecture.etat.has_value(), qPrintable(lecture.raison));
        QVERIFY(lecture.elements_ignores.isEmpty());
        QCOMPARE(lecture.etat->mur, mur);
        QTemporaryDir remplacants;
        QStringList remplaces;
        const EtatMur etat = avec_originaux_presents(*lecture.etat, remplacants.path(), &remplaces);
        QVERIFY(!remplaces.isEmpty());
        restaurer_etat_mur(*vue, etat);

        const QImage capture = rendu_du_mur(vue->scene());
        QVERIFY2(ecart_maximal(capture, attendue) <= 1,
                 qPrintable(QStringLiteral("écart %1").arg(ecart_maximal(capture, attendue))));
        // Every artwork's original now names a readable picture.
        for (const ElementMur &e : etat.elements)
            if (e.details.genre == GenreElement::oeuvre)
                QVERIFY(!QImage(e.chemin_original).isNull());
    }

    void reenregistre_au_format_actuel_data() { ouverture_comme_a_l_enregistrement_data(); }

    // Opened, saved again (in the current format, in centimetres) and opened
    // on a fresh view: the same wall.
    void reenregistre_au_format_actuel()
    {
        QFETCH(QString, nom);
        QFETCH(QString, mur);
        const QString base = dossier_fixtures() + QLatin1Char('/') + nom;
        const QImage attendue(base + QStringLiteral(".png"));
        QVERIFY(!attendue.isNull());

        nouvelle_vue(mur.toLatin1().constData());
        const LectureExposition ancienne = lire_fichier_exposition(base + QStringLiteral(".tolvani"));
        QVERIFY2(ancienne.etat.has_value(), qPrintable(ancienne.raison));
        QTemporaryDir remplacants;
        restaurer_etat_mur(*vue, avec_originaux_presents(*ancienne.etat, remplacants.path()));
        const EtatMur ouvert = etat_du_mur(*vue);
        const QImage premiere = rendu_du_mur(vue->scene());

        QString raison;
        const auto archive = archive_exposition(ouvert, &raison);
        QVERIFY2(archive, qPrintable(raison));
        const LectureExposition relue = lire_exposition(*archive);
        QVERIFY2(relue.etat.has_value(), qPrintable(relue.raison));
        QVERIFY(relue.elements_ignores.isEmpty());
        QVERIFY(memes_etats(*relue.etat, ouvert));

        nouvelle_vue(mur.toLatin1().constData());
        restaurer_etat_mur(*vue, *relue.etat);
        const QImage capture = rendu_du_mur(vue->scene());
        QVERIFY2(ecart_maximal(capture, premiere) <= 1,
                 qPrintable(QStringLiteral("écart %1").arg(ecart_maximal(capture, premiere))));
        QVERIFY2(ecart_maximal(capture, attendue) <= 1,
                 qPrintable(QStringLiteral("écart %1").arg(ecart_maximal(capture, attendue))));
    }
};

QTEST_MAIN(TestVersionsAnciennes)
#include "test_versions_anciennes.moc"

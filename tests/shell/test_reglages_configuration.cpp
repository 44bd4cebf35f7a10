// The configuration pages' decisions and the reset, without widgets.

#include "reglages_configuration.h"
#include "reinitialisation.h"
#include "suppression_fichier.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The test tables below hold these types in columns, and QTest keeps column values by their meta
// type. An empty optional stands for a line that could not be read, which a plain int or QString
// could not tell apart from a real value.
Q_DECLARE_METATYPE(Plateforme)
Q_DECLARE_METATYPE(std::optional<int>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// QVERIFY leaves only this helper when it fails: the failure is recorded, but the calling test
// goes on. The file is closed when f goes out of scope, so its byte is on disk before the caller
// lists or empties the folder.
void ecrire_fichier(const QString &chemin)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Hidden entries are asked for because names starting with a dot are among those to be emptied.
// Sorting by name lets the result be compared directly with a written list.
QStringList contenu(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Each decision is a function that takes what was read from disk as arguments, so the tables feed
// it cases without any settings file; only the reset tests touch real folders. Several slots bear
// the name of the function they test, hence the leading :: on the calls, without which the name
// would resolve to the slot itself.
class TestReglagesConfiguration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repertoire_par_defaut()
    {
        // The platform is an argument, so the three answers are checked on whichever system runs
        // the test. Windows starts from the root of the drive, the other two from the home folder.
        QCOMPARE(::repertoire_par_defaut(Plateforme::Linux), QDir::homePath());
        QCOMPARE(::repertoire_par_defaut(Plateforme::MacOS), QDir::homePath());
        QCOMPARE(::repertoire_par_defaut(Plateforme::Windows), QDir::rootPath());
    }

    void taille_intermediaire_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<std::optional<int>>("lue");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<bool>("a_enregistrer");
        // A missing file is not created: 950 is in effect but nothing is to be stored. Only a file
        // that is there without a usable value asks for a write, as in the last row.
        QTest::newRow("sans fichier") << false << std::optional<int>() << 950 << false;
        QTest::newRow("1200") << true << std::optional<int>(1200) << 1200 << false;
        QTest::newRow("bornes") << true << std::optional<int>(600) << 600 << false;
        // Unreadable, empty, out of range: the value in effect is 950, shown and stored.
        QTest::newRow("illisible") << true << std::optional<int>() << 950 << true;
    }
    void taille_intermediaire()
    {
        QFETCH(bool, present);
        QFETCH(std::optional<int>, lue);
        QFETCH(int, valeur);
        QFETCH(bool, a_enregistrer);
        // The function sees only whether the file exists and what was read from it. An
        // out-of-range number must therefore reach it as an empty optional, the same as unreadable
        // text.
        const TailleIntermediaireDepart d = taille_intermediaire_depart(present, lue);
        QCOMPARE(d.valeur, valeur);
        QCOMPARE(d.a_enregistrer, a_enregistrer);
    }

    void interface_grise_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<std::optional<QString>>("ligne");
        QTest::addColumn<bool>("cochee");
        QTest::addColumn<bool>("zero");
        // Here too a missing file leaves everything alone: the box is unchecked and no zero is to
        // be written.
        QTest::newRow("sans fichier") << false << std::optional<QString>() << false << false;
        QTest::newRow("1") << true << std::optional<QString>("1") << true << false;
        QTest::newRow("0") << true << std::optional<QString>("0") << false << false;
        // Text other than "1" unchecks the box but stays in the file: "oui" gives false and false.
        // A zero is written only over an empty or unreadable line, as the next two rows show.
        QTest::newRow("autre") << true << std::optional<QString>("oui") << false << false;
        QTest::newRow("vide") << true << std::optional<QString>("") << false << true;
        QTest::newRow("illisible") << true << std::optional<QString>() << false << true;
    }
    void interface_grise()
    {
        QFETCH(bool, present);
        QFETCH(std::optional<QString>, ligne);
        QFETCH(bool, cochee);
        QFETCH(bool, zero);
        const InterfaceGriseDepart d = interface_grise_depart(present, ligne);
        QCOMPARE(d.cochee, cochee);
        QCOMPARE(d.a_enregistrer_zero, zero);
    }

    void styles_offerts()
    {
        // Of these eleven names three come through, in the order in which Qt gave them. The order
        // matters to the comparison, since QStringList equality is positional.
        const QStringList qt{"Windows",   "Fusion", "bb10bright", "Oxygen",   "gtk2",        "dsemilight",
                             "dsemidark", "dlight", "ddark",      "bb10dark", "windowsvista"};
        QCOMPARE(::styles_offerts(qt), (QStringList{"Windows", "Oxygen", "windowsvista"}));
    }

    void style_par_defaut_data()
    {
        QTest::addColumn<Plateforme>("plateforme");
        QTest::addColumn<QStringList>("offerts");
        QTest::addColumn<QString>("style");
        // Preference goes by platform and not by position in the list: Oxygen wins on Linux
        // although Windows comes first.
        QTest::newRow("linux oxygen") << Plateforme::Linux << QStringList{"Windows", "Oxygen"} << "Oxygen";
        QTest::newRow("linux windows") << Plateforme::Linux << QStringList{"Windows"} << "Windows";
        // With none of the wanted styles on offer the answer is an empty string, not the first
        // style at hand, so a caller has to be ready for it.
        QTest::newRow("linux rien") << Plateforme::Linux << QStringList{"Breeze"} << "";
        QTest::newRow("macos windows")
            << Plateforme::MacOS << QStringList{"macintosh", "Windows"} << "Windows";
        QTest::newRow("macos mac") << Plateforme::MacOS << QStringList{"MacStyle"} << "MacStyle";
        // Same rule on Windows: windowsvista is taken before Windows although it is listed second,
        // and Windows serves when it is alone.
        QTest::newRow("windows vista")
            << Plateforme::Windows << QStringList{"Windows", "windowsvista"} << "windowsvista";
        QTest::newRow("windows seul") << Plateforme::Windows << QStringList{"Windows"} << "Windows";
        // Spelled as Qt offers it.
        QTest::newRow("casse") << Plateforme::Linux << QStringList{"oxygen"} << "oxygen";
    }
    void style_par_defaut()
    {
        QFETCH(Plateforme, plateforme);
        QFETCH(QStringList, offerts);
        QFETCH(QString, style);
        QCOMPARE(::style_par_defaut(offerts, plateforme), style);
    }

    void style_depart_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<std::optional<QString>>("ligne");
        QTest::addColumn<bool>("grise");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("a_enregistrer");
        QTest::addColumn<bool>("palette");
        // Wraps a literal as a line that was read. o("") is thus an empty line in a readable file,
        // while a bare std::optional<QString>() is a file that could not be read.
        const auto o = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
        QTest::newRow("premier démarrage")
            << false << std::optional<QString>() << false << "Oxygen" << true << false;
        // The grey palette goes with a stored style only.
        QTest::newRow("premier démarrage, gris")
            << false << std::optional<QString>() << true << "Oxygen" << true << false;
        QTest::newRow("stocké") << true << o("Windows") << false << "Windows" << false << false;
        QTest::newRow("stocké gris") << true << o("Windows") << true << "Windows" << false << true;
        // The stored name is matched without regard to case and the offered spelling is returned.
        // "windows" gives "Windows", and the file is not rewritten for that difference.
        QTest::newRow("stocké, autre casse") << true << o("windows") << false << "Windows" << false << false;
        QTest::newRow("vide") << true << o("") << false << "Oxygen" << true << false;
        // The grey palette depends on the file being there, not on its content. This row is
        // present and grey, so the palette is applied even though the style falls back to Oxygen
        // and has to be stored again.
        QTest::newRow("illisible") << true << std::optional<QString>() << true << "Oxygen" << true << true;
        // A style that was stored but is no longer offered is replaced by the platform's default,
        // and the replacement is stored.
        QTest::newRow("plus offert") << true << o("Motif") << false << "Oxygen" << true << false;
    }
    void style_depart()
    {
        QFETCH(bool, present);
        QFETCH(std::optional<QString>, ligne);
        QFETCH(bool, grise);
        QFETCH(QString, style);
        QFETCH(bool, a_enregistrer);
        QFETCH(bool, palette);
        // The offered styles and the platform stay fixed, so the default is Oxygen in every row
        // and only the stored line, its presence and the grey setting vary.
        const StyleDepart d = ::style_depart({"Windows", "Oxygen"}, Plateforme::Linux, present, ligne, grise);
        QCOMPARE(d.style, style);
        QCOMPARE(d.a_enregistrer, a_enregistrer);
        QCOMPARE(d.palette_grise, palette);
    }

    void style_depart_sans_style_offert()
    {
        // With nothing offered there is no default to fall back on. The style stays empty and must
        // not be stored, or the next start would read back an empty line.
        const StyleDepart d = ::style_depart({}, Plateforme::Linux, false, std::nullopt, false);
        QVERIFY(d.style.isEmpty());
        QVERIFY(!d.a_enregistrer);
    }

    void palette_grise_data()
    {
        // Group and role cross the table as int and are cast back to the QPalette enums in
        // palette_grise().
        QTest::addColumn<int>("groupe");
        QTest::addColumn<int>("role");
        QTest::addColumn<QColor>("couleur");
        QTest::newRow("fenêtre") << int(QPalette::Active) << int(QPalette::Window) << QColor(180, 180, 180);
        QTest::newRow("fenêtre inactive")
            << int(QPalette::Inactive) << int(QPalette::Window) << QColor(180, 180, 180);
        QTest::newRow("base") << int(QPalette::Active) << int(QPalette::Base) << QColor(145, 145, 145);
        QTest::newRow("bulle") << int(QPalette::Active) << int(QPalette::ToolTipBase)
                               << QColor(100, 100, 100);
        QTest::newRow("texte bulle") << int(QPalette::Active) << int(QPalette::ToolTipText)
                                     << QColor(Qt::white);
        QTest::newRow("lien") << int(QPalette::Active) << int(QPalette::Link) << QColor(Qt::blue);
        QTest::newRow("sélection") << int(QPalette::Active) << int(QPalette::Highlight)
                                   << QColor(100, 100, 100);
        // To be read with the next row: the same role is black in the active group and 140 grey in
        // the disabled one, so a colour set for all groups after the disabled ones would break it.
        QTest::newRow("texte bouton actif")
            << int(QPalette::Active) << int(QPalette::ButtonText) << QColor(Qt::black);
        // The disabled group's own lines come last and win.
        QTest::newRow("texte bouton inactif")
            << int(QPalette::Disabled) << int(QPalette::ButtonText) << QColor(140, 140, 140);
        QTest::newRow("texte désactivé")
            << int(QPalette::Disabled) << int(QPalette::Text) << QColor(100, 100, 100);
        QTest::newRow("fenêtre texte désactivé")
            << int(QPalette::Disabled) << int(QPalette::WindowText) << QColor(120, 120, 120);
        QTest::newRow("texte actif") << int(QPalette::Active) << int(QPalette::WindowText)
                                     << QColor(Qt::black);
    }
    void palette_grise()
    {
        QFETCH(int, groupe);
        QFETCH(int, role);
        QFETCH(QColor, couleur);
        QCOMPARE(::palette_grise().color(QPalette::ColorGroup(groupe), QPalette::ColorRole(role)), couleur);
    }

    void reinitialisation_permise_data()
    {
        // Emptying is allowed only for the folder named .tolvani directly inside the given home.
        // The rows vary one thing at a time: a trailing slash, the home itself, another user's
        // folder, an empty path.
        QTest::addColumn<QString>("repertoire");
        QTest::addColumn<QString>("maison");
        QTest::addColumn<bool>("permise");
        QTest::newRow(".tolvani") << "/home/ana/.tolvani"
                                  << "/home/ana" << true;
        QTest::newRow("barre finale") << "/home/ana/.tolvani/"
                                      << "/home/ana/" << true;
        // The fallback: the program's own folder.
        QTest::newRow("dossier de travail") << "/opt/tolvani"
                                            << "/home/ana" << false;
        QTest::newRow("maison elle-même") << "/home/ana"
                                          << "/home/ana" << false;
        QTest::newRow("autre .tolvani") << "/home/bob/.tolvani"
                                        << "/home/ana" << false;
        // An unknown home must refuse, even though the folder has the right name. Otherwise a
        // .tolvani at the root would pass as belonging to nobody's home.
        QTest::newRow("sans maison") << "/.tolvani"
                                     << "" << false;
        QTest::newRow("vide") << ""
                              << "/home/ana" << false;
        // Paths are compared by the folder they lead to, not as text: /home/ana/x/../.tolvani is
        // /home/ana/.tolvani.
        QTest::newRow("détour") << "/home/ana/x/../.tolvani"
                                << "/home/ana" << true;
    }
    void reinitialisation_permise()
    {
        QFETCH(QString, repertoire);
        QFETCH(QString, maison);
        QFETCH(bool, permise);
        QTemporaryDir racine;
        // The folder must exist to be emptied: build the paths inside a temporary root.
        const QString r = repertoire.isEmpty() ? QString() : racine.path() + repertoire;
        // An empty path must stay empty. With the root put in front it would become the temporary
        // folder itself, and the row would no longer test a missing home.
        const QString m = maison.isEmpty() ? QString() : racine.path() + maison;
        // Only the data folder is made. In the row of the other user's .tolvani, /home/ana
        // therefore does not exist under the root, and the answer must still be a refusal.
        if (!r.isEmpty())
            QDir().mkpath(r);
        QCOMPARE(::reinitialisation_permise(r, m), permise);
    }

    void vider_garde_ce_qui_n_est_pas_a_lui()
    {
        QTemporaryDir racine;
        const QString maison = racine.path();
        const QString donnees = maison + "/.tolvani";
        QDir().mkpath(donnees + "/sous_dossier");
        // Settings, a leftover write file with a hidden name, a picture, and one file that the
        // remover below will refuse to delete.
        const QStringList cles{"data_choix_du_mur_tolvani_.txt", "data_style_interface_choisi_tolvani_.txt",
                               ".tolvani_ecriture_a1B2c3", "image_mur.jpg", "refuse.txt"};
        for (const QString &nom : cles)
            ecrire_fichier(donnees + '/' + nom);
        ecrire_fichier(donnees + "/sous_dossier/dedans.txt");
        ecrire_fichier(maison + "/voisin.txt");
        // A link to a file outside: the link goes, never its target.
        ecrire_fichier(maison + "/cible.txt");
        // The link lies in the data folder while its target lies outside, so deleting through the
        // link would show as a missing cible.txt at the end.
        QVERIFY(QFile::link(maison + "/cible.txt", donnees + "/lien.txt"));

        QStringList demandes;
        // Takes the place of the real deletion: it notes each path asked for and plays a failure
        // on refuse.txt by returning false without touching it. No file permissions are needed to
        // provoke the failure.
        installer_suppresseur_fichier([&](const QString &chemin) {
            demandes << chemin;
            return !chemin.endsWith("/refuse.txt") && QFile::remove(chemin);
        });
        const BilanReinitialisation bilan = vider_repertoire_donnees(donnees, maison);
        // An empty function takes the lambda out again. This comes before the checks because a
        // failing QVERIFY returns at once, and the lambda holds a reference to demandes, which
        // dies with this test.
        installer_suppresseur_fichier({});

        QVERIFY(bilan.permise);
        QVERIFY(bilan.liste);
        QCOMPARE(bilan.restes, QStringList{"refuse.txt"});
        // Five names were written and the link makes six entries. refuse.txt stays, so five are
        // removed, which happens to equal the size of cles.
        QCOMPARE(bilan.supprimes.size(), cles.size());
        // absolutePath() gives the folder of the path as written and does not follow links, so
        // lien.txt counts as lying in the data folder. A request inside sous_dossier would fail
        // here.
        for (const QString &demande : demandes)
            QCOMPARE(QFileInfo(demande).absolutePath(), donnees);
        // Subfolders are neither removed nor entered: sous_dossier stays, and the next line finds
        // its file still there.
        QCOMPARE(contenu(donnees), (QStringList{"refuse.txt", "sous_dossier"}));
        QCOMPARE(contenu(donnees + "/sous_dossier"), QStringList{"dedans.txt"});
        QVERIFY(QFile::exists(maison + "/voisin.txt"));
        QVERIFY(QFile::exists(maison + "/cible.txt"));
    }

    void vider_refuse_hors_de_tolvani()
    {
        QTemporaryDir racine;
        const QString travail = racine.path() + "/programme";
        QDir().mkpath(travail);
        ecrire_fichier(travail + "/data_choix_du_mur_tolvani.txt");
        ecrire_fichier(travail + "/tolvani");
        int demandes = 0;
        // Claims success without deleting anything, so a call would leave no trace on disk; the
        // counter is what shows that the remover was not even asked.
        installer_suppresseur_fichier([&](const QString &) {
            ++demandes;
            return true;
        });
        const BilanReinitialisation bilan = vider_repertoire_donnees(travail, racine.path() + "/maison");
        installer_suppresseur_fichier({});
        QVERIFY(!bilan.permise);
        QCOMPARE(demandes, 0);
        // Complements the counter: both files are still there, so nothing was deleted by another
        // way either.
        QCOMPARE(contenu(travail).size(), 2);
    }
};

// The moc output included after this line is needed because the class with Q_OBJECT is declared in
// a .cpp, and it must come after the class it refers to.
QTEST_MAIN(TestReglagesConfiguration)
#include "test_reglages_configuration.moc"

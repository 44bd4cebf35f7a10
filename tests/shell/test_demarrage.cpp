#include "demarrage.h"

#include <QtTest>

Q_DECLARE_METATYPE(Plateforme)
Q_DECLARE_METATYPE(ModeOnglets)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestDemarrage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taille_fenetre_data()
    {
        QTest::addColumn<QSize>("demandee");
        QTest::addColumn<QSize>("attendue");
        QTest::newRow("1600 acceptee") << QSize(1600, 900) << QSize(1600, 900);
        QTest::newRow("1601 refusee") << QSize(1601, 900) << QSize(1280, 720);
        QTest::newRow("2560 trop large") << QSize(2560, 1400) << QSize(1920, 1080);
        QTest::newRow("1024 trop etroite") << QSize(1024, 740) << QSize(1280, 720);
        QTest::newRow("1366 x 728") << QSize(1366, 728) << QSize(1366, 728);
        QTest::newRow("1920 limite") << QSize(1920, 1040) << QSize(1920, 1040);
        QTest::newRow("1200 premiere") << QSize(1200, 700) << QSize(1200, 700);
    }
    void taille_fenetre()
    {
        QFETCH(QSize, demandee);
        QFETCH(QSize, attendue);
        QCOMPARE(taille_fenetre_ajustee(demandee.width(), demandee.height()), attendue);
    }

    void mode_resolution_data()
    {
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<bool>("au_choix");
        for (const char *oui :
             {"Résolution au choix", "&Résolution au choix", "Résolution &au choix", "Résolution au &choix"})
            QTest::newRow(oui) << QString::fromUtf8(oui) << true;
        for (const char *non : {"Résolution programmée", "Résolution &programmée", "&Résolution programmée",
                                "Résolution au choix\n", "n'importe quoi", ""})
            QTest::newRow(non) << QString::fromUtf8(non) << false;
    }
    void mode_resolution()
    {
        QFETCH(QString, contenu);
        QFETCH(bool, au_choix);
        QCOMPARE(mode_resolution_au_choix(contenu), au_choix);
    }

    void resolution_choisie_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("1366 x 768") << "1366 x 768" << QSize(1366, 768);
        QTest::newRow("1280 x 720") << "1280 x 720" << QSize(1280, 720);
        QTest::newRow("sans espaces") << "1280x720" << QSize();
        QTest::newRow("vide") << "" << QSize();
        QTest::newRow("lettres") << "abc x def" << QSize();
        // Sizes the configuration never offers: ignored, the screen decides.
        QTest::newRow("largeur maximale") << "2147483647 x 768" << QSize();
        QTest::newRow("un million") << "1000000 x 768" << QSize();
        QTest::newRow("seize millions au carré") << "16777216 x 16777216" << QSize();
        QTest::newRow("hauteur minuscule") << "1366 x 24" << QSize();
        QTest::newRow("largeur nulle") << "0 x 720" << QSize();
        QTest::newRow("négative") << "-1366 x 768" << QSize();
        QTest::newRow("hors liste") << "1365 x 768" << QSize();
        QTest::newRow("plus grande offerte") << "1920 x 1200" << QSize(1920, 1200);
    }
    void resolution_choisie()
    {
        QFETCH(QString, texte);
        QFETCH(QSize, taille);
        const auto lue = ::resolution_choisie(texte);
        QCOMPARE(lue.value_or(QSize()), taille);
    }

    void images_a_nettoyer_data()
    {
        QTest::addColumn<Plateforme>("plateforme");
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("supprimees");
        const QStringList melange{"a.jpg",         "b.jpeg", "c.JPG", "d.JPEG",
                                  "e.png",         "f.gif",  "g.xpm", "h.tga",
                                  "i.PNG",         "j.bmp",  "k.Png", "data_choix_du_mur_tolvani_.txt",
                                  "sans_extension"};
        QTest::newRow("linux") << Plateforme::Linux << melange << QStringList()
                               << QStringList{"a.jpg", "b.jpeg", "c.JPG", "d.JPEG",
                                              "e.png", "f.gif",  "g.xpm", "h.tga"};
        QTest::newRow("macos") << Plateforme::MacOS << QStringList{"x.png", "y.PNG"} << QStringList()
                               << QStringList{"x.png"};
        // The shared Windows folder: the program's own working files and the artwork copies go,
        // other programs' pictures stay.
        const QStringList propres{"image_mur.jpg",
                                  "image_oeuvre.png",
                                  "image_oeuvre_selectionnee.png",
                                  "image_mur_decoupee_pour_reflexion_003.png",
                                  "sauvegarde_image_scene_finale.png",
                                  "sauvegarde_image_scene_finale.jpg",
                                  "img_decoup_coord_gif_00017.jpg",
                                  "pdf_png_tolvani_00002.png",
                                  "pdf_png_final.png",
                                  "html_vers_image.jpg",
                                  "portrait.jpg"};
        const QStringList etrangers{"autre_programme.png", "image_mur.jpg.png", "photo_de_vacances.jpg"};
        QTest::newRow("windows partage")
            << Plateforme::Windows << propres + etrangers << QStringList{"portrait.jpg"} << propres;
        // What Qt was writing when the program was stopped goes too; look-alikes stay.
        const QStringList provisoires{"sauvegarde_image_scene_finale.png.Qs7aP2", "image_mur.jpg.a1b2c3"};
        const QStringList semblables{"sauvegarde_image_scene_finale.png.trop_long", "mes_photos.png.a1b2c3",
                                     "image_mur.jpg.a1b2"};
        QTest::newRow("provisoires linux")
            << Plateforme::Linux << provisoires + semblables << QStringList() << provisoires;
        QTest::newRow("provisoires windows")
            << Plateforme::Windows << provisoires + semblables << QStringList() << provisoires;
    }
    void images_a_nettoyer()
    {
        QFETCH(Plateforme, plateforme);
        QFETCH(QStringList, listing);
        QFETCH(QStringList, copies);
        QFETCH(QStringList, supprimees);
        QCOMPARE(::images_a_nettoyer(listing, plateforme, copies), supprimees);
    }

    void mode_onglets_data()
    {
        QTest::addColumn<std::optional<QString>>("etiquette");
        QTest::addColumn<ModeOnglets>("mode");
        QTest::newRow("absent") << std::optional<QString>() << ModeOnglets::TexteUniquement;
        QTest::newRow("texte") << std::optional<QString>("Texte uniquement") << ModeOnglets::TexteUniquement;
        QTest::newRow("texte et icones")
            << std::optional<QString>("Texte et icônes") << ModeOnglets::TexteEtIcones;
        QTest::newRow("icones") << std::optional<QString>("Icônes uniquement")
                                << ModeOnglets::IconesUniquement;
        QTest::newRow("autre langue") << std::optional<QString>("Icons only") << ModeOnglets::TexteUniquement;
    }
    void mode_onglets()
    {
        QFETCH(std::optional<QString>, etiquette);
        QFETCH(ModeOnglets, mode);
        QCOMPARE(::mode_onglets(etiquette), mode);
    }

    void entree_versions()
    {
        const QStringList lignes = ::entree_versions().split('\n');
        QVERIFY(::entree_versions().endsWith("\n\n"));
        QCOMPARE(lignes.at(lignes.size() - 3), QStringLiteral("Version de Qt : ") + qVersion());
        for (int i = 0; i < lignes.size() - 2; ++i)
            QVERIFY2(lignes[i].contains(" : "), qPrintable(lignes[i]));
    }
};

QTEST_GUILESS_MAIN(TestDemarrage)
#include "test_demarrage.moc"

#include "capter_commandes_tolvani.h"
#include "dialogues.h"
#include "dialogues_essai.h"
#include "fabrique_tolvani_gui.h"
#include "fixtures_image.h"
#include "fixtures_mur.h"
#include "garde_blocage.h"
#include "icone_differee.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_vue_mur.h"
#include "signalement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

QString nouvelles_entrees(const QString &journal_avant)
{
    return CapterCommandesTolVani::contenu().mid(journal_avant.size());
}

QPushButton *bouton_de_page(QWidget *page, const QString &texte)
{
    for (QPushButton *bouton : page->findChildren<QPushButton *>())
        if (bouton->text() == texte)
            return bouton;
    return nullptr;
}

// Answers the yes/no questions and keeps their texts.
class QuestionsRepondues final : public DialoguesEssai
{
public:
    bool reponse = false;
    QStringList textes;
    // Never left installed once gone, whatever way the test ends.
    ~QuestionsRepondues() override { Dialogues::installer(nullptr); }
    bool question_oui_non(QWidget *, const QString &, const QString &texte) override
    {
        textes << texte;
        return reponse;
    }
};

// Where the wall view and the controls a user aims at sit in the workshop.
QList<QRect> positions(Fabrique *fabrique)
{
    QList<QRect> rects;
    QList<QWidget *> cibles{fabrique->vue_mur()};
    for (const char *nom : {"liste_menu", "stack", "bout_plus", "bout_moins", "combo_medias", "case_reflet_1",
                            "case_ombre_portee", "slider_redimensionner_2", "bout_tourner_droite"})
        cibles << fabrique->findChild<QWidget *>(QLatin1String(nom));
    for (QWidget *w : cibles) {
        if (!w)
            return {};
        rects << QRect(w->mapTo(fabrique, QPoint(0, 0)), w->size());
    }
    return rects;
}

// Lets the layouts settle, as the event loop would between two ticks.
void laisser_disposer()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
}

} // namespace

class TestFabrique final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void construction();
    void navigation_data();
    void navigation();
    void reselectionner_la_phase_courante_ne_change_rien();
    void signaux_d_onglet_data();
    void signaux_d_onglet();
    void combo_des_murs();
    void choix_du_mur_sans_changer_la_vue();
    void affichage_du_mur_sans_choix();
    void affichage_du_mur_retire_les_items_data();
    void affichage_du_mur_retire_les_items();
    void apercu_data();
    void apercu();
    void apercu_redresse_data();
    void apercu_redresse();
    void controles_accessibles();
    void feuille_de_style_des_listes();
    void disposition_stable_a_l_apercu_data();
    void disposition_stable_a_l_apercu();
    void disposition_stable_aux_cases_data();
    void controles_entiers_a_l_ecran_data();
    void controles_entiers_a_l_ecran();
    void disposition_stable_aux_cases();
    void image_illisible_dit_pourquoi_data();
    void image_illisible_dit_pourquoi();

private:
    std::unique_ptr<Fabrique> fabrique;
    QTemporaryDir images;
};

void TestFabrique::initTestCase()
{
    QVERIFY(fixtures::initialiser_vips());
    preparer_repertoire_donnees();
    assurer_mur(QStringLiteral("mur_001.png"), QColor(180, 60, 40));
    assurer_mur(QStringLiteral("mur_003.png"), QColor(40, 90, 200));
    QVERIFY(images.isValid());
    QImage paysage(1600, 1200, QImage::Format_RGB32);
    paysage.fill(Qt::darkGreen);
    QVERIFY(paysage.save(images.filePath(QStringLiteral("paysage.png"))));
    QImage portrait(1200, 1600, QImage::Format_RGB32);
    portrait.fill(Qt::darkCyan);
    QVERIFY(portrait.save(images.filePath(QStringLiteral("portrait.jpg"))));
    // Its header announces 400 megapixels: never decoded for a preview.
    fixtures::png_geant(images.filePath(QStringLiteral("bombe.png")), 20000, 20000);
    QFile faux(images.filePath(QStringLiteral("pas_une_image.png")));
    QVERIFY(faux.open(QIODevice::WriteOnly));
    faux.write("texte, pas une image");
    // Named like pictures, but not regular files.
    QVERIFY(QDir(images.path()).mkdir(QStringLiteral("dossier.png")));
    QVERIFY(QFile::link(images.filePath(QStringLiteral("paysage.png")),
                        images.filePath(QStringLiteral("lien_paysage.png"))));
#if defined(Q_OS_UNIX)
    QVERIFY(garde::creer_fifo(images.filePath(QStringLiteral("attente.png"))));
    QVERIFY(QFile::link(images.filePath(QStringLiteral("attente.png")),
                        images.filePath(QStringLiteral("lien_fifo.png"))));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), images.filePath(QStringLiteral("lien_zero.png"))));
    QVERIFY(garde::creer_socket(images.filePath(QStringLiteral("prise.png"))));
#endif
}

void TestFabrique::init()
{
    ecrire_cles_ecran(QStringLiteral("1920x1040"), QStringLiteral("1920x1040"));
    fabrique = std::make_unique<Fabrique>();
}

void TestFabrique::construction()
{
    QCOMPARE(lire_texte(cle::fin_exportation_exposition_image), std::optional<QString>(QStringLiteral("0")));
    QVERIFY(CapterCommandesTolVani::contenu().contains(
        QStringLiteral("(* Info) Chemin du répertoire temporaire : %1\n").arg(repertoire_donnees())));

    auto *menu = fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"));
    QVERIFY(menu);
    QCOMPARE(menu->count(), 5);
    QCOMPARE(menu->itemText(0), QStringLiteral("Sélection du mur (phase 1)"));
    QCOMPARE(menu->itemText(4), QStringLiteral("Exportation/Conversion (phase 5)"));
    QCOMPARE(menu->currentIndex(), 0);
    QCOMPARE(menu->minimumHeight(), 36);
    QVERIFY(menu->styleSheet().endsWith(QStringLiteral("padding: 3px")));
    QVERIFY(!menu->accessibleName().isEmpty());

    auto *stack = fabrique->findChild<QStackedWidget *>(QStringLiteral("stack"));
    QVERIFY(stack);
    QCOMPARE(stack->count(), 5);
    QCOMPARE(stack->currentIndex(), 0);
    QVERIFY(fabrique->vue_mur());

    // The preview follows the loading tab on its own, whatever tab is shown.
    const QList<QTimer *> minuteries =
        fabrique->findChildren<QTimer *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(minuteries.size(), 1);
    QVERIFY(minuteries.first()->isActive());
    QCOMPARE(minuteries.first()->interval(), 2000);
    QVERIFY(!minuteries.first()->isSingleShot());
}

void TestFabrique::navigation_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<int>("destination");
    QTest::newRow("phase 1, derniere page") << 0 << "Dernière page" << 4;
    QTest::newRow("phase 1, suivante") << 0 << "Page suivante" << 1;
    QTest::newRow("phase 2, precedente") << 1 << "Retour page précédente" << 0;
    QTest::newRow("phase 2, suivante") << 1 << "Page suivante" << 2;
    QTest::newRow("phase 3, precedente") << 2 << "Retour page précédente" << 1;
    QTest::newRow("phase 3, suivante") << 2 << "Page suivante" << 3;
    QTest::newRow("phase 4, precedente") << 3 << "Retour page précédente" << 2;
    QTest::newRow("phase 4, suivante") << 3 << "Page suivante" << 4;
    QTest::newRow("phase 5, precedente") << 4 << "Retour page précédente" << 3;
    QTest::newRow("phase 5, premiere page") << 4 << "Retour à la première page" << 0;
}

void TestFabrique::navigation()
{
    QFETCH(int, page);
    QFETCH(QString, bouton);
    QFETCH(int, destination);
    auto *menu = fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"));
    auto *stack = fabrique->findChild<QStackedWidget *>(QStringLiteral("stack"));
    menu->setCurrentIndex(page);
    QCOMPARE(stack->currentIndex(), page);

    QPushButton *poussoir = bouton_de_page(stack->currentWidget(), bouton);
    QVERIFY(poussoir);
    QCOMPARE(poussoir->accessibleName(), bouton);
    QTest::mouseClick(poussoir, Qt::LeftButton);
    QCOMPARE(menu->currentIndex(), destination);
    QCOMPARE(stack->currentIndex(), destination);
}

void TestFabrique::reselectionner_la_phase_courante_ne_change_rien()
{
    auto *menu = fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"));
    auto *stack = fabrique->findChild<QStackedWidget *>(QStringLiteral("stack"));
    menu->setCurrentIndex(2);
    const QString journal = CapterCommandesTolVani::contenu();
    menu->setCurrentIndex(2);
    QCOMPARE(stack->currentIndex(), 2);
    QVERIFY(nouvelles_entrees(journal).isEmpty());
}

void TestFabrique::signaux_d_onglet_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("ligne");
    QTest::newRow("ouvrir") << "ouvrir" << 1
                            << "(* Action) Direction onglet 'Chargement des images' à l'indice 1\n";
    QTest::newRow("police") << "police" << 2 << "(* Action) Direction onglet 'Choix police' à l'indice 2\n";
    QTest::newRow("couleur") << "couleur" << 3
                             << "(* Action) Direction onglet 'Choix couleur' à l'indice 3\n";
    QTest::newRow("visionner") << "visionner" << 5
                               << "(* Action) Direction onglet 'Visionnage' à l'indice 5\n";
}

void TestFabrique::signaux_d_onglet()
{
    QFETCH(QString, nom);
    QFETCH(int, indice);
    QFETCH(QString, ligne);
    Fabrique *f = fabrique.get();
    QSignalSpy ouvrir(f, &Fabrique::customSignal_onglet_ouvrir_oeuvre);
    QSignalSpy police(f, &Fabrique::customSignal_onglet_choix_police);
    QSignalSpy couleur(f, &Fabrique::customSignal_onglet_choix_couleur);
    QSignalSpy visionner(f, &Fabrique::customSignal_onglet_visuel_exposition);
    const QString journal = CapterCommandesTolVani::contenu();

    QSignalSpy *emis = nullptr;
    if (nom == QLatin1String("ouvrir")) {
        f->direction_onglet_ouvrir();
        emis = &ouvrir;
    } else if (nom == QLatin1String("police")) {
        f->direction_onglet_choix_police();
        emis = &police;
    } else if (nom == QLatin1String("couleur")) {
        f->direction_onglet_choix_couleur();
        emis = &couleur;
    } else {
        f->direction_onglet_visionner();
        emis = &visionner;
        // The viewer comes up half a second later, without blocking.
        QCOMPARE(visionner.count(), 0);
        QVERIFY(visionner.wait(5000));
    }
    QCOMPARE(ouvrir.count() + police.count() + couleur.count() + visionner.count(), 1);
    QCOMPARE(emis->count(), 1);
    QCOMPARE(emis->first().first().toInt(), indice);
    QCOMPARE(nouvelles_entrees(journal), ligne);
    QCOMPARE(lire_texte(cle::retour_commandes), std::optional<QString>(CapterCommandesTolVani::contenu()));
}

void TestFabrique::combo_des_murs()
{
    auto *combo = fabrique->findChild<QComboBox *>(QStringLiteral("combo_choix_mur"));
    QVERIFY(combo);
    QCOMPARE(combo->count(), 8);
    QCOMPARE(combo->itemText(0), QStringLiteral("Mur d'exposition 1"));
    QCOMPARE(combo->itemText(7), QStringLiteral("Mur d'exposition 8"));
    QCOMPARE(combo->iconSize(), QSize(200, 60));
    QCOMPARE(combo->currentIndex(), 0);
    // Wall icons are decoded at their display size only.
    QCOMPARE(combo->itemIcon(0).pixmap(QSize(200, 60)).size(), QSize(200, 57));
    QVERIFY(icone_differee(QStringLiteral("/nulle/part/mur.png"), QSize(200, 60)).isNull());
    QVERIFY(combo->styleSheet().endsWith(QStringLiteral("padding: 2px")));

    auto *visio = fabrique->findChild<QPushButton *>(QStringLiteral("bout_visio"));
    QVERIFY(visio);
    QCOMPARE(visio->text(), QStringLiteral("Affichage du mur"));
    QCOMPARE(visio->minimumWidth(), 230);
    QCOMPARE(visio->maximumWidth(), 230);
    QCOMPARE(visio->toolTip(), QStringLiteral("Pour afficher/voir l'image du mur d'exposition"));
    // Building the page stored no choice.
    QVERIFY(!lire_texte(cle::choix_du_mur));
}

void TestFabrique::choix_du_mur_sans_changer_la_vue()
{
    auto *combo = fabrique->findChild<QComboBox *>(QStringLiteral("combo_choix_mur"));
    const QList<QGraphicsItem *> items_avant = fabrique->vue_mur()->scene()->items();
    const QString journal = CapterCommandesTolVani::contenu();

    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), 2);
    QCOMPARE(lire_texte(cle::choix_du_mur), std::optional<QString>(QStringLiteral("mur_003")));
    // Two steps, two lines; the last one names the entry reached.
    QCOMPARE(nouvelles_entrees(journal).count(QLatin1Char('\n')), 2);
    QVERIFY(nouvelles_entrees(journal).endsWith(
        QStringLiteral("(* Action) Changement de mur d'exposition ; choix du mur Mur d'exposition 3\n")));
    QCOMPARE(fabrique->vue_mur()->scene()->items(), items_avant);

    const QString journal_2 = CapterCommandesTolVani::contenu();
    combo->setCurrentIndex(2);
    QVERIFY(nouvelles_entrees(journal_2).isEmpty());

    combo->setCurrentIndex(5);
    QCOMPARE(lire_texte(cle::choix_du_mur), std::optional<QString>(QStringLiteral("mur_006")));
    QCOMPARE(nouvelles_entrees(journal_2),
             QStringLiteral("(* Action) Changement de mur d'exposition ; choix du mur Mur d'exposition 6\n"));
}

void TestFabrique::affichage_du_mur_sans_choix()
{
    auto *visio = fabrique->findChild<QPushButton *>(QStringLiteral("bout_visio"));
    QTest::mouseClick(visio, Qt::LeftButton);
    const QList<QGraphicsItem *> items = fabrique->vue_mur()->scene()->items();
    QCOMPARE(items.size(), 1);
    auto *mur = qgraphicsitem_cast<MonGraphiquePixmapItemMur *>(items.first());
    QVERIFY(mur);
    QVERIFY(ecart_moyen(mur->pixmap().toImage(), QImage(ressource_tolvani(QStringLiteral("mur_001.png")))) <
            6);
    QCOMPARE(lire_texte(cle::choix_du_mur), std::optional<QString>(QStringLiteral("mur_001")));
}

void TestFabrique::affichage_du_mur_retire_les_items_data()
{
    QTest::addColumn<bool>("reponse");
    QTest::newRow("oui") << true;
    QTest::newRow("non") << false;
}

void TestFabrique::affichage_du_mur_retire_les_items()
{
    QFETCH(bool, reponse);
    QuestionsRepondues questions;
    questions.reponse = reponse;
    Dialogues::installer(&questions);
    auto *visio = fabrique->findChild<QPushButton *>(QStringLiteral("bout_visio"));
    // The start logo, then an empty wall: shown without a question.
    QTest::mouseClick(visio, Qt::LeftButton);
    QTest::mouseClick(visio, Qt::LeftButton);
    QCOMPARE(questions.textes, QStringList());

    QGraphicsScene *scene = fabrique->vue_mur()->scene();
    QGraphicsItem *mur = scene->items().first();
    scene->addText(QStringLiteral("cartel"));
    scene->addEllipse(10, 10, 100, 100);
    QCOMPARE(scene->items().size(), 3);
    fabrique->findChild<QComboBox *>(QStringLiteral("combo_choix_mur"))->setCurrentIndex(2);
    QTest::mouseClick(visio, Qt::LeftButton);
    Dialogues::installer(nullptr);
    QCOMPARE(questions.textes,
             QStringList{QStringLiteral(
                 "Changer de mur retire toutes les oeuvres, panneaux et décorations. Continuer ?")});
    if (reponse) {
        QCOMPARE(scene->items().size(), 1);
        auto *nouveau = qgraphicsitem_cast<MonGraphiquePixmapItemMur *>(scene->items().first());
        QVERIFY(nouveau);
        QVERIFY(ecart_moyen(nouveau->pixmap().toImage(),
                            QImage(ressource_tolvani(QStringLiteral("mur_003.png")))) < 6);
    } else {
        // Nothing changes: the same wall, and everything on it.
        QCOMPARE(scene->items().size(), 3);
        QVERIFY(scene->items().contains(mur));
    }
}

void TestFabrique::apercu_data()
{
    QTest::addColumn<QString>("valeur"); // "-" : no data file at all
    QTest::addColumn<QString>("source"); // expected in the pane's content
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<QString>("largeur_html");

    QTest::newRow("paysage") << images.filePath(QStringLiteral("paysage.png")) << "paysage.png" << 112
                             << "width=\"150\"";
    QTest::newRow("portrait") << images.filePath(QStringLiteral("portrait.jpg")) << "portrait.jpg" << 120
                              << "width=\"90\"";
    QTest::newRow("chemin vide") << ""
                                 << "fond_gris.png" << 120 << "width=\"160\"";
    QTest::newRow("image illisible") << images.filePath(QStringLiteral("pas_une_image.png"))
                                     << "fond_gris.png" << 80 << "";
    QTest::newRow("trop grande") << images.filePath(QStringLiteral("bombe.png")) << "fond_gris.png" << 80
                                 << "";
    QTest::newRow("fichier absent") << images.filePath(QStringLiteral("disparue.png")) << "fond_gris.png"
                                    << 80 << "";
    QTest::newRow("aucune valeur") << "-"
                                   << "fond_gris.png" << -1 << "";
    QTest::newRow("dossier") << images.filePath(QStringLiteral("dossier.png")) << "fond_gris.png" << 80 << "";
    QTest::newRow("lien vers une image") << images.filePath(QStringLiteral("lien_paysage.png"))
                                         << "lien_paysage.png" << 112 << "width=\"150\"";
#if defined(Q_OS_UNIX)
    QTest::newRow("fifo") << images.filePath(QStringLiteral("attente.png")) << "fond_gris.png" << 80 << "";
    QTest::newRow("lien vers une fifo")
        << images.filePath(QStringLiteral("lien_fifo.png")) << "fond_gris.png" << 80 << "";
    QTest::newRow("lien vers /dev/zero")
        << images.filePath(QStringLiteral("lien_zero.png")) << "fond_gris.png" << 80 << "";
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "fond_gris.png" << 80 << "";
    QTest::newRow("socket") << images.filePath(QStringLiteral("prise.png")) << "fond_gris.png" << 80 << "";
#endif
}

void TestFabrique::apercu()
{
    QFETCH(QString, valeur);
    QFETCH(QString, source);
    QFETCH(int, hauteur);
    QFETCH(QString, largeur_html);
    QFile::remove(repertoire_donnees() + QStringLiteral("/") + QLatin1String(cle::chemin_image_oeuvre) +
                  QStringLiteral(".txt"));
    if (valeur != QLatin1String("-"))
        ecrire_donnee(cle::chemin_image_oeuvre, valeur);

    // The preview's tick runs on the interface thread: it must never wait on the file.
    QVERIFY(garde::revient_sans_blocage([&] { fabrique->visuel_oeuvre_selectionnee(); },
                                        {images.filePath(QStringLiteral("attente.png"))}));
    auto *volet = fabrique->findChild<QTextEdit *>(QStringLiteral("widgetEditAffOeuvre"));
    QVERIFY(volet);
    QVERIFY(volet->isReadOnly());
    const QString html = volet->toHtml();
    QVERIFY2(html.contains(source), qPrintable(html));
    if (!largeur_html.isEmpty())
        QVERIFY(html.contains(largeur_html));
    if (hauteur > 0) {
        QCOMPARE(volet->minimumHeight(), hauteur);
        QCOMPARE(volet->maximumHeight(), hauteur);
    }
    QCOMPARE(volet->maximumWidth(), 200);
}

void TestFabrique::apercu_redresse_data()
{
    QTest::addColumn<int>("orientation");
    for (int o = 1; o <= 8; ++o)
        QTest::newRow(qPrintable(QStringLiteral("orientation %1").arg(o))) << o;
}

void TestFabrique::apercu_redresse()
{
    // Upright 1200 x 800 whatever the orientation it is stored with.
    QFETCH(int, orientation);
    const QString photo = images.filePath(QStringLiteral("photo_%1.jpg").arg(orientation));
    fixtures::jpeg_oriente(photo, 1200, 800, orientation);
    ecrire_donnee(cle::chemin_image_oeuvre, photo);
    fabrique->visuel_oeuvre_selectionnee();
    auto *volet = fabrique->findChild<QTextEdit *>(QStringLiteral("widgetEditAffOeuvre"));
    QVERIFY(volet);
    const QString html = volet->toHtml();
    QVERIFY2(html.contains("width=\"150\"") && html.contains("height=\"100\""), qPrintable(html));
    const QImage image =
        volet->document()->resource(QTextDocument::ImageResource, QUrl::fromLocalFile(photo)).value<QImage>();
    QCOMPARE(image.size(), QSize(150, 100));
    const auto proche = [](const QColor &c, const QColor &attendue) {
        return std::abs(c.red() - attendue.red()) <= 40 && std::abs(c.green() - attendue.green()) <= 40 &&
               std::abs(c.blue() - attendue.blue()) <= 40;
    };
    QVERIFY(proche(image.pixelColor(5, 5), QColor(230, 20, 20)));
    QVERIFY(proche(image.pixelColor(144, 5), QColor(20, 20, 230)));
    QVERIFY(proche(image.pixelColor(5, 94), QColor(128, 128, 128)));
}

void TestFabrique::controles_accessibles()
{
    QList<QWidget *> controles;
    for (QWidget *w : fabrique->findChildren<QWidget *>())
        if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) ||
            qobject_cast<QTextEdit *>(w) || qobject_cast<QGraphicsView *>(w))
            controles << w;
    QVERIFY(controles.size() >= 14);
    for (QWidget *w : controles) {
        QVERIFY2(!w->accessibleName().isEmpty(), w->metaObject()->className());
        QVERIFY2(w->focusPolicy() & Qt::TabFocus, w->metaObject()->className());
    }
}

void TestFabrique::feuille_de_style_des_listes()
{
    // The sub-controls and the open list are styled once, on the boxes that
    // hold the controls, while each combo box keeps its own text, without any
    // selector; the wall view's ancestors carry no sheet that would restyle it.
    auto feuille_heritee = [this](QWidget *w) {
        for (; w && w != fabrique.get(); w = w->parentWidget())
            if (!w->parentWidget()->styleSheet().isEmpty())
                return w->parentWidget()->styleSheet();
        return QString();
    };
    const QList<QComboBox *> listes = fabrique->findChildren<QComboBox *>();
    QVERIFY(listes.size() >= 10);
    for (QComboBox *liste : listes) {
        const QString feuille = feuille_heritee(liste);
        for (const char *regle : {"QComboBox::drop-down", "QComboBox::down-arrow", "QComboBox::item:selected",
                                  "QPushButton:disabled"})
            QVERIFY2(feuille.contains(QLatin1String(regle)), regle);
        const QString propre = liste->styleSheet();
        QVERIFY2(propre.isEmpty() || propre.startsWith(QStringLiteral("background-color: qlineargradient")),
                 qPrintable(liste->objectName()));
        QVERIFY2(!propre.contains(QLatin1Char('{')), qPrintable(liste->objectName()));
    }

    for (QWidget *w = fabrique->vue_mur(); w; w = w->parentWidget())
        QVERIFY2(w->styleSheet().isEmpty(), w->metaObject()->className());

    // The wall list is as wide as its picture and its name, not as the page.
    fabrique->resize(1920, 1000);
    fabrique->show();
    QVERIFY(QTest::qWaitForWindowExposed(fabrique.get()));
    auto *murs = fabrique->findChild<QComboBox *>(QStringLiteral("combo_choix_mur"));
    QVERIFY(murs->width() < 500);
    QVERIFY(murs->width() >= murs->sizeHint().width());
}

void TestFabrique::disposition_stable_a_l_apercu_data()
{
    QTest::addColumn<QSize>("fenetre");
    QTest::addColumn<QStringList>("images"); // previewed in turn; "" : no path
    const QStringList suite{
        images.filePath(QStringLiteral("paysage.png")),       images.filePath(QStringLiteral("portrait.jpg")),
        images.filePath(QStringLiteral("pas_une_image.png")), QString(),
        images.filePath(QStringLiteral("bombe.png")),         images.filePath(QStringLiteral("carre.png")),
        images.filePath(QStringLiteral("paysage.png"))};
    QTest::newRow("1366 x 768") << QSize(1366, 690) << suite;
    QTest::newRow("1920 x 1080") << QSize(1920, 1000) << suite;
}

void TestFabrique::disposition_stable_a_l_apercu()
{
    QFETCH(QSize, fenetre);
    QFETCH(QStringList, images);
    QImage carre(700, 700, QImage::Format_RGB32);
    carre.fill(Qt::darkRed);
    QVERIFY(carre.save(this->images.filePath(QStringLiteral("carre.png"))));

    fabrique->resize(fenetre);
    fabrique->show();
    QVERIFY(QTest::qWaitForWindowExposed(fabrique.get()));
    fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(1);
    ecrire_donnee(cle::chemin_image_oeuvre, images.first());
    fabrique->visuel_oeuvre_selectionnee();
    laisser_disposer();
    const QList<QRect> avant = positions(fabrique.get());
    QVERIFY(!avant.isEmpty());
    auto *volet = fabrique->findChild<QTextEdit *>(QStringLiteral("widgetEditAffOeuvre"));
    QSet<int> hauteurs;
    for (const QString &image : images) {
        ecrire_donnee(cle::chemin_image_oeuvre, image);
        fabrique->visuel_oeuvre_selectionnee();
        laisser_disposer();
        hauteurs << volet->height();
        QCOMPARE(positions(fabrique.get()), avant);
    }
    // The pane itself did follow the pictures.
    QVERIFY(hauteurs.size() >= 3);
}

void TestFabrique::disposition_stable_aux_cases_data()
{
    QTest::addColumn<QString>("case_a_cocher");
    QTest::newRow("reflet") << "case_reflet_1";
    QTest::newRow("ombre portee") << "case_ombre_portee";
}

void TestFabrique::disposition_stable_aux_cases()
{
    QFETCH(QString, case_a_cocher);
    fabrique->resize(1366, 690);
    fabrique->show();
    QVERIFY(QTest::qWaitForWindowExposed(fabrique.get()));
    fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(1);
    laisser_disposer();
    const QList<QRect> avant = positions(fabrique.get());
    QVERIFY(!avant.isEmpty());
    auto *boite = fabrique->findChild<QCheckBox *>(case_a_cocher);
    QVERIFY(boite);
    for (int fois = 0; fois < 2; ++fois) {
        QTest::mouseClick(boite, Qt::LeftButton, {}, QPoint(8, boite->height() / 2));
        laisser_disposer();
        QCOMPARE(boite->isChecked(), fois == 1);
        QCOMPARE(positions(fabrique.get()), avant);
    }
}

void TestFabrique::controles_entiers_a_l_ecran_data()
{
    QTest::addColumn<QSize>("fenetre");
    QTest::addColumn<int>("phase");
    for (const QSize &taille : {QSize(1366, 690), QSize(1920, 1000)})
        for (int phase = 1; phase <= 3; ++phase)
            QTest::addRow("%dx%d phase %d", taille.width(), taille.height(), phase + 1) << taille << phase;
}

// No control of the arranging pages is squeezed below what it needs: a
// slider keeps room to be dragged, a box or a label its whole text.
void TestFabrique::controles_entiers_a_l_ecran()
{
    QFETCH(QSize, fenetre);
    QFETCH(int, phase);
    fabrique->resize(fenetre);
    fabrique->show();
    QVERIFY(QTest::qWaitForWindowExposed(fabrique.get()));
    fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(phase);
    laisser_disposer();
    auto *page = fabrique->findChild<QWidget *>(QStringLiteral("menu_stack_%1").arg(phase + 1));
    QVERIFY(page && page->isVisible());
    for (auto *curseur : page->findChildren<QSlider *>())
        QVERIFY2(curseur->width() >= 100, qPrintable(curseur->objectName()));
    for (auto *boite : page->findChildren<QCheckBox *>())
        if (boite->isVisible())
            QVERIFY2(boite->width() >= boite->sizeHint().width(), qPrintable(boite->text()));
    for (auto *etiquette : page->findChildren<QLabel *>())
        if (etiquette->isVisible() && !etiquette->text().isEmpty() && !etiquette->wordWrap())
            QVERIFY2(etiquette->width() >= etiquette->sizeHint().width(), qPrintable(etiquette->text()));
}

void TestFabrique::image_illisible_dit_pourquoi_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("raison");
    QTest::newRow("pas une image") << images.filePath(QStringLiteral("pas_une_image.png"))
                                   << "format non reconnu";
    QTest::newRow("trop grande") << images.filePath(QStringLiteral("bombe.png")) << "trop grande";
    QTest::newRow("fichier absent") << images.filePath(QStringLiteral("disparue.png"))
                                    << "fichier introuvable";
    QTest::newRow("dossier") << images.filePath(QStringLiteral("dossier.png")) << "pas un fichier ordinaire";
#if defined(Q_OS_UNIX)
    QTest::newRow("fifo") << images.filePath(QStringLiteral("attente.png")) << "pas un fichier ordinaire";
#endif
}

void TestFabrique::image_illisible_dit_pourquoi()
{
    QFETCH(QString, image);
    QFETCH(QString, raison);
    ecrire_donnee(cle::chemin_image_oeuvre, image);
    fabrique->visuel_oeuvre_selectionnee();
    auto *ligne = fabrique->findChild<QLabel *>(QStringLiteral("raison_apercu"));
    QVERIFY(ligne);
    // The placeholder, and one line saying why under it.
    QVERIFY(fabrique->findChild<QTextEdit *>(QStringLiteral("widgetEditAffOeuvre"))
                ->toHtml()
                .contains(QStringLiteral("fond_gris.png")));
    QVERIFY2(ligne->toolTip().contains(raison), qPrintable(ligne->toolTip()));
    QVERIFY(!ligne->text().isEmpty());
    QVERIFY(!ligne->text().contains(QLatin1Char('\n')));
    QVERIFY(ligne->fontMetrics().horizontalAdvance(ligne->text()) <= ligne->parentWidget()->width());

    // "+" hangs nothing and says the same in the status bar.
    QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
    const int items_avant = fabrique->vue_mur()->scene()->items().size();
    QVERIFY(garde::revient_sans_blocage(
        [&] {
            QTest::mouseClick(fabrique->findChild<QPushButton *>(QStringLiteral("bout_plus")),
                              Qt::LeftButton);
        },
        {images.filePath(QStringLiteral("attente.png"))}));
    QCOMPARE(echecs.size(), 1);
    QVERIFY2(echecs.first().first().toString().contains(raison),
             qPrintable(echecs.first().first().toString()));
    QCOMPARE(fabrique->vue_mur()->scene()->items().size(), items_avant);

    // A readable picture clears the line.
    ecrire_donnee(cle::chemin_image_oeuvre, images.filePath(QStringLiteral("paysage.png")));
    fabrique->visuel_oeuvre_selectionnee();
    QVERIFY(ligne->text().isEmpty());
}

QTEST_MAIN(TestFabrique)
#include "test_fabrique.moc"

#pragma once

#include <QObject>

class GestionExposition;
class MonGraphiqueVueMur;
class QAction;
class QMenu;
class QMenuBar;

// The "&Exposition" menu: new, open, recent, save, save as. Further entries
// (an undo history's) go into menu(), before its separator at the end when
// they belong with the file entries.
class MenuExposition final : public QObject
{
    Q_OBJECT
public:
    // Adds the menu to the bar, before `avant` when given (the "&Quitter" menu).
    MenuExposition(GestionExposition *gestion, QMenuBar *barre, QAction *avant = nullptr);

    QMenu *menu() const { return m_menu; }
    QMenu *menu_recentes() const { return m_recentes; }
    // Adds the "Disposer" submenu: the arrangements of the view's selection.
    QMenu *ajouter_disposer(MonGraphiqueVueMur *vue);
    QAction *action_nouvelle() const { return m_nouvelle; }
    QAction *action_ouvrir() const { return m_ouvrir; }
    QAction *action_enregistrer() const { return m_enregistrer; }
    QAction *action_enregistrer_sous() const { return m_enregistrer_sous; }

private:
    void remplir_recentes();
    void activer_fichier(bool actif);

    GestionExposition *m_gestion;
    QMenu *m_menu;
    QMenu *m_recentes;
    QAction *m_nouvelle;
    QAction *m_ouvrir;
    QAction *m_enregistrer;
    QAction *m_enregistrer_sous;
};

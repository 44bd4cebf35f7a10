#pragma once

#include "capter_commandes_tolvani.h"
#include "cotes_element.h"

#include <QString>
#include <QWidget>

class MonGraphiqueVueMur;
class QCheckBox;
class QLabel;
class QLineEdit;

// The place and size of the selected item in centimetres, shared by phases 2
// to 4: the left edge of its box, the height of its centre, its width and its
// height, one decimal. A value typed and confirmed (Enter or leaving the
// field) is one step of the history; a value that cannot be taken is refused
// beside the fields and nothing moves. With no item or several selected, the
// fields are empty and greyed. They follow the model and the selection.
class ChampsPosition final : public QWidget
{
    Q_OBJECT
public:
    explicit ChampsPosition(MonGraphiqueVueMur *vue, QWidget *parent = nullptr);

    QLineEdit *champ(Cote cote) const { return champs[int(cote)]; }
    QCheckBox *verrou() const { return case_proportions; }
    // The reason of the last refusal; empty once the fields show the model again.
    QLabel *raison() const { return etiquette_raison; }

    // Stops following the view (its scene and model are going away).
    void detacher();

public Q_SLOTS:
    // Shows the selected item's measures (or nothing).
    void rafraichir();

private:
    void valider(Cote cote);
    void refuser(Cote cote, const QString &raison);
    // The identity of the one selected item; empty for none or several.
    QString identite_selectionnee() const;

    MonGraphiqueVueMur *vue;
    QLineEdit *champs[4] = {};
    QCheckBox *case_proportions = nullptr;
    QLabel *etiquette_raison = nullptr;
    // What the user chose for panels; other kinds always keep their proportions.
    bool proportions_voulues = true;
    bool verrou_libre = false;
    CapterCommandesTolVani capter_commandes_tolvani;
};

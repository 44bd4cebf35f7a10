#pragma once

#include "accrochage_oeuvre.h"

#include <QString>
#include <QWidget>

#include <optional>

class MonGraphiqueVueMur;
class QComboBox;
class QLabel;
class QLineEdit;

// How the selected artwork hangs: one hook or two, the drop from the top of
// its frame to the hook points and, with two hooks, their spacing (left
// empty: two thirds of the frame's width). Each accepted edit is one step of
// the exhibition's history; a value the work cannot take is refused beside
// its field. The fields follow the selection and the model (an undo shows
// the value put back).
class ChampsAccrochage final : public QWidget
{
    Q_OBJECT
public:
    explicit ChampsAccrochage(MonGraphiqueVueMur *vue, QWidget *parent = nullptr);

    // The artwork shown; empty when no artwork is selected.
    const QString &oeuvre() const { return identite; }
    // Stops following the view, which its owner is about to destroy (its
    // scene still signals while it goes).
    void detacher();

private:
    void suivre_selection();
    void montrer();
    void type_choisi(int index);
    void chute_saisie();
    void ecart_saisi();
    // The work's size in centimetres, frame included; nothing when it is gone.
    std::optional<QSizeF> taille_oeuvre() const;
    std::optional<AccrochageOeuvre> accrochage_actuel() const;
    void appliquer(const AccrochageOeuvre &accrochage);
    void refuser(QLabel *etiquette, const QString &raison);

    MonGraphiqueVueMur *vue;
    QString identite;
    QComboBox *type = nullptr;
    QLineEdit *chute = nullptr;
    QLineEdit *ecart = nullptr;
    QLabel *refus_chute_etiquette = nullptr;
    QLabel *refus_ecart_etiquette = nullptr;
};

#pragma once

#include <QDialog>
#include <QSizeF>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;

// Asks an artwork's real size, width and height in centimetres of the
// picture without its frame. Each side follows the other in the picture's
// ratio; a side of 0, below 0 or past 1000 cm is refused with its reason
// beside the field, and OK stays disabled meanwhile.
class DialogueTailleOeuvre final : public QDialog
{
    Q_OBJECT
public:
    // rapport: the picture's width over its height; 0 leaves the sides free.
    DialogueTailleOeuvre(QWidget *parent, const QString &titre, const QString &texte, const QSizeF &proposee,
                         double rapport);

    QSizeF taille() const;
    // Whether both sides are accepted (OK enabled).
    bool acceptable() const;

private:
    void largeur_changee(double valeur);
    void hauteur_changee(double valeur);
    void verifier();

    QDoubleSpinBox *champ_largeur;
    QDoubleSpinBox *champ_hauteur;
    QLabel *raison_largeur;
    QLabel *raison_hauteur;
    QDialogButtonBox *boutons;
    double rapport_image;
};

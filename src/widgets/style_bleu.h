#pragma once

#include <QString>

// The blue gradient style sheet of the program's combo boxes and buttons.
inline QString style_degrade_bleu(int remplissage = 3)
{
    return QStringLiteral("background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 "
                          "#fdfbf7, stop: 1 #6190F2);border-style: solid;border-width: "
                          "2px;border-radius: 8px;border-color: #9BB7F0;padding: %1px")
        .arg(remplissage);
}

// The icon push buttons: the same style, and the stops swapped while pressed.
inline QString style_bouton_degrade_bleu()
{
    return QStringLiteral("QPushButton {") + style_degrade_bleu(3) +
           QStringLiteral("} QPushButton:pressed {background-color: qlineargradient(x1: 0, y1: 0, "
                          "x2: 0, y2: 1, stop: 0 #6190F2, stop: 1 #fdfbf7);border-style: "
                          "solid;border-width: 2px;border-radius: 8px;border-color: "
                          "#9BB7F0;padding: 3px}");
}

// What the combo boxes' own declarations cannot say (the drop-down arrow, the
// open list) and the look of a disabled button: one sheet set on the
// workshop, so every combo box keeps its own text. fleche: the arrow picture.
inline QString feuille_style_atelier(const QString &fleche)
{
    return QStringLiteral(
               "QComboBox::drop-down {subcontrol-origin: padding; subcontrol-position: center right; "
               "width: 16px; border: none; background: transparent}"
               "QComboBox::down-arrow {image: url(%1); width: 10px; height: 7px}"
               "QComboBox::down-arrow:on {top: 1px}"
               "QComboBox::item {background-color: #fdfbf7; color: #10203f}"
               "QComboBox::item:selected {background-color: #9BB7F0; color: #0b1530}"
               "QPushButton:disabled {color: #4a5878}")
        .arg(fleche);
}

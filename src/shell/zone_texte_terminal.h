#pragma once

class QTextEdit;
class QWidget;

// The look the journal and information tabs share: white text on grey, like
// a terminal, read-only. The font is set by each tab's fonte().
void habiller_zone_texte(QTextEdit *zone);

// "Liberation Sans", fixed pitch, 10 points.
void fonte_zone_texte(QWidget *widget);

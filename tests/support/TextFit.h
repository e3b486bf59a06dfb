#pragma once
// Walks a shown window and names every text that has less room than it needs: labels, buttons,
// check and option boxes, group box titles, tabs, header sections, grid cells, list and tree
// entries, list box entries (in the open popup and in the closed box), menu bar entries, the
// lines of read-only text boxes and one-line text boxes (the text they show and the longest text
// a user can type into them: as many of their widest admitted character as their limit lets in).
// The room is what the style leaves for the text inside the control, clipped by the windows it
// sits in; the need is the text's width in the font it is drawn with.
#include <QList>
#include <QString>

class QWidget;

struct CutText {
    QString where;  // the control, as a path of class names and texts from the window down
    QString text;
    int needed = 0;
    int room = 0;
};

QList<CutText> FindCutTexts(QWidget *window);

// One line per cut text, for a failure message.
QString DescribeCuts(const QList<CutText> &cuts);

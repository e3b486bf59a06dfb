#pragma once
// The two rules on typed tone texts that every tone field shares: which keys a tone text admits,
// and which list text a typed text stands for.
#include <QLocale>
#include <QString>
#include <QStringList>

struct ToneKey {
    int key = 0;            // the KeyAscii to let through, 0 to drop it
    bool dropDown = false;  // open the field's list part
};

// `text` is the field's text before the key, `selected` the number of selected characters.
// "." and "," both type `mark`, the decimal mark of the locale the tone list is shown in.
ToneKey ToneKeyFilter(const QString &text, int selected, int key, QChar mark);

// A CTCSS text becomes its list text when it is one of the 51 tones, else the fallback; a text
// starting with "D" becomes the DCS text it reads as; anything else is the no-tone text
// (`toneList` element 0). A CTCSS text may carry "." or the locale's decimal mark.
QString NormalizeToneText(const QString &text, const QString &fallback, const QStringList &toneList,
                          const QLocale &locale = QLocale());

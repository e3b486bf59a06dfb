#pragma once
// What the channel editors admit: the frequency characters with their decimal mark, and the name
// characters.
#include <QLocale>
#include <QString>

// The locale's decimal mark; "." when the locale names none.
QChar DecimalMark(const QLocale &locale);

// A frequency text as an editor admits it: digits and decimal marks. "." and "," both stand for
// the decimal mark and become the locale's own. A second mark stays: the text is read up to it.
QString FrequencyCharacters(const QString &text, QChar mark);

// A key typed into a frequency box: a digit passes, "." or "," becomes the locale's mark, and
// every other key becomes 0. Enter, Esc and Backspace are the caller's.
int FrequencyKey(int key, QChar mark);

// A name as an editor admits it: the name characters of the channel rows, every other one
// dropped. The editor holds it to the name's length and keeps a loaded name as it is.
QString NameCharacters(const QString &text);

/*
 * Filters typed text and keys for the frequency and name editors, turning both "." and "," into
 * the locale's decimal mark.
 */
#include "ChannelTextRules.h"

#include "ChannelModel.h"

QChar DecimalMark(const QLocale &locale)
{
    const QString mark = locale.decimalPoint();
    return mark.isEmpty() ? QChar(u'.') : mark.at(0);
}

namespace {
bool IsMarkKey(QChar c, QChar mark)
{
    return c == u'.' || c == u',' || c == mark;
}
}  // namespace

// Example: with the mark "," the text "1a4.5,x" gives "14,5,"; the letters are dropped and both
// marks become ",".
QString FrequencyCharacters(const QString &text, QChar mark)
{
    QString out;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            out += c;
        else if (IsMarkKey(c, mark))
            out += mark;
    }
    return out;
}

int FrequencyKey(int key, QChar mark)
{
    if (key >= '0' && key <= '9')
        return key;
    return key == '.' || key == ',' ? mark.unicode() : 0;
}

QString NameCharacters(const QString &text)
{
    QString admitted;
    for (const QChar c : text)
        if (ChannelModel::IsNameCharacter(c))
            admitted += c;
    return admitted;
}

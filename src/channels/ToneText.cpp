/*
 * Filters the keys typed into a tone field and maps a finished tone text onto the list's texts.
 * CTCSS values are read as numbers, formatted like the list and matched against its CTCSS entries.
 * DCS texts are rebuilt as "D", three digits with no 8 or 9, and a suffix.
 */
#include "ToneText.h"

#include "FrequencyText.h"
#include "ToneList.h"

#include <cmath>

namespace {
bool IsDigit(int key)
{
    return key >= '0' && key <= '9';
}
}  // namespace

ToneKey ToneKeyFilter(const QString &text, int selected, int key, QChar mark)
{
    // When all of the text is selected, the key replaces it, so the length limits apply only to
    // added keys. A digit is admitted while a DCS text has fewer than 4 characters ("D" and three
    // digits) or a CTCSS text fewer than 5.
    const bool allSelected = selected == text.size();
    const bool dcs = text.startsWith(u'D');
    if (IsDigit(key)) {
        const bool admitted = allSelected || text.size() < (dcs ? 4 : 5);
        return {admitted ? key : 0, true};
    }
    if (key == '.' || key == ',') {
        const bool marked = text.contains(u'.') || text.contains(u',') || text.contains(mark);
        // Only one mark is admitted, after at least one character and while the text is shorter
        // than 4.
        const bool admitted = !text.isEmpty() && text.size() < 4 && !marked;
        return {admitted ? int(mark.unicode()) : 0, false};
    }
    if (key == 'D' || key == 'd')
        return {allSelected ? int('D') : 0, true};
    if (key == 'N' || key == 'n' || key == 'I' || key == 'i') {
        const bool admitted = dcs && text.size() == 4;
        return {admitted ? int(QChar(key).toUpper().unicode()) : 0, true};
    }
    if (key == 8)
        return {key, false};
    return {0, false};
}

QString NormalizeToneText(const QString &text, const QString &fallback, const QStringList &toneList,
                          const QLocale &locale)
{
    const QString none = toneList.value(ToneIndex::None);
    if (text.isEmpty())
        return none;
    const QChar f = text.at(0);
    if (f >= u'0' && f <= u'9') {
        // Either decimal mark reads as one; the tones carry no grouping.
        QString plain = text;
        plain.replace(locale.decimalPoint(), QStringLiteral("."));
        plain.replace(u',', u'.');
        bool ok = false;
        // Both marks become "." and are read in the C locale, then formatted to one decimal in the
        // shown locale. For example, "88,5" in a "," locale reads as 88.5 and is compared as
        // "88,5".
        const float v = QLocale::c().toFloat(plain, &ok);
        if (!ok)
            return fallback;
        const QString s = FormatFixed(double(v), 1, locale);
        for (int i = ToneIndex::FirstCtcss; i < ToneIndex::FirstCtcss + ToneIndex::CtcssCount; ++i) {
            if (toneList.value(i) == s)
                return s;
        }
        return fallback;
    }
    if (f == u'D') {
        double n = ReadLeadingNumber(QStringView(text).mid(1));
        // The number after "D" is capped at 777, rounded and padded to three digits, and an 8 or 9
        // in the second or third digit becomes 7. For example, "D189" gives "D177N"; the suffix is
        // "I" only when the text ends with it.
        if (n > 777)
            n = 777;
        QString d = QStringLiteral("%1").arg(qint64(std::round(n)), 3, 10, QLatin1Char('0'));
        for (int i : {1, 2}) {
            if (d[i] == u'8' || d[i] == u'9')
                d[i] = u'7';
        }
        return QStringLiteral("D") + d + QLatin1Char(text.endsWith(u'I') ? 'I' : 'N');
    }
    return none;
}

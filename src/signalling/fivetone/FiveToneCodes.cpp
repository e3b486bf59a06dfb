/*
 * Holds stateless string helpers for five-tone codes. They build the special-call forms, map codes
 * to grid cells and back, apply the repeat-tone rule and swap the own ID.
 */
#include "FiveToneCodes.h"

namespace FiveTone {

namespace {

constexpr int MessageCodeDigits = 8;  // "E1", five called-ID digits, "E"

// "E112345E" matches; "E112345" is too short, and "E1123456" lacks the closing E.
bool IsMessageCode(const QString &code)
{
    return code.startsWith(QLatin1String("E1")) && code.size() >= MessageCodeDigits
        && code.at(MessageCodeDigits - 1) == u'E';
}

}  // namespace

QString ApplyRepeatTone(const QString &text, int limit)
{
    QString t = text;
    int i = 0;  // 0-based: position i + 1
    // With a full limit, "1111" becomes "1E1E": position 2 equals position 1 and becomes E, the
    // scan jumps to position 3, and position 4 equals it and becomes E.
    while (i + 1 <= limit) {
        if (i + 1 < t.size() && t.at(i + 1) == t.at(i)) {
            t[i + 1] = u'E';
            i += 2;
        } else {
            ++i;
        }
    }
    return t;
}

QString RepeatToneOfCodeBox(const QString &text)
{
    return IsMessageCode(text) ? ApplyRepeatTone(text, MessageCodeDigits) : ApplyRepeatTone(text);
}

QString MessageCode(const QString &calledId, const QString &message)
{
    QString code = QStringLiteral("E1") + calledId + QStringLiteral("E");
    for (const QChar c : message)
        code += QStringLiteral("%1").arg(c.unicode() & 0xFF, 2, 16, QLatin1Char('0')).toUpper();
    return code;
}

QString AniCode(const QString &calledId, const QString &separator, const QString &ownId)
{
    return calledId + separator + ownId;
}

QString PttIdCode(const QString &ownId)
{
    return QStringLiteral("E6") + ownId;
}

QString MessageCellText(const QString &calledId, const QString &message, const MessageTexts &texts)
{
    return calledId + MessageGap + texts.information + message;
}

QString MessageOfCell(const QString &cell, const MessageTexts &texts)
{
    // Assumes the called ID in front has exactly CalledIdLength characters.
    return cell.mid(CalledIdLength + MessageGap.size() + texts.information.size());
}

QString ReplaceOwnId(const QString &code, const QString &oldId, const QString &newId)
{
    const int n = int(code.size());
    // Changing own ID "67890" to "11111" turns "1234567890" into "1234511111" and "E667890" into
    // "E611111"; any other code is returned unchanged.
    if ((n == 10 || n == 11) && code.right(CalledIdLength) == oldId)
        return code.left(n - CalledIdLength) + newId;
    if (code == PttIdCode(oldId))
        return PttIdCode(newId);
    return code;
}

CallCells RecogniseTypedCode(const QString &typed, const QString &kind, const QString &ownId,
                             const MessageTexts &texts)
{
    CallCells cells{kind, typed};
    const QString &t = typed;
    const int n = int(t.size());
    const bool e1 = t.startsWith(QLatin1String("E1"));
    // The forms are tried in this order and the first match wins. An "E1" text of exactly eight
    // characters matches none and keeps its kind.
    if (t.left(7) == PttIdCode(ownId)) {
        cells = {PttIdKind, QString()};
    } else if (n < MessageCodeDigits && e1) {
        cells = {QString(), QString()};
    } else if (n > MessageCodeDigits && e1) {
        // The eighth character closes the called ID; equal to the seventh it is an unconverted
        // repeat. The message digits behind it are not taken over.
        if (t.at(7) == u'E' || t.at(7) == t.at(6))
            cells = {texts.send, MessageCellText(t.mid(2, CalledIdLength), QString(), texts)};
    } else if (!e1 && (n == 10 || n == 11) && t.right(CalledIdLength) == ownId) {
        cells = {AniKind, t.left(n - CalledIdLength)};
    }
    // Only a row still without a kind gets the repeat tone, so typed "1123" gives "1E23", while an
    // ANI prefix stays as typed.
    if (cells.kind.isEmpty() && !cells.code.isEmpty())
        cells.code = ApplyRepeatTone(cells.code);
    return cells;
}

}  // namespace FiveTone

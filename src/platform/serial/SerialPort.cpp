/*
 * Parses a "baud,parity,data bits,stop bits" text field by field, trimming each, and returns
 * nullopt as soon as any field is malformed or out of range.
 */
#include "SerialPort.h"

#include <QList>

std::optional<LineSettings> ParseLineSettings(QStringView text)
{
    const QList<QStringView> fields = text.split(u',');
    if (fields.size() != 4)
        return std::nullopt;

    LineSettings s;
    bool ok = false;
    s.baud = fields[0].trimmed().toInt(&ok);
    if (!ok || s.baud <= 0)
        return std::nullopt;

    const QStringView parity = fields[1].trimmed();
    // One letter in any case: "e" is stored as 'E'; "EV" or a blank field fails.
    if (parity.size() != 1 || !QStringView(u"NEOMS").contains(parity.at(0).toUpper()))
        return std::nullopt;
    s.parity = parity.at(0).toUpper().toLatin1();

    s.dataBits = fields[2].trimmed().toInt(&ok);
    if (!ok || s.dataBits < 5 || s.dataBits > 8)
        return std::nullopt;

    s.stopBits = fields[3].trimmed().toInt(&ok);
    if (!ok || (s.stopBits != 1 && s.stopBits != 2))
        return std::nullopt;
    return s;
}

/*
 * Converts frequency text to MHz values, whole 10 Hz units and formatted text, and snaps entries
 * to a band and channel raster. Normalize reads text through ReadFrequencyText, clamps it to the
 * band limits, then rounds to 10 Hz units and picks the nearer of the 5 kHz and 6.25 kHz raster
 * points at or below it. FormatTenHz then renders that point with five decimals.
 */
#include "FrequencyText.h"
#include "ProductName.h"

#include <cmath>

double ReadLeadingNumber(QStringView text)
{
    int i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    QString number;
    bool period = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            number += c;
        } else if (c == u'.' && !period) {
            period = true;
            number += c;
        } else {
            break;
        }
    }
    if (number.isEmpty() || number == u".")
        return 0.0;
    // The C locale makes the period the decimal mark whatever the user's locale. A leading "0"
    // turns ".5" into 0.5. A second period ends the number, so "1.2.3" reads as 1.2.
    return QLocale::c().toDouble(number.startsWith(u'.') ? u'0' + number : number);
}

std::optional<double> ReadFrequencyText(const QString &text, const QLocale &locale)
{
    // A comma means a locale with a comma decimal mark, such as "145,5", which the leading-number
    // reader would cut at the comma.
    if (text.contains(u',')) {
        bool ok = false;
        const double v = locale.toDouble(text.trimmed(), &ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    }
    const double v = ReadLeadingNumber(text);
    if (!std::isfinite(v))
        return std::nullopt;
    return v;
}

qint64 ToTenHz(double mhz)
{
    return qint64(std::nearbyint(mhz * 100000.0));
}

QString FormatTenHz(qint64 units, const QLocale &locale, int intDigits)
{
    const bool negative = units < 0;
    // The sign is split off so that the remainder stays non-negative: 14500625 gives "145", the
    // decimal mark and "00625".
    const qint64 a = negative ? -units : units;
    return QStringLiteral("%1%2%3%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(a / 100000, intDigits, 10, QLatin1Char('0'))
        .arg(locale.decimalPoint())
        .arg(a % 100000, 5, 10, QLatin1Char('0'));
}

QString FormatFixed(double value, int decimals, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', decimals);
}

bool OnChannelRaster(qint64 units)
{
    // 500 units are 5 kHz and 625 units are 6.25 kHz.
    return units % 500 == 0 || units % 625 == 0;
}

namespace {

NormalizedFreq Normalize(const QString &text, double minimum, double maximum, const QLocale &locale)
{
    const std::optional<double> read = ReadFrequencyText(text, locale);
    if (!read)
        return {FormatFixed(minimum, 5, locale), false};
    const double v = *read;
    if (v > maximum)
        return {FormatFixed(maximum, 5, locale), true};
    if (v < minimum)
        return {FormatFixed(minimum, 5, locale), false};

    const double x = v * 100000.0;
    const qint64 n = qint64(std::nearbyint(x));
    // Integer division rounds toward zero. For 145.007 MHz, n is 14500700, a5 is 14500500 and a625
    // is 14500625. The distances are 200 and 75, so the result is "145.00625". On a tie, a5 wins.
    const qint64 a5 = n / 500 * 500;
    const qint64 a625 = n / 625 * 625;
    const double d5 = std::fabs(x - double(a5));
    const double d625 = std::fabs(x - double(a625));
    return {FormatTenHz(d625 < d5 ? a625 : a5, locale), false};
}

}  // namespace

NormalizedFreq NormalizeRxFreq(const QString &text, const BandLimitSet &limits, const QLocale &locale)
{
    return Normalize(text, limits.rxMin, limits.rxMax, locale);
}

NormalizedFreq NormalizeTxFreq(const QString &text, const BandLimitSet &limits, const QLocale &locale)
{
    return Normalize(text, limits.txMin, limits.txMax, locale);
}

QString BuildMainCaption(const BandLimitSet &limits, QString &currentFileName, const QLocale &locale)
{
    QLocale plain = locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    // The 'g' format with 15 significant digits drops trailing zeros, so 136.0 shows as "136".
    const auto general = [&](double v) { return plain.toString(v, 'g', 15); };
    const QString caption = ProductName + QStringLiteral("  [") + ProductName
        + QStringLiteral(": RX(") + general(limits.rxMin) + u'-' + general(limits.rxMax)
        + QStringLiteral("MHz) TX(") + general(limits.txMin) + u'-' + general(limits.txMax)
        + QStringLiteral("MHz)]");
    if (currentFileName.endsWith(u'\\'))
        currentFileName.chop(1);
    return caption;
}

#pragma once
#include "ImageState.h"

#include <QLocale>
#include <QString>

#include <optional>

// The decimal number a text starts with: leading blanks and tabs skipped, then digits with at
// most one period and no sign; 0 when the text has no leading number.
double ReadLeadingNumber(QStringView text);

// A frequency text as typed or shown: with a comma, the locale's conversion of the whole text
// (nullopt when it rejects it); otherwise the leading number.
std::optional<double> ReadFrequencyText(const QString &text, const QLocale &locale = QLocale());

// A value in MHz to whole 10 Hz units (nearest, halves to even).
qint64 ToTenHz(double mhz);
// 10 Hz units as "0.00000" (or with `intDigits` leading digits) in the locale's decimal mark.
QString FormatTenHz(qint64 units, const QLocale &locale = QLocale(), int intDigits = 1);
// A number in the pattern "0.0..." with `decimals` decimals, no grouping.
QString FormatFixed(double value, int decimals, const QLocale &locale = QLocale());

// True when 10 Hz units lie on the 5 kHz or the 6.25 kHz raster.
bool OnChannelRaster(qint64 units);

struct NormalizedFreq {
    QString text;
    bool aboveMaximum = false;  // the value was clamped to the maximum
};

// Clamp to the band, put on the 5 kHz or 6.25 kHz raster, five decimals. The caller tells the
// user when a transmit frequency was above the maximum.
NormalizedFreq NormalizeRxFreq(const QString &text, const BandLimitSet &limits,
                               const QLocale &locale = QLocale());
NormalizedFreq NormalizeTxFreq(const QString &text, const BandLimitSet &limits,
                               const QLocale &locale = QLocale());

// The main caption: product name and the four band limits. Also removes one trailing backslash
// from `currentFileName`.
QString BuildMainCaption(const BandLimitSet &limits, QString &currentFileName,
                         const QLocale &locale = QLocale());

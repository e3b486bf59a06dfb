#include "ToneTableFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>

#include <cmath>

namespace FiveTone {

bool HasEvenAdvances(const QFont &font)
{
    static const QString sample = QStringLiteral(" 0123456789.ABCDEFiW");
    // Five of a kind, so that a difference below a pixel adds up to one that shows.
    const QFontMetricsF fm(font);
    const qreal blanks = fm.horizontalAdvance(QString(5, u' '));
    if (blanks <= 0)
        return false;
    for (const QChar c : sample) {
        if (std::abs(fm.horizontalAdvance(QString(5, c)) - blanks) > 0.01)
            return false;
    }
    return true;
}

QFont FirstEvenFont(const QList<QFont> &candidates)
{
    for (const QFont &font : candidates) {
        if (HasEvenAdvances(font))
            return font;
    }
    return candidates.value(0);
}

QFont ToneTableFont(qreal pointSize)
{
    // Measuring every installed family takes a while: once per size is enough.
    static QHash<qreal, QFont> chosen;
    if (const auto it = chosen.constFind(pointSize); it != chosen.constEnd())
        return *it;

    const auto sized = [pointSize](QFont font) {
        font.setPointSizeF(pointSize);
        return font;
    };
    QList<QFont> candidates;
    candidates << sized(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    QFont monospace(QStringLiteral("monospace"));
    monospace.setStyleHint(QFont::Monospace);
    candidates << sized(monospace);
    // Those the system calls fixed-pitch first, then the rest.
    QList<QFont> others;
    for (const QString &family : QFontDatabase::families())
        (QFontDatabase::isFixedPitch(family) ? candidates : others) << sized(QFont(family));
    const QFont font = FirstEvenFont(candidates + others);
    chosen.insert(pointSize, font);
    return font;
}

}  // namespace FiveTone

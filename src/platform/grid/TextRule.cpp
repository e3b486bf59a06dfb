/*
 * Keeps an editor's text in the form its filter admits: validate swaps in the filtered text, moves
 * the caret and always accepts, while fixup filters the same way.
 */
#include "TextRule.h"

#include <algorithm>

TextRule::TextRule(Filter filter, QObject *parent)
    : QValidator(parent), filter_(std::move(filter))
{
}

QValidator::State TextRule::validate(QString &input, int &pos) const
{
    const QString admitted = filter_(input);
    if (admitted != input) {
        // The caret keeps its place among the characters that stay.
        pos = std::min<int>(int(filter_(input.left(pos)).size()), int(admitted.size()));
        input = admitted;
    }
    return Acceptable;
}

void TextRule::fixup(QString &input) const
{
    input = filter_(input);
}

QString TextRule::PrintableAscii(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0x7E)
            out += c;
    }
    return out;
}

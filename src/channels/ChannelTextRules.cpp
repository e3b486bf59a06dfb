#include "ChannelTextRules.h"

#include <QLineEdit>

#include <algorithm>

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

TypedTextRule::TypedTextRule(CharRule allowed, int maxLength, QObject *parent)
    : QValidator(parent), allowed_(std::move(allowed)), maxLength_(maxLength)
{
}

void TypedTextRule::load(QLineEdit *box, const QString &text)
{
    accepted_ = text;
    box->setText(text);
}

QValidator::State TypedTextRule::validate(QString &input, int &pos) const
{
    if (input == accepted_)
        return Acceptable;

    // What arrived is the part between the longest common start and end with the text before.
    const QString &before = accepted_;
    const int shorter = int(std::min(before.size(), input.size()));
    int head = 0;
    while (head < shorter && before.at(head) == input.at(head))
        ++head;
    int tail = 0;
    while (tail < shorter - head
           && before.at(before.size() - 1 - tail) == input.at(input.size() - 1 - tail))
        ++tail;
    const QString arrived = input.mid(head, input.size() - head - tail);

    QString admitted;
    int admittedBeforeCaret = 0;
    for (int i = 0; i < arrived.size(); ++i) {
        if (!allowed_(arrived.at(i)))
            continue;
        admitted += arrived.at(i);
        if (head + i < pos)
            ++admittedBeforeCaret;
    }
    admitted.truncate(std::max(0, maxLength_ - head - tail));

    const int end = int(input.size()) - tail;
    if (pos >= end)
        pos = head + int(admitted.size()) + (pos - end);
    else if (pos > head)
        pos = head + std::min(admittedBeforeCaret, int(admitted.size()));
    input = input.left(head) + admitted + input.right(tail);
    accepted_ = input;
    return Acceptable;
}

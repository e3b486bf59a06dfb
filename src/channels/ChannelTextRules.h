#pragma once
// What the channel editors admit: the frequency characters with their decimal mark, and the name
// rule that holds only what the user types or pastes to the printable characters.
#include <QLocale>
#include <QString>
#include <QValidator>

#include <functional>

class QLineEdit;

// The locale's decimal mark; "." when the locale names none.
QChar DecimalMark(const QLocale &locale);

// A frequency text as an editor admits it: digits and decimal marks. "." and "," both stand for
// the decimal mark and become the locale's own. A second mark stays: the text is read up to it.
QString FrequencyCharacters(const QString &text, QChar mark);

// A key typed into a frequency box: a digit passes, "." or "," becomes the locale's mark, and
// every other key becomes 0. Enter, Esc and Backspace are the caller's.
int FrequencyKey(int key, QChar mark);

// A box's validator that applies the character rule and the length only to what arrives (typed,
// pasted, dropped or composed): the characters already in the box stay as they are, so a name
// loaded from the image with bytes outside the rule goes back unchanged. The admitted characters
// are cut to the room left, after the filtering. The box itself should have no smaller length
// limit, or it would cut before the rule filters.
class TypedTextRule : public QValidator {
public:
    using CharRule = std::function<bool(QChar)>;
    TypedTextRule(CharRule allowed, int maxLength, QObject *parent = nullptr);

    // Puts `text` into the box as it is, as the text the next edit starts from. Every text set by
    // code goes through here; set the rule as the box's validator first.
    void load(QLineEdit *box, const QString &text);

    State validate(QString &input, int &pos) const override;

private:
    CharRule allowed_;
    int maxLength_;
    // The text of the last validation: what the box held before the edit being validated.
    mutable QString accepted_;
};

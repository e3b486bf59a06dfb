#pragma once
#include <QPointer>
#include <QValidator>

#include <functional>

class QLineEdit;

// The text an editor admits, however it arrives: typed, pasted, dropped or composed by an input
// method. The filter returns the admitted form of a whole text (characters it does not admit
// removed or mapped); the editor then shows that form. Never refuses outright, so a text set by
// code that the filter would change is cleaned rather than frozen.
//
// Made with its line edit as parent, the rule also
// - filters a text that arrives in one piece (paste, drop, input-method commit) before the box's
//   length limit cuts it, so refused characters never take the room of admitted ones;
// - keeps the characters a box already holds when they came in through SetTextAsIs (a name read
//   from the image with bytes outside the rule): only what arrives afterwards is filtered;
// - holds what arrives to the room that typing has (the typing limit, else the box's maximum
//   length): a text that arrives in one piece brings the box to at most that many characters,
//   its first admitted characters filling the room and the rest dropped, as the keys after a
//   full box are;
// - drops a typed key, a paste, a drop or a composed text that brings no admitted character or
//   finds no room: the box's text and its selection stay as they were.
// A text put in through SetTextAsIs is never cut, whatever the limit.
class TextRule : public QValidator {
public:
    using Filter = std::function<QString(const QString &)>;
    explicit TextRule(Filter filter, QObject *parent = nullptr);

    // The typing limit of a box that may show a longer text than can be typed into it (its own
    // maximum length would cut a text put in as it is). 0, the default, sets none.
    void setLengthLimit(int limit) { limit_ = limit; }
    int lengthLimit() const { return limit_; }

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Printable ASCII (0x20-0x7E) only.
    static QString PrintableAscii(const QString &text);

    // Puts a text into a box as it is, past the box's rule and its typing limit (the box's own
    // maximum length still applies): a text read from the image or from a cell, which the user
    // did not type.
    static void SetTextAsIs(QLineEdit *box, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool Governs(const QObject *watched) const;
    // Puts what the rule admits of `text` in place of the selection, or at `at` in place of
    // nothing.
    void InsertFiltered(const QString &text, int at = -1);
    // Whether `typed`, put in place of the box's selection, would bring no admitted character.
    bool BringsNothing(const QString &typed) const;
    // The most characters that typing brings the box to: the typing limit or the box's maximum
    // length.
    int Limit() const;
    // What of an arriving text the limit lets in when `kept` characters of the box stay.
    QString Room(const QString &admitted, qsizetype kept) const;

    Filter filter_;
    int limit_ = 0;
    QPointer<QLineEdit> box_;
    QString before_;    // the box's text before the change being validated
    int pasteAt_ = -1;  // where the middle button was pressed, for the paste of its release
};

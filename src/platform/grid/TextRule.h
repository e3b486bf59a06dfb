#pragma once
#include <QValidator>

#include <functional>

// The text an editor admits, however it arrives: typed, pasted, dropped or composed by an input
// method. The filter returns the admitted form of a whole text (characters it does not admit
// removed or mapped); the editor then shows that form. Never refuses outright, so a text set by
// code that the filter would change is cleaned rather than frozen.
class TextRule : public QValidator {
public:
    using Filter = std::function<QString(const QString &)>;
    explicit TextRule(Filter filter, QObject *parent = nullptr);

    State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;

    // Printable ASCII (0x20-0x7E) only.
    static QString PrintableAscii(const QString &text);

private:
    Filter filter_;
};

/*
 * Gives a five-tone box a validator that upper-cases and filters what it admits and caps its
 * length, then widens the box for the allowed characters.
 */
#include "FiveToneBoxes.h"

#include "DialogKit.h"
#include "TextRule.h"

#include <QLineEdit>

namespace FiveTone {

void SetUpperCaseFilter(QLineEdit *box, const QString &allowed, int maxLength)
{
    box->setMaxLength(maxLength);
    box->setValidator(new TextRule(
        [allowed, maxLength](const QString &text) {
            QString out;
            for (const QChar c : text) {
                // Only ASCII is upper-cased; other characters are compared as they stand.
                const QChar upper = c.unicode() < 0x80 ? c.toUpper() : c;
                if (allowed.contains(upper))
                    out += upper;
            }
            return out.left(maxLength);
        },
        box));
    DialogKit::WideEnoughFor(box, allowed);
}

}  // namespace FiveTone

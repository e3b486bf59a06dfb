/*
 * Fits a DTMF text box with a character filter, a length cap, centred text, Enter-to-move focus
 * and a width that fits all sixteen code characters.
 */
#include "DTMFBoxes.h"

#include "DialogKit.h"
#include "PackedDigits.h"
#include "TextRule.h"

#include <QFocusEvent>
#include <QLineEdit>

namespace DTMFBoxes {

void SetCodeFilter(QLineEdit *box, int maxLength)
{
    box->setMaxLength(maxLength);
    box->setValidator(new TextRule(
        [maxLength](const QString &text) {
            QString out;
            for (QChar c : text) {
                // Lowercase a to d are raised before the check, and every other character the
                // check rejects is dropped. For example, "1a-x#" becomes "1A#".
                if (c >= QChar('a') && c <= QChar('d'))
                    c = c.toUpper();
                if (PackedDTMFCode::IsDigit(c))
                    out += c;
            }
            // Pasted or set text is cut to maxLength as well, since the box's own cap does not
            // cover a validator's output.
            return out.left(maxLength);
        },
        box));
    box->setAlignment(Qt::AlignCenter);
    DialogKit::EnterMovesFocus(box);
    DialogKit::WideEnoughFor(box, QStringLiteral("0123456789ABCD*#"));
}

}  // namespace DTMFBoxes

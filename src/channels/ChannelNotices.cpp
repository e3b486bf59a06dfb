/*
 * Turns the notices an edit returned into warning boxes through the program's prompter: one box
 * per set flag, each captioned with the shared caution text and defaulting to Ok.
 */
#include "ChannelNotices.h"

#include "Program.h"
#include "Prompter.h"
#include "SharedTexts.h"

namespace {
constexpr int TextOutOfRange = 1654;

void Warn(const Program &program, int text)
{
    program.prompter().Ask(program.text(text), QMessageBox::Ok, QMessageBox::Warning,
                           program.text(TextCaution), QMessageBox::Ok);
}
}  // namespace

void TellChannelNotices(const Program &program, const ChannelNotices &notices)
{
    if (notices.txAboveMaximum)
        Warn(program, TextOutOfRange);
    if (notices.splitTooWide)
        Warn(program, TextSplitTooWide);
}

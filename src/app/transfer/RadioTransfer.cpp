/*
 * Runs the two whole-image transfer commands. Each asks the user to confirm, records the direction
 * in the program, shows the transfer dialog modal over the main window and returns when it closes.
 * A completed read comes back through AdoptReadImage.
 */
#include "RadioTransfer.h"

#include "frmclone.h"
#include "ImageFiles.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "ProductName.h"
#include "Program.h"
#include "Prompter.h"

namespace {

constexpr int TextWriteData = 1880;
constexpr int TextReadData = 1881;
constexpr int TextContinue = 1882;
constexpr int TextCannotOpenPort = 1883;

// Cancel or a closed question box returns before anything changes. TransferDirection is set only
// after Ok and before the dialog is built, because frmclone's constructor copies it.
void RunTransfer(Program &program, MainWindowOps &ops, FileState &files, const TransferSetup &setup,
                 LinkDirection direction)
{
    const int what = direction == LinkDirection::Write ? TextWriteData : TextReadData;
    const auto answer = program.prompter().Ask(
        program.text(what) + QStringLiteral("\r\n") + program.text(TextContinue),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Question, ProductName, QMessageBox::Ok);
    if (answer != QMessageBox::Ok)
        return;

    program.TransferDirection = direction;
    frmclone dialog(program, ops, files, setup, ops.MainWidget());
    // On failure Form_Load has already shown the port's own reason and closed the dialog. This
    // second box follows it, and RunModal is skipped.
    if (!dialog.Form_Load()) {
        program.prompter().Ask(program.text(TextCannotOpenPort), QMessageBox::Ok,
                               QMessageBox::Critical, QString());
        return;
    }
    RunModal(dialog);
}

}  // namespace

// The image and band code are stored before CommitImage, so the commit point, the refreshed window
// and the saved baseline all reflect the image just read.
void AdoptReadImage(Program &program, MainWindowOps &ops, FileState &files,
                    const MemoryImage &image, uint8_t bandCode)
{
    ImageState &state = program.image;
    state.RadioImage = image;
    state.ModelCode = bandCode;
    CommitImage(state);
    ApplyModelLimits(state);
    ops.RefreshAll();
    ops.RefreshMainCaption();
    MarkImageSaved(program, ops, files);
}

void ReadFromRadio(Program &program, MainWindowOps &ops, FileState &files,
                   const TransferSetup &setup)
{
    RunTransfer(program, ops, files, setup, LinkDirection::Read);
}

void WriteToRadio(Program &program, MainWindowOps &ops, FileState &files,
                  const TransferSetup &setup)
{
    RunTransfer(program, ops, files, setup, LinkDirection::Write);
}

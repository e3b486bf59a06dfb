#pragma once
// The real main window with every dialog it opens, each opened the user's way: its command of the
// main window, or for a composer the button of its dialog. The transfers talk to a simulated radio
// on a clock that moves only when a test moves it. Header only: it needs the app library, which
// only the tests that include it link.
#include "CriticalMessages.h"
#include "DialogTestSupport.h"
#include "frm5Tone.h"
#include "frmcloneemb.h"
#include "frmDTMF.h"
#include "frmEmb.h"
#include "MainWindowTestSupport.h"
#include "MDIForm1.h"
#include "Program.h"
#include "RadioFixture.h"
#include "RadioTransfer.h"
#include "ScriptedFileChooser.h"
#include "ScriptedPrompter.h"

#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

using DriveDialog = std::function<void(QDialog *)>;

struct MainWindowDialogs {
    FailOnCriticalMessages criticals;
    QTemporaryDir dir;
    Program program;
    StrictPrompter prompter{program};
    ScriptedFileChooser chooser;
    RadioSimulator radio;
    std::shared_ptr<ManualLinkClock> clock = std::make_shared<ManualLinkClock>();
    TransferSetup setup;
    std::unique_ptr<MDIForm1> window;

    MainWindowDialogs()
    {
        program.setFileChooser(chooser);
        radio.memory = RadioMemory(1, radio.bandCode);
        radio.SetClock(clock);
        setup.timings = ShortTimings();
        setup.portFactory = [this] { return std::make_unique<SimulatedSerialPort>(radio); };
        setup.clock = clock;
        window = ShowMainWindow(program, dir);
        window->SetEntryPoint(QStringLiteral("ReadFromRadio"),
                              [this] { ReadFromRadio(program, *window, window->Files(), setup); });
        window->SetEntryPoint(QStringLiteral("frmcloneemb"),
                              [this] { StartRadioInformationRead(program, *window, setup); });
        window->MainBar_ToolClick(QStringLiteral("miIni"));
    }
};

// The class names of the dialogs that OpenDialog opens.
inline QStringList MainWindowDialogNames()
{
    return QStringLiteral("frmOption frmkey frmSC frmEmg frmDTMF frmSpecialDTMF frm2Tone frm5Tone "
                          "frmSpecial frmSpecial1 frmNote frmEdit frmModel frmComPort frmAbout "
                          "frmclone frmEmb")
        .split(u' ');
}

// Opens the named dialog and runs `drive` on it once it is up; a dialog that `drive` leaves open
// is cancelled. Nothing here waits for a window to become active: `drive` does where it needs to.
// The read from the radio is confirmed first, as the user would; its dialog then stands at its
// start, as the clock does not move.
inline void OpenDialog(MainWindowDialogs &f, const QString &name, const DriveDialog &drive)
{
    const struct {
        const char *dialog;
        const char *command;
    } commands[] = {
        {"frmOption", "miFunction Setting"},
        {"frmkey", "miKey Setting"},
        {"frmSC", "miCH Scan"},
        {"frmEmg", "miEmergency Information"},
        {"frmDTMF", "miDTMF"},
        {"frm2Tone", "mi2Tone"},
        {"frm5Tone", "mi5Tone"},
        {"frmNote", "miNote"},
        {"frmEdit", "miChannel Edit"},
        {"frmModel", "miModel Information"},
        {"frmComPort", "miCommunication Port"},
        {"frmAbout", "miAbout"},
        {"frmclone", "miRead"},
    };
    if (name == "frmclone")
        f.prompter.Expect(f.program.text(1881) + "\r\n" + f.program.text(1882), QMessageBox::Ok);
    if (name == "frmEmb") {
        // The command returns at once; the dialog comes up once the radio has answered.
        f.clock->MoveWithEventLoop();
        bool shown = false;
        WhenModal<frmEmb>(f.window.get(), [&](frmEmb *dialog) {
            shown = true;
            drive(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        f.window->MainBar_ToolClick(QStringLiteral("miEmb"));
        QTRY_VERIFY2(shown, "miEmb");
        return;
    }
    const auto composer = [&](const char *parent,
                              const std::function<QPushButton *(QDialog *)> &button) {
        OpenDialog(f, QString::fromLatin1(parent), [&](QDialog *d) {
            QVERIFY2(RunModal([&] { QTest::mouseClick(button(d), Qt::LeftButton); }, drive),
                     qPrintable(name));
        });
    };
    if (name == "frmSpecialDTMF")
        return composer("frmDTMF",
                        [](QDialog *d) { return static_cast<frmDTMF *>(d)->Command1(); });
    if (name == "frmSpecial")
        return composer("frm5Tone",
                        [](QDialog *d) { return static_cast<frm5Tone *>(d)->Command2(); });
    if (name == "frmSpecial1")
        return composer("frm5Tone",
                        [](QDialog *d) { return static_cast<frm5Tone *>(d)->Command1(); });
    for (const auto &c : commands) {
        if (name == QLatin1String(c.dialog)) {
            const bool shown =
                RunModal([&] { f.window->MainBar_ToolClick(QString::fromLatin1(c.command)); },
                         [&](QDialog *dialog) {
                             QCOMPARE(QString::fromLatin1(dialog->metaObject()->className()), name);
                             drive(dialog);
                         });
            QVERIFY2(shown, c.command);
            return;
        }
    }
    QFAIL(qPrintable("no such dialog: " + name));
}

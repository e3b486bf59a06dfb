#pragma once
// What the five-tone dialog tests share: a fresh program with the default image, the dialog shown
// on real widgets, keys sent where the user's would go, and modal composers driven from a timer;
// every message box a test meets must be one it scripted.
#include "EditGrid.h"
#include "DialogTestSupport.h"
#include "FakeMainWindowOps.h"
#include "ImageMap.h"
#include "ImageState.h"
#include "Program.h"
#include "ScriptedPrompter.h"
#include "SignallingState.h"
#include "WidgetDriver.h"
#include "frm5Tone.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

struct FiveToneFixture : WidgetDriver<FiveToneFixture> {
    Program program;
    ScriptedPrompter prompter;
    FakeOps ops;
    SignallingState state;
    std::unique_ptr<frm5Tone> w;

    explicit FiveToneFixture(int language = Language::English)
    {
        program.locale = QLocale::c();
        program.CurrentLanguage = uint8_t(language);
        LoadDefaultImage(program.image);
        ApplyModelLimits(program.image);
        program.setPrompter(prompter);
    }
    // A message box that the test did not script fails it, whichever window showed it: checked
    // as the test ends and the fixture goes, after the dialog it opened has gone.
    ~FiveToneFixture()
    {
        w.reset();
        if (!QTest::currentTestFailed())
            QVERIFY2(prompter.verifyDone(), qPrintable(prompter.failureText()));
    }
    FiveToneFixture(const FiveToneFixture &) = delete;
    FiveToneFixture &operator=(const FiveToneFixture &) = delete;
    MemoryImage &image() { return program.image.RadioImage; }
    // The image as it stands becomes the last commit point.
    void commit() { CommitImage(program.image); }

    // Loads and shows the dialog without waiting; false when it never became active.
    bool open()
    {
        w = std::make_unique<frm5Tone>(program, ops, state);
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w.get());
    }
    EditGrid *grid() { return w->MSHFlexGrid1(); }
    QString cell(int row, int col) { return w->cellText(row, col); }

    // Focus into a box, its whole text replaced by `text`, then Tab away.
    static void retype(QLineEdit *box, const QString &text)
    {
        focus(box);
        box->selectAll();
        if (text.isEmpty())
            press(Qt::Key_Backspace);
        else
            type(text);
        press(Qt::Key_Tab);
    }
    // Tone-table lines shown in Text7.
    QStringList toneTable() { return w->Text7()->toPlainText().split(QLatin1Char('\n')); }
};

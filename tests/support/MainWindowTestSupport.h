#pragma once
// The real main window as the user has it, for the tests that drive it: its registry in `dir`,
// the C locale, loaded, shown and asked to be the active window (there may be no window manager
// to make it so). The program's prompter and file chooser are set before.
#include "MDIForm1.h"
#include "Program.h"

#include <QTemporaryDir>

#include <memory>

inline std::unique_ptr<MDIForm1> ShowMainWindow(Program &program, const QTemporaryDir &dir)
{
    program.registry.path = dir.filePath(QStringLiteral("registry.ini"));
    program.locale = QLocale::c();
    auto window = std::make_unique<MDIForm1>(program);
    window->MDIForm_Load();
    window->show();
    window->activateWindow();
    return window;
}

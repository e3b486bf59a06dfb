// The programming software of the MORVA ZR-614: one main window over one radio image.
#include "DesktopIdentity.h"
#include "FileAccess.h"
#include "FileChooser.h"
#include "MDIForm1.h"
#include "Program.h"
#include "Prompter.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    // Before anything can write a file: a save that meets a file-size limit fails as any failed
    // write does, and the work stays.
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MORVA ZR-614"));
    // Task bars find the installed desktop entry by this name, and with it the program's name and
    // icon; the window icon is for those that take it from the window.
    QGuiApplication::setDesktopFileName(DesktopFileName());
    QApplication::setWindowIcon(QIcon(ProgramIconPath()));

    Program program;
    MessageBoxPrompter prompter;
    DialogFileChooser fileChooser;
    program.setPrompter(prompter);
    program.setFileChooser(fileChooser);

    MDIForm1 window(program);
    prompter.setOwner(&window);
    window.MDIForm_Load();
    window.show();
    return app.exec();
}

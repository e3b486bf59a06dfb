// The programming software of the MORVA ZR-614: one main window over one radio image.
#include "FileAccess.h"
#include "FileChooser.h"
#include "MDIForm1.h"
#include "Program.h"
#include "Prompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Before anything can write a file: a save that meets a file-size limit fails as any failed
    // write does, and the work stays.
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("MORVA ZR-614"));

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

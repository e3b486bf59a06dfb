// The programming software of the MORVA ZR-614: one main window over one radio image.
#include "FileChooser.h"
#include "MDIForm1.h"
#include "Program.h"
#include "Prompter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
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

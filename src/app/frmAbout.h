#pragma once
// The about box: product name, version and build date.
#include <QDialog>

class QLabel;
class QPushButton;
class MainWindowOps;
struct Program;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(const Program &program, QWidget *parent = nullptr);

    // Shows the about box modal over the main window and waits until it closes.
    static void Show(Program &program, MainWindowOps &ops);

    QLabel *Label1() const { return label_; }
    QPushButton *Command1() const { return ok_; }

private:
    void Form_Load();

    const Program &program_;
    QLabel *image_;
    QLabel *label_;
    QPushButton *ok_;
};

/*
 * Builds the about box, with the application icon beside a plain-text label and an OK button that
 * accepts the dialog. The constructor lays out the widgets and then calls Form_Load, which fills
 * the title, button and label from the program's current language. Show builds the dialog on the
 * stack over the main window and runs it modal.
 */
#include "frmAbout.h"

#include "DialogKit.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "ProductName.h"
#include "Program.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace {

// Text numbers looked up through program_.text for the title and the OK button.
constexpr int TextAbout = 1118;
constexpr int TextOk = 1156;

const QString VersionNumber = QStringLiteral("v1.00");
const QString BuildDate = QStringLiteral("2018-09-04");

}  // namespace

frmAbout::frmAbout(const Program &program, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(program), image_(new QLabel(this)), label_(new QLabel(this)), ok_(new QPushButton(this))
{
    DialogKit::SetCancelButton(this, nullptr);  // Esc closes neither this dialog nor any other
    // Falls back to a standard style icon when the application has none, so the image label always
    // shows a picture.
    QIcon logo = QApplication::windowIcon();
    if (logo.isNull())
        logo = style()->standardIcon(QStyle::SP_ComputerIcon);
    image_->setPixmap(logo.pixmap(48));
    image_->setAlignment(Qt::AlignTop);
    label_->setTextFormat(Qt::PlainText);

    auto *top = new QHBoxLayout;
    top->addWidget(image_);
    top->addWidget(label_, 1);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok_);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(row);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    Form_Load();
}

void frmAbout::Show(Program &program, MainWindowOps &ops)
{
    // The dialog lives on the stack and is destroyed as soon as RunModal returns.
    frmAbout dialog(program, ops.MainWidget());
    RunModal(dialog);
}

void frmAbout::Form_Load()
{
    const bool chinese = program_.CurrentLanguage == Language::Chinese;
    setWindowTitle(program_.text(TextAbout) + u' ' + ProductName);
    ok_->setText(program_.text(TextOk));
    const QStringList lines = {
        ProductName + (chinese ? QStringLiteral(" 版本 ") : QStringLiteral(" Version ")) + VersionNumber,
        chinese ? QStringLiteral("版权所有 (C) 2018") : QStringLiteral("All rights reserved. (C) 2018"),
        QString(),
        BuildDate,
    };
    label_->setText(lines.join(u'\n'));
}

#include "frmComPort.h"

#include "DialogKit.h"
#include "KeyboardBack.h"
#include "MainWindowOps.h"
#include "Program.h"
#include "QtSerialPort.h"
#include "SharedTexts.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>

namespace {

constexpr int TextCommunicationPort = 1248;
constexpr int ProbeHoldMs = 200;
constexpr int OptionsPerRow = 5;

}  // namespace

frmComPort::frmComPort(Program &program, MainWindowOps &ops, SerialPortMap ports, Probe probe,
                       QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      program_(program), ops_(ops), ports_(std::move(ports)), probe_(std::move(probe)),
      Frame1(new QGroupBox(this)), device_(new QLabel(this))
{
    DialogKit::SetCancelButton(this, nullptr);  // Esc closes neither this dialog nor any other
    auto *grid = new QGridLayout(Frame1);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < PortCount; ++i) {
        options_[i] = new QRadioButton(Frame1);
        group->addButton(options_[i], i);
        grid->addWidget(options_[i], i / OptionsPerRow, i % OptionsPerRow);
        connect(options_[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                ShowDevice();
        });
    }

    auto *row = new QHBoxLayout;
    row->addStretch();
    for (int i = 0; i < 2; ++i) {
        buttons_[i] = new QPushButton(this);
        row->addWidget(buttons_[i]);
        connect(buttons_[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    device_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addWidget(device_);
    layout->addLayout(row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    Form_Load();
}

void frmComPort::Show(Program &program, MainWindowOps &ops)
{
    const SerialPortMap ports =
        SerialPortMap::Detect(SerialPortMap::OverrideFileBeside(program.registry.path));
    QtSerialPort port(ports);
    frmComPort dialog(program, ops, ports, [&port](int n) { return ProbePort(port, n); },
                      ops.MainWidget());
    RunModal(dialog);
}

bool frmComPort::ProbePort(SerialPort &port, int portNumber)
{
    if (!port.Open(portNumber, QStringLiteral("9600,N,8,2")))
        return false;
    // Held open as long as a transfer would need to find it free; nothing is sent. This wait
    // blocks the window on purpose, unlike every other wait of the program, which runs on a
    // timer: the port list is built while the dialog loads, each port held for its 200 ms in
    // turn, and the dialog shows only once every port has answered. Keep it so.
    QElapsedTimer held;
    held.start();
    while (held.elapsed() < ProbeHoldMs)
        QThread::msleep(ProbeHoldMs - held.elapsed());
    port.Close();
    return true;
}

void frmComPort::Form_Load()
{
    setWindowTitle(program_.text(TextCommunicationPort));
    Frame1->setTitle(program_.text(TextCommunicationPort));
    buttons_[0]->setText(program_.text(TextOk));
    buttons_[1]->setText(program_.text(TextCancel));

    for (int i = 0; i < PortCount; ++i) {
        const int number = i + 1;
        options_[i]->setText(QStringLiteral("COM%1").arg(number));
        options_[i]->setToolTip(ports_.Label(number));
        options_[i]->setEnabled(probe_ && probe_(number));
    }
    // The current port stays selected even when it did not open.
    const int current = program_.ComPortNumber - 1;
    if (current >= 0 && current < PortCount)
        options_[current]->setChecked(true);
    ShowDevice();
}

void frmComPort::ShowDevice()
{
    for (int i = 0; i < PortCount; ++i) {
        if (options_[i]->isChecked()) {
            device_->setText(options_[i]->text() + QStringLiteral(": ")
                             + (ports_.Label(i + 1).isEmpty() ? QStringLiteral("-") : ports_.Label(i + 1)));
            return;
        }
    }
    device_->clear();
}

void frmComPort::Command1_Click(int index)
{
    if (index == 0) {
        for (int i = 0; i < PortCount; ++i) {
            if (options_[i]->isChecked()) {
                program_.ComPortNumber = uint8_t(i + 1);
                break;
            }
        }
    }
    ops_.RefreshPortPanel();
    if (index == 0)
        accept();
    else
        reject();
}

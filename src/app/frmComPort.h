#pragma once
// The port dialog: COM1 to COM20, of which only the ports that open now can be chosen. Each
// option names the device behind it, so a user can tell the adapters apart.
#include "SerialPortMap.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class MainWindowOps;
class SerialPort;
struct Program;

class frmComPort : public QDialog {
    Q_OBJECT
public:
    static constexpr int PortCount = 20;
    // Tells whether the port with this number (1 to 20) can be opened now.
    using Probe = std::function<bool(int portNumber)>;

    frmComPort(Program &program, MainWindowOps &ops, SerialPortMap ports, Probe probe,
               QWidget *parent = nullptr);

    // Probes this machine's ports, shows the dialog modal over the main window and waits.
    static void Show(Program &program, MainWindowOps &ops);

    // Opens the port at "9600,N,8,2", holds it for 200 ms and closes it; true when it opened.
    static bool ProbePort(SerialPort &port, int portNumber);

    QRadioButton *Option1(int index) const { return options_[index]; }
    QPushButton *Command1(int index) const { return buttons_[index]; }
    QLabel *DeviceLabel() const { return device_; }

private slots:
    void Command1_Click(int index);

private:
    void Form_Load();
    void ShowDevice();

    Program &program_;
    MainWindowOps &ops_;
    SerialPortMap ports_;
    Probe probe_;
    QGroupBox *Frame1;
    std::array<QRadioButton *, PortCount> options_{};
    std::array<QPushButton *, 2> buttons_{};
    QLabel *device_;
};

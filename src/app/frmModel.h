#pragma once
// The model and band dialog: picks ModelCode from the 28 bands and, once the user confirms,
// rebuilds the image as the default image of the new band.
#include "DialogKit.h"

#include <array>
#include <cstdint>

class QComboBox;
class QLabel;
class QPushButton;
class MainWindowOps;
struct Program;

class frmModel : public DialogKit::Dialog {
    Q_OBJECT
public:
    struct BandEntry {
        uint8_t code;
        const char *text;  // the same in both languages
    };
    static const std::array<BandEntry, 28> ModelBandList;

    // The list entry shown for a model code: its own, 0x03's for 0x07, 0x20's for 0x23-0x27,
    // 0x31's for every other code.
    static int EntryOfCode(uint8_t code);

    frmModel(Program &program, MainWindowOps &ops, QWidget *parent = nullptr);

    // Builds the dialog, shows it modal over the main window and waits until it closes.
    static void Show(Program &program, MainWindowOps &ops);

    void RefreshModelFace();
    void RefreshModelData();

    QComboBox *Combo1(int index) const { return combo_[index]; }
    QPushButton *Command1() const { return ok_; }
    QPushButton *Command2() const { return cancel_; }

private slots:
    void Command1_Click();
    void Command2_Click();

protected:
    void Form_Unload() override;

private:

    Program &program_;
    MainWindowOps &ops_;
    uint8_t PreviousModelCode = 0;
    std::array<QLabel *, 2> label_{};
    std::array<QComboBox *, 2> combo_{};
    QPushButton *ok_;
    QPushButton *cancel_;
};

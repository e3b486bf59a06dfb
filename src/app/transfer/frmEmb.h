#pragma once
// The information dialog of the radio-information read: the band kept in the image's
// StoredModelCode and the production date, among fixed fields of the radio's identity.
#include <QDialog>

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct Program;

// The band a model code stands for, as the radio's information shows it; empty for a code
// without a band.
QString BandRangeText(uint8_t code);

class frmEmb : public QDialog {
    Q_OBJECT
public:
    static constexpr int FieldCount = 14;

    explicit frmEmb(Program &program, QWidget *parent = nullptr);

    void RefreshEmb();
    void RefreshEmbFace();
    void RefreshEmbData();

    QLineEdit *Text1(int index) const { return text_.at(index); }
    QLabel *Label1(int index) const { return label_.at(index); }
    QGroupBox *Frame1() const { return frame_; }
    QPushButton *CmdClose() const { return close_; }

private slots:
    void CmdClose_Click();

private:
    Program &program_;
    std::array<QLineEdit *, FieldCount> text_{};
    std::array<QLabel *, FieldCount> label_{};
    QGroupBox *frame_;
    QPushButton *close_;
};

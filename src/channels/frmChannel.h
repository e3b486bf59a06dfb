#pragma once
// The channel window: the 200 channels and the PA, PB and VFO records as one grid row each,
// edited in place through three floating editors. The window shows the rows of its channel
// model, which keeps them as texts for as long as the window lives; they reach the radio image
// through SaveData and come from it through RefreshChannel.
#include "ChannelModel.h"

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>

class EditGrid;
class QComboBox;
class QLineEdit;
class TextRule;
struct Program;

class frmChannel : public QWidget {
    Q_OBJECT
public:
    explicit frmChannel(Program &program, QWidget *parent = nullptr);
    ~frmChannel() override;

    // Grid columns: those of the model's rows.
    using Column = ChannelModel::Column;
    using enum ChannelModel::Column;

    // The window's load and unload, called by whoever shows and closes it.
    void Form_Load();
    void Form_Unload();

    void RefreshChannel();
    void RefreshData();
    void SaveData();
    // The memory map wrote these image addresses. A channel record among them whose row shows
    // empty keeps the written bytes at the next saves, in place of 32 bytes 0x00, while the image
    // still holds them and the row gets no channel.
    void KeepWrittenRecords(const QList<int> &addresses);

    // The window's size when it is not maximised, in pixels.
    QSize NormalSize() const;
    QSize sizeHint() const override { return NormalSize(); }
    // Commits the open cell editor into its cell and gives the grid the focus; with no editor
    // open nothing happens.
    void TransferFocus();

    // The commits of the cell editors and the two frequency rules.
    void TxtChannel_Validate();
    void CboChannel_Validate(int Index);
    void setChannelRx(int row, const QString &text);
    void setChannelTx(int row, const QString &text);

    // The grid's cells; those of the rows are the model's.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);

    // The rows the grid shows, for the channel edit dialog.
    ChannelModel &model() { return model_; }

    EditGrid *grid() const { return ChannelGrid; }
    QLineEdit *txtChannel() const { return TxtChannel; }
    QComboBox *cboChannel(int index) const { return CboChannel[index]; }

signals:
    void captionChanged(const QString &caption);
    // The channel edit dialog is wanted for CurrentGridRow; the grid is already saved.
    void channelEditRequested();
    // Right button released with Shift, Ctrl and Alt held.
    void memoryMapRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void Form_Resize();
    void RefreshChannelFace();
    void SetCaption();
    void ShowChannelEditor();
    void ForceColumn();
    void MoveTo(int col);  // along the row of the last edit
    void RecordCurrentCell();

    void ChannelGrid_Click();
    void ChannelGrid_KeyPress(int &KeyAscii);
    void ChannelGrid_MouseUp(int Button, int Shift);
    void ChannelGrid_EnterCell();
    void ChannelGrid_Scroll();
    void TxtChannel_KeyPress(int &KeyAscii);
    void CboChannel_KeyPress(int Index, int &KeyAscii);
    void CboChannel_GotFocus(int Index);

    Program &program;
    ChannelModel model_;
    EditGrid *ChannelGrid;
    QLineEdit *TxtChannel;
    TextRule *FrequencyRule;  // TxtChannel's rule on the frequency columns
    TextRule *NameRule;       // and on the name column
    QComboBox *CboChannel[2];
    // The open edit (its editor, its cell and that cell's text when it opened) is the grid's;
    // this is the text a list editor had when it took the focus.
    QString ComboOldText;
};

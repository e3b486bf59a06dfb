#pragma once
// The channel rows: the 200 channels and the PA, PB and VFO records as the texts the channel
// grid shows, one row per slot. The texts reach the radio image only through SaveData and come
// from it only through RefreshData; a few edits act on the image at once (emptying a row marks
// the slot, a new channel resets its record, a changed receive tone or signalling sets the
// squelch mode). The rules of an edit live here and say what the caller must tell the user.
#include "ChannelCodec.h"
#include "ChannelNotices.h"
#include "ImageState.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class ChannelModel : public QObject {
    Q_OBJECT
public:
    // Columns of a row, as the grid shows them; the label and ">>" columns hold no text here.
    enum Column {
        ColLabel = 0,
        ColRxFreq,
        ColTxFreq,
        ColName,
        ColStep,
        ColSpacing,
        ColPower,
        ColRxTone,
        ColTxTone,
        ColSignal,
        ColMore,
    };
    // The texts of one row by column; ColLabel's is unused.
    using Row = std::array<QString, ColSignal + 1>;

    // What the name editors admit when typing or pasting: printable ASCII, seven characters.
    static constexpr int NameLength = ChannelField::NameSize;
    static bool IsNameCharacter(QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7E; }

    // The image, locale, tone list and texts are the program's and are read at every use.
    ChannelModel(ImageState &image, const QLocale &locale, const QStringList &toneList,
                 TextLookup text, QObject *parent = nullptr);

    // The cells a row holds: rows 1..203, columns 1..9.
    static bool IsDataCell(int row, int col);
    // A cell's text; empty, and no write, for any other cell.
    QString cellText(int row, int col) const;
    void setCellText(int row, int col, const QString &text);

    // The radio image into rows 1..203: a slot that is unused or whose receive frequency lies
    // outside the band shows as an empty row (and is marked empty and skipped).
    void RefreshData();
    // Rows 1..203 into the radio image; an empty row's record becomes 32 zero bytes, unless it
    // still holds what the memory map wrote there (KeepWrittenRecords).
    void SaveData();
    // The memory map wrote these image addresses. A channel record among them whose row shows
    // empty keeps the written bytes at the next saves, in place of 32 bytes 0x00, while the image
    // still holds them and the row gets no channel.
    void KeepWrittenRecords(const QList<int> &addresses);

    // The rules of an edit, on the texts of a row or of the dialog's fields.
    QString NormalizeRx(const QString &text) const;
    struct FreqEdit {
        QString text;       // what the field shows when the edit is taken
        bool taken = true;  // false: the field keeps the text it had
        ChannelNotices notices;
    };
    // A receive frequency for a channel that exists (and keeps its transmit text `tx`) or not.
    FreqEdit EditRx(const QString &typed, const QString &tx, bool existing) const;
    // A transmit frequency against the receive text `rx`.
    FreqEdit EditTx(const QString &rx, const QString &typed) const;
    // Whether the offset field holds the split between the two texts (blank: the same).
    bool SplitFits(const QString &rx, const QString &tx) const;
    // The row of a new channel with the normalised receive text `rx`.
    struct NewChannel {
        Row row;
        ChannelNotices notices;
    };
    NewChannel NewChannelRow(const QString &rx) const;
    // The tone text a typed or chosen text stands for; `fallback` for a CTCSS text off the list.
    QString NormalizeTone(const QString &typed, const QString &fallback) const;

    // The commits of the grid's editors into a row.
    // A receive frequency: empty deletes the channel; a row whose receive cell was blank gets the
    // defaults of a new channel and its record is reset; an existing row keeps its other cells.
    ChannelNotices setChannelRx(int row, const QString &text);
    // A transmit frequency: empty puts back `oldText`, the cell's text when the edit began.
    ChannelNotices setChannelTx(int row, const QString &text, const QString &oldText);
    // A list cell: a tone column takes the tone `typed` stands for, any other the text as it
    // is. A changed receive tone or signalling sets the record's squelch mode at once. A cell
    // of any other column (the frequencies, the name) takes nothing from here.
    void CommitList(int row, int col, const QString &typed, const QString &oldText);
    // Columns 1..9 of the row blanked; the image is left to the next SaveData.
    void BlankRow(int row);

signals:
    void cellChanged(int row, int col);

private:
    QString text(int n) const { return text_(n); }
    SquelchKind SquelchOf(int row) const;

    ImageState &image_;
    const QLocale &locale_;
    const QStringList &toneList_;
    TextLookup text_;
    std::array<Row, ChannelSlot::Count + 1> rows_;  // by slot; element 0 unused
    // Rows shown empty and the record bytes the memory map left in them.
    QHash<int, QByteArray> keptRecords_;
};

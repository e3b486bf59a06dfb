/*
 * Holds the channel grid's texts in rows_, one Row per slot, and moves them between those texts
 * and the radio image through the channel codec helpers. RefreshData decodes every slot into its
 * row, and SaveData encodes every row back. The editor commits (setChannelRx, setChannelTx,
 * CommitList) apply the rules of EditRx, EditTx and NewChannelRow and return notices for the
 * caller to show. keptRecords_ ties KeepWrittenRecords to SaveData, so that bytes the memory map
 * wrote into a slot whose row shows empty survive saves until the image changes or the row gets a
 * channel. Every cell write goes through setCellText, which emits cellChanged.
 */
#include "ChannelModel.h"

#include "FrequencyText.h"
#include "ToneText.h"

#include <algorithm>

namespace {
constexpr int NoneText = 1137;  // "None": no tone

// A typed frequency is read up to its second decimal mark, in every locale. The editors type the
// locale's mark for "." and ","; the locale's conversion, which reads a text with a comma, would
// refuse a second comma where the period's reader stops at a second period.
QString UpToSecondMark(const QString &text, const QLocale &locale)
{
    // Example: with the mark "," the text "145,500,25" has its first mark at index 3 and its
    // second at index 7, so "145,500" is returned. A text with one mark or none comes back whole.
    const QString mark = locale.decimalPoint();
    if (mark.isEmpty())
        return text;
    const qsizetype first = text.indexOf(mark);
    // The search for the second mark starts past the whole first mark, so a mark of several
    // characters is not found twice at the same place.
    const qsizetype second = first < 0 ? -1 : text.indexOf(mark, first + mark.size());
    return second < 0 ? text : text.left(second);
}
}  // namespace

ChannelModel::ChannelModel(ImageState &image, const QLocale &locale, const QStringList &toneList,
                           TextLookup text, QObject *parent)
    : QObject(parent), image_(image), locale_(locale), toneList_(toneList), text_(std::move(text))
{}

bool ChannelModel::IsDataCell(int row, int col)
{
    // Row indexes run up to ChannelSlot::Count inclusive, which fits rows_ because it has Count +
    // 1 elements. Columns ColRxFreq..ColSignal leave out ColLabel and ColMore.
    return row >= ChannelSlot::First && row <= ChannelSlot::Count && col >= ColRxFreq
        && col <= ColSignal;
}

QString ChannelModel::cellText(int row, int col) const
{
    return IsDataCell(row, col) ? rows_[row][col] : QString();
}

void ChannelModel::setCellText(int row, int col, const QString &text)
{
    if (!IsDataCell(row, col))
        return;
    rows_[row][col] = text;
    // Emitted for every accepted write, even when the text is unchanged.
    emit cellChanged(row, col);
}

void ChannelModel::RefreshData()
{
    MemoryImage &image = image_.RadioImage;
    // The band limits and each slot's receive frequency are both converted with ToTenHz before
    // they are compared.
    const qint64 rxMin = ToTenHz(image_.RxFreqMin);
    const qint64 rxMax = ToTenHz(image_.RxFreqMax);
    for (int r = ChannelSlot::First; r <= ChannelSlot::Count; ++r) {
        const QString rx = GetChannelFreq(image, ChannelSide::Rx, r, QString(), locale_);
        const qint64 v = ToTenHz(ReadFrequencyText(rx, locale_).value_or(0.0));
        // A receive text that does not read counts as 0. An unused or out-of-band slot goes
        // through setChannelRx with an empty text, which blanks the row and marks the slot empty
        // and skipped in the image; its kept record, if any, stays.
        if (rx.isEmpty() || v < rxMin || v > rxMax) {
            setChannelRx(r, QString());
            continue;
        }
        keptRecords_.remove(r);  // the row shows the record now
        setCellText(r, ColRxFreq, rx);
        setCellText(r, ColName, GetChannelName(image, r));
        setCellText(r, ColStep, GetChannelStep(image, r, image_.ModelCode));
        setCellText(r, ColSpacing, GetChannelSpacing(image, r));
        setCellText(r, ColPower, GetChannelPower(image, r, text_));
        setCellText(r, ColRxTone, GetChannelTone(image, ChannelSide::Rx, r, toneList_));
        setCellText(r, ColSignal, GetChannelSignalling(image, r, text_));
        // The transmit frequency is decoded against the receive text just stored in the row, the
        // same text SaveData passes when it encodes it.
        setCellText(r, ColTxFreq,
                    GetChannelFreq(image, ChannelSide::Tx, r, cellText(r, ColRxFreq), locale_));
        setCellText(r, ColTxTone, GetChannelTone(image, ChannelSide::Tx, r, toneList_));
    }
}

void ChannelModel::SaveData()
{
    MemoryImage &image = image_.RadioImage;
    for (int r = ChannelSlot::First; r <= ChannelSlot::Count; ++r) {
        const int base = ChannelRecordAddress(r);
        const QString rx = cellText(r, ColRxFreq);
        if (rx.isEmpty()) {
            const auto kept = keptRecords_.constFind(r);
            // An empty row zeroes its record unless keptRecords_ holds bytes for it that still
            // match the image. A missing or stale entry leads to zeroing, and the entry is dropped
            // so that it cannot apply later.
            if (kept == keptRecords_.cend() || *kept != image.slice(base, ChannelField::Size)) {
                image.fill(base, ChannelField::Size, 0x00);
                keptRecords_.remove(r);
            }
            // Every empty row is marked empty and skipped, whether its record was zeroed or kept.
            SetChannelMarkedEmpty(image, r, true);
            SetScanSkipped(image, r, true);
            continue;
        }
        SetChannelMarkedEmpty(image, r, false);
        SetChannelFreq(image, ChannelSide::Rx, r, rx, rx, locale_);
        SetChannelFreq(image, ChannelSide::Tx, r, cellText(r, ColTxFreq), rx, locale_);
        SetChannelName(image, r, cellText(r, ColName));
        SetChannelStep(image, r, cellText(r, ColStep), image_.ModelCode);
        SetChannelSpacing(image, r, cellText(r, ColSpacing));
        SetChannelPower(image, r, cellText(r, ColPower), text_);
        SetChannelTone(image, ChannelSide::Rx, r, cellText(r, ColRxTone), toneList_);
        SetChannelTone(image, ChannelSide::Tx, r, cellText(r, ColTxTone), toneList_);
        SetChannelSignalling(image, r, cellText(r, ColSignal), text_);
    }
}

void ChannelModel::KeepWrittenRecords(const QList<int> &addresses)
{
    const MemoryImage &image = image_.RadioImage;
    for (int r = ChannelSlot::First; r <= ChannelSlot::Count; ++r) {
        const int base = ChannelRecordAddress(r);
        // A record counts as written when any address lies in [base, base + Size). For a record at
        // b with the 32-byte size, b + 31 counts and b + 32 does not.
        const bool written = std::any_of(addresses.cbegin(), addresses.cend(), [base](int a) {
            return a >= base && a < base + ChannelField::Size;
        });
        // A row that shows a channel writes its record from its cells; the next refresh tells.
        if (written)
            keptRecords_.insert(r, image.slice(base, ChannelField::Size));
    }
}

QString ChannelModel::NormalizeRx(const QString &text) const
{
    return NormalizeRxFreq(UpToSecondMark(text, locale_), image_.limits(), locale_).text;
}

bool ChannelModel::SplitFits(const QString &rx, const QString &tx) const
{
    return IsSplitStorable(rx, tx, locale_);
}

ChannelModel::FreqEdit ChannelModel::EditRx(const QString &typed, const QString &tx,
                                            bool existing) const
{
    FreqEdit edit;
    // A new channel takes any normalised text; only an existing channel has its receive text
    // checked against its transmit text.
    edit.text = NormalizeRx(typed);
    // An existing channel keeps its transmit frequency: a receive frequency too far from it for
    // the offset field is refused.
    if (existing && !SplitFits(edit.text, tx)) {
        edit.taken = false;
        edit.notices.splitTooWide = true;
    }
    return edit;
}

ChannelModel::FreqEdit ChannelModel::EditTx(const QString &rx, const QString &typed) const
{
    const NormalizedFreq n =
        NormalizeTxFreq(UpToSecondMark(typed, locale_), image_.limits(), locale_);
    FreqEdit edit;
    edit.text = n.text;
    edit.notices.txAboveMaximum = n.aboveMaximum;
    // Every transmit edit is checked against the split, and txAboveMaximum is still reported when
    // the split check refuses the edit.
    if (!SplitFits(rx, n.text)) {
        edit.taken = false;
        edit.notices.splitTooWide = true;
    }
    return edit;
}

ChannelModel::NewChannel ChannelModel::NewChannelRow(const QString &rx) const
{
    // The transmit text starts as the receive text normalised as a transmit frequency, so it can
    // be cut to the band's top and raise txAboveMaximum. Each list cell takes the first entry of
    // its list, and an empty list gives an empty cell.
    const NormalizedFreq tx = NormalizeTxFreq(rx, image_.limits(), locale_);
    NewChannel fresh;
    fresh.notices.txAboveMaximum = tx.aboveMaximum;
    Row &row = fresh.row;
    row[ColRxFreq] = rx;
    row[ColTxFreq] = tx.text;
    row[ColStep] = StepList(image_.ModelCode).value(0);
    row[ColSpacing] = SpacingList().value(0);
    row[ColPower] = PowerList(text_).value(0);
    row[ColRxTone] = text(NoneText);
    row[ColTxTone] = text(NoneText);
    row[ColSignal] = SignallingList(text_).value(0);
    return fresh;
}

QString ChannelModel::NormalizeTone(const QString &typed, const QString &fallback) const
{
    return NormalizeToneText(typed, fallback, toneList_, locale_);
}

ChannelNotices ChannelModel::setChannelRx(int row, const QString &text)
{
    MemoryImage &image = image_.RadioImage;
    if (text.isEmpty()) {
        BlankRow(row);
        SetChannelMarkedEmpty(image, row, true);
        SetScanSkipped(image, row, true);
        return {};
    }

    // The receive-frequency cell is the channel's existence: only a row that had none is new. A
    // used channel whose tone cell shows blank (a tone type the list cannot show) stays itself.
    const bool existing = !cellText(row, ColRxFreq).isEmpty();
    const FreqEdit rx = EditRx(text, cellText(row, ColTxFreq), existing);
    if (!rx.taken)
        return rx.notices;  // the cell keeps its text
    setCellText(row, ColRxFreq, rx.text);
    SetChannelMarkedEmpty(image, row, false);
    keptRecords_.remove(row);  // a channel now: its record comes from its cells
    if (existing)
        return rx.notices;  // an existing channel keeps its other cells

    NewChannel fresh = NewChannelRow(rx.text);
    for (int c = ColTxFreq; c <= ColSignal; ++c)
        setCellText(row, c, fresh.row[c]);
    // Only a new channel has its record reset and its scan skip cleared; the other cells reach the
    // image at the next SaveData.
    ResetNewChannelRecord(image, row);
    SetScanSkipped(image, row, false);
    // EditRx sets no notice when the channel is new, so only txAboveMaximum from the transmit
    // default can come out of this merge.
    return fresh.notices |= rx.notices;
}

ChannelNotices ChannelModel::setChannelTx(int row, const QString &text, const QString &oldText)
{
    // A transmit cell cannot be emptied; the text from before the edit is put back.
    if (text.isEmpty()) {
        setCellText(row, ColTxFreq, oldText);
        return {};
    }
    const FreqEdit tx = EditTx(cellText(row, ColRxFreq), text);
    if (!tx.taken)
        return tx.notices;  // the cell keeps its text
    setCellText(row, ColTxFreq, tx.text);
    // Once a transmit frequency is taken, a blank transmit tone cell gets the no-tone text.
    if (cellText(row, ColTxTone).isEmpty())
        setCellText(row, ColTxTone, this->text(NoneText));
    return tx.notices;
}

void ChannelModel::CommitList(int row, int col, const QString &typed, const QString &oldText)
{
    const bool tone = col == ColRxTone || col == ColTxTone;
    // The step, spacing, power and signalling columns are choice lists and are taken as typed. The
    // two tone columns are normalised, and an unknown CTCSS text falls back to oldText.
    const bool choice = (col >= ColStep && col <= ColPower) || col == ColSignal;
    if (!IsDataCell(row, col) || !(tone || choice))
        return;
    setCellText(row, col, tone ? NormalizeTone(typed, oldText) : typed);
    // The comparison uses the typed text, not the normalised one. The squelch mode is written
    // straight into the image, unlike the cell texts.
    if (typed != oldText && (col == ColRxTone || col == ColSignal))
        SetChannelSquelchMode(image_.RadioImage, row, SquelchOf(row));
}

SquelchKind ChannelModel::SquelchOf(int row) const
{
    // The kind is the sum of 1 for a receive tone other than the no-tone text and 2 for signalling
    // other than the list's first entry. For example, a tone without signalling gives 1, and both
    // give 3.
    const bool tone = cellText(row, ColRxTone) != text(NoneText);
    const bool signalling = cellText(row, ColSignal) != SignallingList(text_).value(0);
    return SquelchKind((tone ? 1 : 0) + (signalling ? 2 : 0));
}

void ChannelModel::BlankRow(int row)
{
    for (int c = ColRxFreq; c <= ColSignal; ++c)
        setCellText(row, c, QString());
}

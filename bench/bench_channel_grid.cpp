// RefreshChannel and SaveData over all 203 rows, every slot in use.
#include "ChannelCodec.h"
#include "ImageState.h"
#include "Program.h"
#include "ToneList.h"
#include "frmChannel.h"

#include <QtTest>

class BenchChannelGrid : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void refreshChannel();
    void refreshChangedImage();
    void saveData();

private:
    Program program;
    frmChannel *window = nullptr;
};

// Every slot gets a full record before the window is built, so Form_Load and each later refresh
// find a row in use for every slot.
void BenchChannelGrid::initTestCase()
{
    program.locale = QLocale::c();
    program.ToneList = BuildToneList(program.text(1137), program.locale);
    LoadDefaultImage(program.image);
    ApplyModelLimits(program.image);
    MemoryImage &image = program.image.RadioImage;
    for (int slot = 1; slot <= ChannelSlot::Count; ++slot) {
        const int base = ChannelRecordAddress(slot);
        // Zeroing the whole record first leaves each field not set below at zero, whatever the
        // default image held there.
        image.fill(base, ChannelField::Size, 0x00);
        // Slot 1 gets 4460125 and each further slot 125 more, so no two rows share a frequency.
        image.setBcd(base, 8, 4460000 + slot * 125);
        image.setByte(base + ChannelField::ToneTypes, 0x09);  // receive DCS, transmit CTCSS
        // The remainder keeps the value between 0 and 50 while it still varies from row to row.
        image.setByte(base + ChannelField::TxCtcss, uint8_t(slot % 51));
        image.setBcd(base + ChannelField::Offset, 6, 50000);
        SetRecordBits(image, slot, ChannelField::Direction, ChannelField::DirectionBelow);
        image.setSpacePaddedText(base + ChannelField::Name, 7, QStringLiteral("CH%1").arg(slot));
        SetChannelMarkedEmpty(image, slot, false);
    }
    window = new frmChannel(program);
    window->Form_Load();
    window->show();
}

void BenchChannelGrid::refreshChannel()
{
    QBENCHMARK {
        window->RefreshChannel();
    }
}

// Every cell's text changes at each refresh: the image alternates with one whose channels all
// lie 5 MHz higher under other names.
void BenchChannelGrid::refreshChangedImage()
{
    const MemoryImage first = program.image.RadioImage;
    MemoryImage second = first;
    for (int slot = 1; slot <= ChannelSlot::Count; ++slot) {
        const int base = ChannelRecordAddress(slot);
        second.setBcd(base, 8, 4510000 + slot * 125);
        second.setSpacePaddedText(base + ChannelField::Name, 7, QStringLiteral("X%1").arg(slot));
    }
    bool flip = false;
    // Toggling before each refresh makes every iteration load the image the previous one did not
    // show.
    QBENCHMARK {
        program.image.RadioImage = (flip = !flip) ? second : first;
        window->RefreshChannel();
    }
    // Putting the first image back and refreshing leaves saveData to run on the grid and image
    // that initTestCase set up.
    program.image.RadioImage = first;
    window->RefreshChannel();
}

void BenchChannelGrid::saveData()
{
    QBENCHMARK {
        window->SaveData();
    }
}

QTEST_MAIN(BenchChannelGrid)
#include "bench_channel_grid.moc"

// The default image of every model code.
#include "ImageState.h"

#include <initializer_list>

const char DefaultPowerOnPassword[7] = "123456";

namespace {

struct Bytes {
    int address;
    std::initializer_list<uint8_t> values;
};

// Written into every default image, whatever the code.
const Bytes FixedDefaults[] = {
    {0x0223, {0x04}},                                            // squelch level 4
    {0x0228, {0x18}},                                            // brightness 24
    {0x022C, {0x03}},                                            // time-out timer 3 minutes
    {0x022F, {0x01}},                                            // voice prompt
    {0x0232, {0x01}},                                            // DTMF transmitting time
    {0x02E0, {0x0E, 0x0A}},                                      // DTMF settings
    {0x02E3, {0x32, 0x14, 0x64}},
    {0x02E9, {0x01}},                                            // own ID 0 0 1
    {0x02ED, {0x01, 0x14}},
    {0x0300, {0x91, 0x0C, 0x41, 0x24, 0x48, 0x3A, 0x33, 0x14}},  // decode pair 321.7 / 928.1 Hz
    {0x0309, {0x05, 0x05, 0x0A, 0x0A, 0x64, 0x01}},              // two-tone settings
    {0x0310, {0x0C, 0x91, 0x24, 0x41, 0x18, 0x79, 0x4F, 0xD6}},  // tones A to D
    {0x0323, {0x05}},                                            // five-tone settings
    {0x0324, {0x07}},                                            // tone length
    {0x0325, {0x01, 0x02, 0x03, 0x04, 0x05}},                    // own ID 1 2 3 4 5
    {0x032B, {0x32, 0x14}},
    {0x032E, {0x64, 0x14, 0x01}},
    {0x0331, {0x0D}},
    {0x0332, {0x0F, 0x14}},
    {0x0363, {0x07}},                                            // five-tone PTT ID, begin
    {0x0373, {0x07}},                                            // five-tone PTT ID, end
    {0x0380, {0xFE}},                                            // two-tone entry 0 in use
    {0x0390, {0xFE}},                                            // five-tone entry 0 in use
    {0x03A3, {0x0A}},                                            // emergency settings
    {0x03AB, {0x14, 0x01}},
    {0x03B0, {0x01}},                                            // scan settings
    {0x03B3, {0x0F, 0x19, 0x1E, 0x1E}},
    {0x03B8, {0x01}},                                            // scanning tone
    {0x03B9, {0xFF}},
    {0x0B00, {0x49, 0x07, 0x86, 0x02, 0x91, 0x0C, 0x41, 0x24}},  // two-tone call entry 0
    {0x0D02, {0x05, 0x07, 0x12, 0x34, 0x5E}},                    // five-tone call entry 0
};

void put(MemoryImage &image, const Bytes &b)
{
    int a = b.address;
    for (uint8_t v : b.values)
        image.setByte(a++, v);
}

}  // namespace

void LoadDefaultImage(ImageState &state)
{
    using namespace ImageMap;
    MemoryImage &image = state.RadioImage;
    image.fill(0, ImageSize, 0x00);
    image.fill(DefaultFilledRows, DefaultFilledRowsEnd - DefaultFilledRows, 0xFF);

    if (state.ModelCode == 0x31) {
        for (int i = 0; i < PowerOnPasswordSize; ++i)
            image.setByte(PowerOnPassword + i, uint8_t(DefaultPowerOnPassword[i]));
    }

    for (const Bytes &b : FixedDefaults)
        put(image, b);
    image.fill(0x0381, 0x0F, 0xFF);  // rest of the two-tone empty map and the bytes after it
    image.fill(0x0391, 0x0F, 0xFF);  // rest of the five-tone empty map and the bytes after it
    image.fill(0x03F0, 0x10, 0xFF);  // row 63
    for (int k = 1; k < FiveToneEntryCount; ++k)
        image.setByte(FiveToneCallEntry + FiveToneCallEntrySize * k + 3, 0x07);

    const ModelFacts &model = FactsOfModel(state.ModelCode);
    image.setByte(VFORecord + ChannelField::RxFreq, model.vfoHundreds);
    image.setByte(VFORecord + ChannelField::RxFreq + 1, model.vfoTensUnits);
    if (model.vfoStep >= 0)
        image.setByte(VFORecord + ChannelField::Step, uint8_t(model.vfoStep));
    if (state.ModelCode == 0x31) {
        // 5 MHz offset with the direction bits left at simplex, CTCSS 88.5 Hz, DCS 023 on both
        // sides; the tone types stay 0, so no tone is active.
        image.setByte(VFORecord + ChannelField::Offset, 0x05);
        image.setByte(VFORecord + ChannelField::TxCtcss, 0x09);
        image.setByte(VFORecord + ChannelField::RxCtcss, 0x09);
        image.setByte(VFORecord + ChannelField::TxDcs, 0x13);
        image.setByte(VFORecord + ChannelField::RxDcs, 0x13);
    }

    image.setByte(StoredModelCode, state.ModelCode);
    CommitImage(state);
}

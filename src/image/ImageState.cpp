/*
 * Looks up what is known of each model code in a fixed table, and keeps an ImageState's working
 * image against a committed snapshot. Every lookup scans ModelTable from the start and falls back
 * to one static row for a code the table lacks, so callers always get a reference that outlives
 * the call. LoadModelCode takes the code from the image, and ApplyModelLimits copies that code's
 * four band limits into the state and writes the code back. CommitImage, RevertImage and
 * IsImageModified all work on the pair RadioImage and ImageSnapshot.
 */
#include "ImageState.h"

#include <algorithm>

namespace {
// Builds limits whose transmit range equals the receive range; Same(26.0, 45.995) gives rxMin and
// txMin 26.0, rxMax and txMax 45.995.
constexpr BandLimitSet Same(double min, double max)
{
    return {min, max, min, max};
}
}  // namespace

// Code, limits, fine steps, VFO hundreds, tens and units, VFO step, listed as, band text.
constinit const std::array<ModelFacts, 34> ModelTable = {{
    {0x00, Same(26.0, 45.995), false, 0x00, 0x36, -1, 0x00, "RX(26-45.9950MHz) TX(26-45.9950MHz)"},
    {0x01, Same(33.0, 42.995), false, 0x00, 0x38, -1, 0x01, "RX(33-42.9950MHz) TX(33-42.9950MHz)"},
    {0x02,
     {136.0, 173.9975, 144.0, 145.9975},
     true,
     0x01,
     0x55,
     -1,
     0x02,
     "RX(136-173.99750MHz) TX(144-145.99750MHz)"},
    {0x03, Same(136.0, 173.9975), true, 0x01, 0x45, 0x05, 0x03,
     "RX(136-173.99750MHz) TX(136-173.99750MHz)"},
    {0x04, Same(144.0, 145.9975), true, 0x01, 0x45, -1, 0x04,
     "RX(144-145.99750MHz) TX(144-145.99750MHz)"},
    {0x05,
     {136.0, 173.9975, 144.0, 147.9975},
     true,
     0x01,
     0x55,
     -1,
     0x05,
     "RX(136-173.99750MHz) TX(144-147.99750MHz)"},
    {0x06, Same(144.0, 147.9975), true, 0x01, 0x46, -1, 0x06,
     "RX(144-147.99750MHz) TX(144-147.99750MHz)"},
    {0x07, Same(136.0, 173.9975), true, 0x01, 0x45, 0x05, 0x03, nullptr},
    {0x10, Same(245.0, 245.9875), false, 0x02, 0x45, -1, 0x10,
     "RX(245-245.98750MHz) TX(245-245.98750MHz)"},
    {0x11, Same(220.0, 259.995), false, 0x02, 0x40, -1, 0x11,
     "RX(220-259.9950MHz) TX(220-259.9950MHz)"},
    {0x12, Same(220.0, 229.995), false, 0x02, 0x15, -1, 0x12,
     "RX(220-229.9950MHz) TX(220-229.9950MHz)"},
    {0x13, Same(230.0, 249.995), false, 0x02, 0x40, -1, 0x13,
     "RX(230-249.9950MHz) TX(230-249.9950MHz)"},
    {0x14, Same(200.0, 299.995), false, 0x02, 0x50, -1, 0x14,
     "RX(200-299.9950MHz) TX(200-299.9950MHz)"},
    {0x15, Same(220.0, 279.995), false, 0x02, 0x50, -1, 0x15,
     "RX(220-279.9950MHz) TX(220-279.9950MHz)"},
    {0x16,
     {216.0, 279.995, 222.0, 224.995},
     false,
     0x02,
     0x48,
     -1,
     0x16,
     "RX(216-279.9950MHz) TX(222-224.9950MHz)"},
    {0x17,
     {216.0, 279.995, 220.0, 259.995},
     false,
     0x02,
     0x48,
     -1,
     0x17,
     "RX(216-279.9950MHz) TX(220-259.9950MHz)"},
    {0x20, Same(300.0, 399.995), false, 0x03, 0x50, -1, 0x20,
     "RX(300-399.9950MHz) TX(300-399.9950MHz)"},
    {0x21, Same(350.0, 369.995), false, 0x03, 0x60, -1, 0x21,
     "RX(350-369.9950MHz) TX(350-369.9950MHz)"},
    {0x22, Same(350.0, 389.995), false, 0x03, 0x70, 0x06, 0x22,
     "RX(350-389.9950MHz) TX(350-389.9950MHz)"},
    {0x23, Same(300.0, 399.995), false, 0x03, 0x50, -1, 0x20, nullptr},
    {0x24, Same(300.0, 399.995), false, 0x03, 0x50, -1, 0x20, nullptr},
    {0x25, Same(300.0, 399.995), false, 0x03, 0x50, -1, 0x20, nullptr},
    {0x26, Same(300.0, 399.995), false, 0x03, 0x50, -1, 0x20, nullptr},
    {0x27, Same(300.0, 399.995), false, 0x03, 0x50, -1, 0x20, nullptr},
    {0x30, Same(400.0, 469.995), false, 0x04, 0x35, -1, 0x30,
     "RX(400-469.9950MHz) TX(400-469.9950MHz)"},
    {0x31, Same(400.0, 489.995), false, 0x04, 0x35, 0x06, 0x31,
     "RX(400-489.9950MHz) TX(400-489.9950MHz)"},
    {0x32, Same(430.0, 439.995), false, 0x04, 0x35, -1, 0x32,
     "RX(430-439.9950MHz) TX(430-439.9950MHz)"},
    {0x33, Same(420.0, 449.995), false, 0x04, 0x35, -1, 0x33,
     "RX(420-449.9950MHz) TX(420-449.9950MHz)"},
    {0x34,
     {350.0, 511.995, 400.0, 489.995},
     false,
     0x04,
     0x31,
     -1,
     0x34,
     "RX(350-511.9950MHz) TX(400-489.9950MHz)"},
    {0x35, Same(440.0, 511.995), false, 0x04, 0x76, -1, 0x35,
     "RX(440-511.9950MHz) TX(440-511.9950MHz)"},
    {0x36, Same(410.0, 429.995), false, 0x04, 0x20, -1, 0x36,
     "RX(410-429.9950MHz) TX(410-429.9950MHz)"},
    {0x37, Same(400.0, 429.995), false, 0x04, 0x15, -1, 0x37,
     "RX(400-429.9950MHz) TX(400-429.9950MHz)"},
    {0x38, Same(430.0, 431.995), false, 0x00, 0x00, -1, 0x38,
     "RX(430-431.9950MHz) TX(430-431.9950MHz)"},
    {0x39, Same(400.0, 499.995), false, 0x00, 0x00, -1, 0x39,
     "RX(400-499.9950MHz) TX(400-499.9950MHz)"},
}};

// Linear search from the first row. The table's codes are all distinct, so the first match is the
// only one.
const ModelFacts &FactsOfModel(uint8_t code)
{
    // Static, so the reference returned for an unknown code stays valid after the call. Its code
    // 0xFF matches no table row. Its limits equal the defaults of ImageState's frequency fields.
    static constexpr ModelFacts Unknown{0xFF, Same(400.0, 469.995), false,  0x00, 0x00,
                                        -1,   DefaultModelCode,     nullptr};
    const auto row = std::find_if(ModelTable.begin(), ModelTable.end(),
                                  [code](const ModelFacts &m) { return m.code == code; });
    // A found row is returned by reference into the constinit table, so it too lives for the whole
    // program.
    return row == ModelTable.end() ? Unknown : *row;
}

// Takes int, so a value outside 0-255 equals no uint8_t code and gives false. Passing the same
// value to FactsOfModel would instead convert it to uint8_t, so 0x131 there becomes 0x31.
bool IsKnownModelCode(int code)
{
    return std::any_of(ModelTable.begin(), ModelTable.end(),
                       [code](const ModelFacts &m) { return m.code == code; });
}

// False for any code missing from the table, since the fallback row has no fine steps.
bool HasFineSteps(uint8_t code)
{
    return FactsOfModel(code).fineSteps;
}

// An unknown code gives the fallback's 400.0 to 469.995 MHz for both receive and transmit.
BandLimitSet BandLimits(uint8_t code)
{
    return FactsOfModel(code).limits;
}

// Copies the whole image, so IsImageModified is false until the next change to RadioImage.
void CommitImage(ImageState &state)
{
    state.ImageSnapshot = state.RadioImage;
}

void RevertImage(ImageState &state)
{
    state.RadioImage = state.ImageSnapshot;
}

bool IsImageModified(const ImageState &state)
{
    // Compares every byte, so an edit that is later undone byte for byte counts as unmodified.
    return state.RadioImage != state.ImageSnapshot;
}

void LoadModelCode(ImageState &state)
{
    // The byte is taken as it stands, known or not; an unknown code later gets the fallback limits
    // from ApplyModelLimits.
    state.ModelCode = state.RadioImage.byte(ImageMap::StoredModelCode);
}

void ApplyModelLimits(ImageState &state)
{
    // For code 0x16 this gives receive 216.0 to 279.995 and transmit 222.0 to 224.995.
    const BandLimitSet l = BandLimits(state.ModelCode);
    state.RxFreqMin = l.rxMin;
    state.RxFreqMax = l.rxMax;
    state.TxFreqMin = l.txMin;
    state.TxFreqMax = l.txMax;
    // Written without committing, so IsImageModified turns true when the stored byte differed from
    // ModelCode. Right after LoadModelCode the byte is unchanged.
    state.RadioImage.setByte(ImageMap::StoredModelCode, state.ModelCode);
}

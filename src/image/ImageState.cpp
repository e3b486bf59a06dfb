#include "ImageState.h"

bool IsKnownModelCode(int code)
{
    return (code >= 0x00 && code <= 0x07) || (code >= 0x10 && code <= 0x17)
        || (code >= 0x20 && code <= 0x27) || (code >= 0x30 && code <= 0x39);
}

bool HasFineSteps(uint8_t code)
{
    return code >= 0x02 && code <= 0x07;
}

BandLimitSet BandLimits(uint8_t code)
{
    switch (code) {
    case 0x00: return {26.0, 45.995, 26.0, 45.995};
    case 0x01: return {33.0, 42.995, 33.0, 42.995};
    case 0x02: return {136.0, 173.9975, 144.0, 145.9975};
    case 0x03: return {136.0, 173.9975, 136.0, 173.9975};
    case 0x04: return {144.0, 145.9975, 144.0, 145.9975};
    case 0x05: return {136.0, 173.9975, 144.0, 147.9975};
    case 0x06: return {144.0, 147.9975, 144.0, 147.9975};
    case 0x07: return {136.0, 173.9975, 136.0, 173.9975};
    case 0x10: return {245.0, 245.9875, 245.0, 245.9875};
    case 0x11: return {220.0, 259.995, 220.0, 259.995};
    case 0x12: return {220.0, 229.995, 220.0, 229.995};
    case 0x13: return {230.0, 249.995, 230.0, 249.995};
    case 0x14: return {200.0, 299.995, 200.0, 299.995};
    case 0x15: return {220.0, 279.995, 220.0, 279.995};
    case 0x16: return {216.0, 279.995, 222.0, 224.995};
    case 0x17: return {216.0, 279.995, 220.0, 259.995};
    case 0x20: return {300.0, 399.995, 300.0, 399.995};
    case 0x21: return {350.0, 369.995, 350.0, 369.995};
    case 0x22: return {350.0, 389.995, 350.0, 389.995};
    case 0x23: case 0x24: case 0x25: case 0x26: case 0x27:
        return {300.0, 399.995, 300.0, 399.995};
    case 0x30: return {400.0, 469.995, 400.0, 469.995};
    case 0x31: return {400.0, 489.995, 400.0, 489.995};
    case 0x32: return {430.0, 439.995, 430.0, 439.995};
    case 0x33: return {420.0, 449.995, 420.0, 449.995};
    case 0x34: return {350.0, 511.995, 400.0, 489.995};
    case 0x35: return {440.0, 511.995, 440.0, 511.995};
    case 0x36: return {410.0, 429.995, 410.0, 429.995};
    case 0x37: return {400.0, 429.995, 400.0, 429.995};
    case 0x38: return {430.0, 431.995, 430.0, 431.995};
    case 0x39: return {400.0, 499.995, 400.0, 499.995};
    default: return {400.0, 469.995, 400.0, 469.995};
    }
}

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
    return state.RadioImage != state.ImageSnapshot;
}

void LoadModelCode(ImageState &state)
{
    state.ModelCode = state.RadioImage.byte(ImageMap::StoredModelCode);
}

void ApplyModelLimits(ImageState &state)
{
    const BandLimitSet l = BandLimits(state.ModelCode);
    state.RxFreqMin = l.rxMin;
    state.RxFreqMax = l.rxMax;
    state.TxFreqMin = l.txMin;
    state.TxFreqMax = l.txMax;
    state.RadioImage.setByte(ImageMap::StoredModelCode, state.ModelCode);
}

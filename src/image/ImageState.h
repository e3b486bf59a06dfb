#pragma once
#include "MemoryImage.h"

#include <cstdint>

// The four frequency limits of a model code, in MHz.
struct BandLimitSet {
    double rxMin;
    double rxMax;
    double txMin;
    double txMax;
};

// The radio image with its commit point, the model code and the band limits in force.
struct ImageState {
    MemoryImage RadioImage;
    MemoryImage ImageSnapshot;
    uint8_t ModelCode = 0x31;
    double RxFreqMin = 400.0;
    double RxFreqMax = 469.995;
    double TxFreqMin = 400.0;
    double TxFreqMax = 469.995;

    BandLimitSet limits() const { return {RxFreqMin, RxFreqMax, TxFreqMin, TxFreqMax}; }
};

constexpr uint8_t DefaultModelCode = 0x31;

// The 34 codes a radio of this family knows: 0x00-0x07, 0x10-0x17, 0x20-0x27, 0x30-0x39.
bool IsKnownModelCode(int code);
// The limits of a code; any code outside the known ones gets 400.0 to 469.995 MHz.
BandLimitSet BandLimits(uint8_t code);
// Step lists start at "2.5K" for these codes and at "5K" for the others.
bool HasFineSteps(uint8_t code);

void CommitImage(ImageState &state);
void RevertImage(ImageState &state);
bool IsImageModified(const ImageState &state);

// The default image of state.ModelCode, committed.
void LoadDefaultImage(ImageState &state);
// ModelCode := StoredModelCode.
void LoadModelCode(ImageState &state);
// Band limits of ModelCode; StoredModelCode := ModelCode. No commit point.
void ApplyModelLimits(ImageState &state);
// The default image plus the demonstration channels of the model code, committed.
void InitializeImage(ImageState &state);

// The six ASCII digits of the power-on password that the default image of code 0x31 carries.
extern const char DefaultPowerOnPassword[7];

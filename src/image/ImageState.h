#pragma once
#include "MemoryImage.h"

#include <array>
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

// Everything the program knows of one model code.
struct ModelFacts {
    uint8_t code;
    BandLimitSet limits;
    bool fineSteps;        // step lists start at "2.5K" instead of "5K"
    uint8_t vfoHundreds;   // default image's VFO record, byte 0: hundreds of MHz as a number
    uint8_t vfoTensUnits;  // byte 1: tens and units of MHz as BCD
    int vfoStep;           // the record's step index, -1 = left 0
    uint8_t listedAs;      // the code whose entry the model window shows for this one
    const char *bandText;  // the model window's entry, the same in both languages; nullptr for a
                           // code shown as another
};

// One row per code a radio of this family knows, in code order: 0x00-0x07, 0x10-0x17,
// 0x20-0x27, 0x30-0x39.
extern const std::array<ModelFacts, 34> ModelTable;
// The row of a known code; for any other code 400.0 to 469.995 MHz, no fine steps, an empty VFO
// record, shown as DefaultModelCode.
const ModelFacts &FactsOfModel(uint8_t code);

bool IsKnownModelCode(int code);
BandLimitSet BandLimits(uint8_t code);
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

#pragma once
// The map of the radio's 16384-byte memory, in address order. Every window addresses the image
// through these names; no dialog spells an address of its own.

namespace ImageMap {

constexpr int ImageSize = 0x4000;
constexpr int RowSize = 16;
constexpr int RowCount = ImageSize / RowSize;

// 0x0000-0x00FF  RadioInfoBlock: the radio's information block (rows 0-15). A radio read puts
//                the radio's 0x0040-0x004F into row 0; no transfer writes these rows back.
constexpr int RadioInfoBlock = 0x0000;
constexpr int RadioInfoBlockSize = 0x0100;
// 0x0017         StoredModelCode: model and band code carried with the image.
constexpr int StoredModelCode = 0x0017;
// 0x0030-0x0039  ProductionDate: ten characters written by the factory.
constexpr int ProductionDate = 0x0030;
constexpr int ProductionDateSize = 10;
// 0x0040-0x004F  RowZeroSource: the radio's block that a read puts into row 0.
constexpr int RowZeroSource = 0x0040;

// 0x0100-0x0119  ChannelEmptyMap: one bit per channel slot (200 channels, PA, PB), 1 = empty.
constexpr int ChannelEmptyMap = 0x0100;
// 0x011A-0x011F  not interpreted (0xFF in the default image).
// 0x0120-0x0139  ScanSkipMap: one bit per channel slot, 1 = scanning skips it.
constexpr int ScanSkipMap = 0x0120;
constexpr int ChannelMapBits = 202;
// 0x013A-0x01FF  not interpreted (0xFF in the default image).
constexpr int DefaultFilledRows = 0x0100;  // 0x0100-0x01FF are 0xFF in the default image
constexpr int DefaultFilledRowsEnd = 0x0200;

// 0x0200-0x020F  not interpreted.
// 0x0210-0x0215  PowerOnPassword: up to six ASCII digits, blank padded, all 0x00 when none.
constexpr int PowerOnPassword = 0x0210;
constexpr int PowerOnPasswordSize = 6;
// 0x0220-0x023F  FunctionSettings. 0x0224, 0x0229, 0x022D, 0x0231, 0x0236 and 0x0237 are carried
//                unchanged.
constexpr int FunctionSettings = 0x0220;
constexpr int FunctionSettingsSize = 0x20;
constexpr int DisplayMode = 0x0220;        // 0 frequency, 1 channel, 2 name
constexpr int VfoMrMode = 0x0221;          // 0 VFO, 1 MR
constexpr int MrChannel = 0x0222;          // channel number 0-199, 200 PA, 201 PB
constexpr int SquelchLevel = 0x0223;
constexpr int FrequencyScanMode = 0x0225;  // 0 TO, 1 CO, 2 SE
constexpr int ChannelModeLock = 0x0226;    // 1 locked, offered in channel display mode
constexpr int LampTime = 0x0227;           // backlight and key lamp: seconds x 10, 0 always lit
constexpr int Brightness = 0x0228;         // 0-31, shown as 1-32
constexpr int KeyLockMask = 0x022A;        // one bit per key the key lock covers
constexpr int TbstFrequency = 0x022B;      // 0 1750 Hz, 1 2100 Hz, 2 1000 Hz, 3 1450 Hz
constexpr int TimeOutTimer = 0x022C;       // minutes, 0 off
constexpr int AutoPowerOff = 0x022E;       // 0 off, 1 30 min, 2 1 h, 3 2 h
constexpr int VoicePrompt = 0x022F;
constexpr int DtmfFunctionFlags = 0x0230;  // bit 2 belongs to the DTMF dialog
constexpr int SqlKeyFunctionBit = 0;       //   bit 0: SQL key 0 squelch off momentary, 1 squelch off
constexpr int SquelchTailBit = 1;          //   bit 1: eliminate the tail without CTCSS/DCS
constexpr int DtmfAniBit = 2;              //   bit 2: the radio sends its DTMF ANI
constexpr int DtmfTransmitTime = 0x0232;
constexpr int InhibitFlags = 0x0233;       // other bits carried unchanged
constexpr int InhibitSetupBit = 1;         //   bit 1: inhibit setting the radio's functions
constexpr int InhibitInitializeBit = 3;    //   bit 3: inhibit the initialise operation
constexpr int TailEliminatorType = 0x0234; // 0 off, 1 120 degrees, 2 180 degrees
constexpr int TxPowerChoice = 0x0235;      // 0 60 W / 45 W, 1 25 W / 25 W
constexpr int UsePowerOnPassword = 0x0238; // 1 the power-on password is in force
// 0x0240-0x025F  not interpreted.
// 0x0260-0x027F  PBRecord: the channel record shown as "PB".
constexpr int PBRecord = 0x0260;
// 0x0280-0x029F  PARecord: the channel record shown as "PA".
constexpr int PARecord = 0x0280;
// 0x02A0-0x02BF  not interpreted.
// 0x02C0-0x02DF  VFORecord: the channel record shown as "VFO".
constexpr int VFORecord = 0x02C0;
// 0x02E0-0x02EF  DTMFSettings, own ID one digit per byte at 0x02E7-0x02E9; 0x02E6 and
//                0x02EA-0x02EC are carried unchanged.
constexpr int DTMFSettings = 0x02E0;
constexpr int DtmfIntervalCharacter = 0x02E0; // 10-15 for "A" to "D", "*", "#"
constexpr int DtmfGroupCode = 0x02E1;      // 255 off, 10-15 for "A" to "D", "*", "#"
constexpr int DtmfDecodingResponse = 0x02E2; // 0 none, 1 beep, 2 beep and respond
constexpr int DtmfPretime = 0x02E3;        // 1-250, x 10 ms
constexpr int DtmfFirstDigitTime = 0x02E4; // 0-250, x 10 ms
constexpr int DtmfAutoResetTime = 0x02E5;  // 0-250, x 0.1 s
constexpr int DtmfOwnId = 0x02E7;          // three decimal digits, one per byte
constexpr int DtmfOwnIdSize = 3;
constexpr int DtmfSideTone = 0x02ED;       // 1 on, 0 off
constexpr int DtmfTimeLapse = 0x02EE;      // time-lapse after encoding, 1-250, x 10 ms
constexpr int DtmfPttIdPause = 0x02EF;     // 0 off, 5-75 s
// 0x02F0-0x02F7  RemoteKillCode, packed digits, length in the last byte.
constexpr int RemoteKillCode = 0x02F0;
// 0x02F8-0x02FF  RemoteStunCode, packed digits, length in the last byte.
constexpr int RemoteStunCode = 0x02F8;
constexpr int RemoteCodeBytes = 7;         // code bytes of the kill and stun codes (14 digits)
// 0x0300-0x0307  TwoToneDecodePair: decode tones and their dividers, 16-bit little-endian.
constexpr int TwoToneDecodePair = 0x0300;
constexpr int TwoToneDecodeFirstTone = 0x0300;     // tenths of Hz
constexpr int TwoToneDecodeSecondTone = 0x0302;    // tenths of Hz, 0 for the Long formats
constexpr int TwoToneDecodeFirstDivider = 0x0304;  // 4800000 / first tone in Hz
constexpr int TwoToneDecodeSecondDivider = 0x0306; // 4800000 / second tone, 0 for the Long formats
// 0x0308-0x030E  TwoToneSettings; 0x030F is carried unchanged.
constexpr int TwoToneSettings = 0x0308;
constexpr int TwoToneDecodeResponse = 0x0308;      // 0 none, 1 beep, 2 beep and respond
constexpr int TwoToneFirstToneDuration = 0x0309;   // tenths of a second, 5-100
constexpr int TwoToneSecondToneDuration = 0x030A;  // tenths of a second, 5-100
constexpr int TwoToneLongToneDuration = 0x030B;    // tenths of a second, 5-100
constexpr int TwoToneGapTime = 0x030C;             // units of 100 ms, 0-200
constexpr int TwoToneAutoResetTime = 0x030D;       // tenths of a second, 0-250
constexpr int TwoToneSideTone = 0x030E;            // 0 off, 1 on
// 0x0310-0x0317  TwoToneFrequencies: tones A to D in tenths of Hz, 16-bit big-endian.
constexpr int TwoToneFrequencies = 0x0310;
// 0x0321-0x0334  FiveToneSettings, own ID one digit per byte at 0x0325-0x0329.
constexpr int FiveToneSettings = 0x0321;
//                0x0323, 0x032A and 0x0331 are carried unchanged.
constexpr int FiveToneDecodeResponse = 0x0321;   // 0 none, 1 beep tone, 2 beep tone and respond
constexpr int FiveToneDecodeStandard = 0x0322;   // FiveToneStandard 0-13
constexpr int FiveToneDecodeToneLength = 0x0324; // tone-length code 3-10, x 10 ms
constexpr int FiveToneOwnId = 0x0325;            // five decimal digits, one per byte
constexpr int FiveToneOwnIdSize = 5;
constexpr int FiveTonePretime = 0x032B;          // x 10 ms
constexpr int FiveToneTimeLapse = 0x032C;        // time-lapse after encoding, x 10 ms
constexpr int FiveTonePttIdPause = 0x032D;       // 0 off, else seconds 5-75
constexpr int FiveToneAutoResetTime = 0x032E;    // x 0.1 s, 0-250
constexpr int FiveToneFirstDelay = 0x032F;       // x 10 ms
constexpr int FiveToneSideTone = 0x0330;         // 0 off, anything else on
constexpr int FiveToneStopCode = 0x0332;         // 0 off, 11 "B", 12 "C", 13 "D", 15 "F"
constexpr int FiveToneStopTime = 0x0333;         // x 10 ms
constexpr int FiveToneDecodeTime = 0x0334;       // x 10 ms, 0-200
// 0x0340-0x034C, 0x0350-0x035C  DTMFPttIdCode, begin and end; 0x034D-0x034F and 0x035D-0x035F
//                are carried unchanged.
constexpr int DTMFPttIdBegin = 0x0340;
constexpr int DTMFPttIdEnd = 0x0350;
constexpr int DTMFPttIdCodeBytes = 12;     // code bytes of each PTT-ID code (24 digits)
// 0x0361-0x036F, 0x0371-0x037F  FiveTonePttIdCode, begin and end.
constexpr int FiveTonePttIdBegin = 0x0361;
constexpr int FiveTonePttIdEnd = 0x0371;
constexpr int FiveToneBotRecord = 0x0360;        // begin code, 16 bytes (FiveTonePttIdField)
constexpr int FiveToneEotRecord = 0x0370;        // end code, 16 bytes (FiveTonePttIdField)
// 0x0380-0x0383  TwoToneEmptyMap: one bit per two-tone call entry, 1 = empty.
constexpr int TwoToneEmptyMap = 0x0380;
constexpr int TwoToneEntryCount = 32;
// 0x0390-0x039C  FiveToneEmptyMap: one bit per five-tone call entry, 1 = empty.
constexpr int FiveToneEmptyMap = 0x0390;
constexpr int FiveToneEntryCount = 100;
// 0x03A0-0x03A9  EmergencySettings; 0x03A7 is carried unchanged.
constexpr int EmergencySettings = 0x03A0;
constexpr int AlarmType = 0x03A0;          // 0 alarm, 1 transpond + background, 2 transpond + alarm, 3 both
constexpr int EniType = 0x03A1;            // 0 off, 1 DTMF, 2 five-tone
constexpr int EmergencyId = 0x03A2;        // DTMF memory index, or five-tone call entry number
constexpr int AlarmTime = 0x03A3;          // seconds 1-255
constexpr int EmergencyRxDuration = 0x03A4; // seconds 1-255, labelled "Duration of RX(s)" in English
constexpr int EmergencyTxDuration = 0x03A5; // seconds 1-255, labelled "Duration of TX(s)" in English
constexpr int EniSendSelect = 0x03A6;      // 0 assigned channel, 1 selected channel
constexpr int EmergencyChannel = 0x03A8;   // channel number 0-199
constexpr int EmergencyCycle = 0x03A9;     // 0 keep, 1-255 times
// 0x03AB-0x03AC  written only by the default image.
// 0x03B0-0x03BD  ScanSettings; 0x03B7, 0x03B9, 0x03BA and 0x03BC are carried unchanged (0x03B9
//                is written only by the default image).
constexpr int ScanSettings = 0x03B0;
constexpr int ScanKey = 0x03B0;            // 1 on, anything else off
constexpr int PriorityMode = 0x03B1;       // 0 off, 1 channel 1, 2 channel 2, 3 both
constexpr int RevertChannel = 0x03B2;      // position in the revert list of the priority mode
constexpr int LookBackTimeA = 0x03B3;      // tenths of a second, 5-50
constexpr int LookBackTimeB = 0x03B4;      // tenths of a second, 5-50
constexpr int DropoutDelayTime = 0x03B5;   // tenths of a second, 1-50
constexpr int TxDwellTime = 0x03B6;        // tenths of a second, 1-50
constexpr int ScanningTone = 0x03B8;       // 1 on, anything else off
constexpr int PriorityChannel1 = 0x03BB;   // channel number 0-199
constexpr int PriorityChannel2 = 0x03BD;   // channel number 0-199
// 0x03C0-0x03DF  not interpreted.
// 0x03E0-0x03E6  PowerOnText: seven printable characters, blank padded, all 0x00 when none.
constexpr int PowerOnText = 0x03E0;
constexpr int PowerOnTextSize = 7;
// 0x03F0-0x03FF  not interpreted (0xFF in the default image).
// 0x0400-0x04FF  DTMFMemory: 16 memories "M1".."M16" of 16 bytes.
constexpr int DTMFMemory = 0x0400;
constexpr int DTMFMemoryCount = 16;
constexpr int DTMFMemorySize = 16;
constexpr int DTMFMemoryCodeBytes = 12;    // code bytes of a memory (24 digits), then its length
constexpr int DTMFMemoryLength = 0x0C;     // offset in a memory of its digit count, 0 = unused
// 0x0500-0x05FF  InfoCodeGroup: 8 five-tone information-code groups of 32 bytes.
constexpr int InfoCodeGroup = 0x0500;
constexpr int InfoCodeGroupCount = 8;
constexpr int InfoCodeGroupSize = 32;
// 0x0600-0x0AFF  not interpreted.
// 0x0B00-0x0CFF  TwoToneCallEntry: 32 entries of 16 bytes.
constexpr int TwoToneCallEntry = 0x0B00;
constexpr int TwoToneCallEntrySize = 16;
// 0x0D00-0x197F  FiveToneCallEntry: 100 entries of 32 bytes.
constexpr int FiveToneCallEntry = 0x0D00;
constexpr int FiveToneCallEntrySize = 32;
// 0x1980-0x1BFF  NoteIdTable: 128 call IDs of 5 bytes packed back to back, characters up to
//                the first 0x00.
constexpr int NoteIdTable = 0x1980;
constexpr int NoteEntryCount = 128;
constexpr int NoteIdSize = 5;
// 0x1C00-0x1FFF  NoteNameTable: 128 names of 8 bytes; characters up to the first 0x00 in bytes
//                +0 to +6, byte +7 carried unchanged.
constexpr int NoteNameTable = 0x1C00;
constexpr int NoteNameStride = 8;
constexpr int NoteNameSize = 7;
constexpr int NoteBlock = 0x1980;
constexpr int NoteBlockEnd = 0x2000;
constexpr int NoteBlockSize = NoteBlockEnd - NoteBlock;  // 1664, the data of a call-list file
// 0x2000-0x38FF  ChannelTable: 200 ChannelRecords of 32 bytes, channel k at 0x2000 + 32 k.
constexpr int ChannelTable = 0x2000;
constexpr int ChannelCount = 200;
// 0x3900-0x3FFF  not interpreted.

}  // namespace ImageMap

// Offsets inside one 32-byte ChannelRecord.
namespace ChannelField {
constexpr int Size = 32;
constexpr int RxFreq = 0x00;        // FrequencyBcd, four bytes
constexpr int RxFreqSize = 4;
constexpr int Offset = 0x05;        // OffsetBcd, three bytes
constexpr int Step = 0x08;          // index into StepList
constexpr int Flags1 = 0x09;        // TX off, reverse, spacing, TX DCS flags
constexpr int Flags2 = 0x0A;        // offset direction, power, RX DCS flags, compander, talk around
constexpr int ToneTypes = 0x0B;     // TX and RX tone types, DTMF memory
constexpr int TxCtcss = 0x0C;
constexpr int RxCtcss = 0x0D;
constexpr int TxDcs = 0x0E;
constexpr int RxDcs = 0x0F;
constexpr int OptSignalType = 0x10;
constexpr int TwoToneSelection = 0x11;
constexpr int FiveToneSelection = 0x12;
constexpr int Name = 0x13;
constexpr int NameSize = 7;
constexpr int BusyLockOut = 0x1A;
constexpr int PttIdMode = 0x1C;  // DTMF and five-tone PTT ID modes
constexpr int SquelchMode = 0x1D;
constexpr int Scrambler = 0x1E;

// A field of `width` bits from bit `shift` of the record byte at `offset`: every bit position
// of the record is named together with the byte that holds it.
struct RecordBits {
    int offset;
    int shift;
    int width;
};
// Flags1 (0x09).
constexpr RecordBits TxOff{Flags1, 0, 1};
constexpr RecordBits Reverse{Flags1, 1, 1};
constexpr RecordBits Spacing{Flags1, 2, 2};  // ChannelSpacing
constexpr RecordBits TxDcsInverted{Flags1, 4, 1};
constexpr RecordBits TxDcsBit8{Flags1, 5, 1};
// Flags2 (0x0A).
constexpr RecordBits Direction{Flags2, 0, 2};  // 3 TX above, 2 TX below, otherwise simplex
constexpr RecordBits Power{Flags2, 2, 2};      // ChannelPower
constexpr RecordBits RxDcsInverted{Flags2, 4, 1};
constexpr RecordBits RxDcsBit8{Flags2, 5, 1};
constexpr RecordBits Compander{Flags2, 6, 1};
constexpr RecordBits TalkAround{Flags2, 7, 1};
// ToneTypes (0x0B).
constexpr RecordBits TxToneType{ToneTypes, 0, 2};
constexpr RecordBits RxToneType{ToneTypes, 2, 2};
constexpr RecordBits DtmfMemory{ToneTypes, 4, 4};
// PttIdMode (0x1C).
constexpr RecordBits DtmfPttId{PttIdMode, 0, 4};
constexpr RecordBits FiveTonePttId{PttIdMode, 4, 4};

constexpr int DirectionAbove = 3;
constexpr int DirectionBelow = 2;
}  // namespace ChannelField

// Offsets inside one 16-byte TwoToneCallEntry; 16-bit fields little-endian, +0x0F carried unchanged.
namespace TwoToneCallField {
constexpr int FirstDivider = 0x00;  // 600000 / first tone in whole Hz; 0xFFFF without a first tone
constexpr int SecondDivider = 0x02; // the same for the second tone
constexpr int FirstTone = 0x04;     // tenths of Hz; 0xFFFF (or 0x0000) for none
constexpr int SecondTone = 0x06;    // tenths of Hz; 0xFFFF (or 0x0000) for none
constexpr int Name = 0x08;          // SpacePaddedText of up to seven characters
constexpr int NameSize = 7;
}  // namespace TwoToneCallField

// Offsets inside one 32-byte InfoCodeGroup; +0x0F and +0x17 to +0x1F are carried unchanged.
namespace InfoCodeGroupField {
constexpr int FunctionOption = 0x00;  // 0-6
constexpr int DecodeResponse = 0x01;  // 0 none, 1 beep tone, 2 beep tone and respond
constexpr int IdLength = 0x02;        // number of ID digits, 0-12
constexpr int IdDigits = 0x03;        // one digit 0-15 per byte
constexpr int IdSize = 12;
constexpr int Name = 0x10;            // SpacePaddedText
constexpr int NameSize = 7;
}  // namespace InfoCodeGroupField

// Offsets inside one 16-byte five-tone PTT-ID code record; +0x00 is carried unchanged.
namespace FiveTonePttIdField {
constexpr int Standard = 0x01;        // FiveToneStandard
constexpr int Count = 0x02;           // digit count, 0-24
constexpr int ToneLength = 0x03;      // tone-length code
constexpr int Code = 0x04;            // PackedFiveToneCode
constexpr int CodeBytes = 12;
}  // namespace FiveTonePttIdField

// Offsets inside one 32-byte FiveToneCallEntry; +0x00 and +0x1F are carried unchanged.
namespace FiveToneCallField {
constexpr int Standard = 0x01;        // FiveToneStandard
constexpr int Count = 0x02;           // digit count; 8 + 2 x length for a message
constexpr int ToneLength = 0x03;      // tone-length code
constexpr int Code = 0x04;            // PackedFiveToneCode of up to 40 digits
constexpr int CodeBytes = 20;
constexpr int Message = 0x08;         // a message call's characters, one byte each, after 8 digits
constexpr int MessageSize = 16;
constexpr int Name = 0x18;            // SpacePaddedText
constexpr int NameSize = 7;
}  // namespace FiveToneCallField

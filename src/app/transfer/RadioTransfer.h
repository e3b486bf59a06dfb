#pragma once
// The commands that move the whole radio image over the serial port. Each asks first, then shows
// the transfer dialog modal over the main window and returns when it has closed.
#include "LinkSetup.h"

#include <cstdint>

class MainWindowOps;
class MemoryImage;
struct FileState;
struct Program;

// Reads the image from the radio; a completed read becomes the image, its commit point and the
// files' baseline, and the main window is refreshed.
void ReadFromRadio(Program &program, MainWindowOps &ops, FileState &files,
                   const TransferSetup &setup = {});
// Writes rows 16 to 1023 of the image to a radio of a matching band; the image stays as it is.
void WriteToRadio(Program &program, MainWindowOps &ops, FileState &files,
                  const TransferSetup &setup = {});

// A completed read: `image` becomes the image with the radio's band code as its model code, its
// commit point and the files' baseline, and the main window is refreshed.
void AdoptReadImage(Program &program, MainWindowOps &ops, FileState &files,
                    const MemoryImage &image, uint8_t bandCode);

#include "LinkSetup.h"

#include "Program.h"
#include "QtSerialPort.h"
#include "SerialPortMap.h"

std::unique_ptr<SerialPort> MakeSystemSerialPort(const Program &program)
{
    return std::make_unique<QtSerialPort>(
        SerialPortMap::Detect(SerialPortMap::OverrideFileBeside(program.registry.path)),
        program.CurrentLanguage);
}

std::unique_ptr<SerialPort> MakeTransferPort(const Program &program, const TransferSetup &setup)
{
    return setup.portFactory ? setup.portFactory() : MakeSystemSerialPort(program);
}

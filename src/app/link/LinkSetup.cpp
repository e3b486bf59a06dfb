/*
 * Chooses a transfer's port: the setup's factory when it has one, otherwise a QtSerialPort over
 * the ports SerialPortMap detects, using the override file beside the settings path.
 */
#include "LinkSetup.h"

#include "QtSerialPort.h"
#include "SerialPortMap.h"

std::unique_ptr<SerialPort> MakeSystemSerialPort(const QString &registryPath, uint8_t language)
{
    return std::make_unique<QtSerialPort>(
        SerialPortMap::Detect(SerialPortMap::OverrideFileBeside(registryPath)), language);
}

std::unique_ptr<SerialPort> MakeTransferPort(const TransferSetup &setup,
                                             const QString &registryPath, uint8_t language)
{
    return setup.portFactory ? setup.portFactory() : MakeSystemSerialPort(registryPath, language);
}

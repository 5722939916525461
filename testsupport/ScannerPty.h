// A barcode scanner on a serial port, as tests and benchmarks drive one: a pseudo-terminal
// pair whose slave device the settings map to a COM name (the user's
// "HARDWARE\DEVICEMAP\SERIALCOMM"), the scanned text written to the master side.
#pragma once

#include <string>

namespace testsupport {

class ScannerPty {
public:
    // Opens a pair and maps its slave to the port ("COM1" to "COM4").
    explicit ScannerPty(const char* port);
    // Closes the master and removes the mapping.
    ~ScannerPty();
    ScannerPty(const ScannerPty&) = delete;
    ScannerPty& operator=(const ScannerPty&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    const std::string& Device() const { return m_device; }
    // Writes the text as the scanner sends it; false when not all of it was written.
    bool Send(const std::string& text) const;

    // Maps a device path to a port name in the user's settings.
    static bool MapPort(const std::string& device, const char* port);

private:
    int m_master = -1;
    std::string m_device;
};

}  // namespace testsupport

/*
 * Plays a serial barcode scanner through a pseudo-terminal. The constructor opens the master side
 * and maps the slave's path to a port name in the registry, Send writes to the master, and the
 * destructor undoes both.
 */
#include "ScannerPty.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace testsupport {

namespace {

const char* const kSerialPorts = "HARDWARE\\DEVICEMAP\\SERIALCOMM";

}  // namespace

ScannerPty::ScannerPty(const char* port)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return;
    const char* name = ::grantpt(master) == 0 && ::unlockpt(master) == 0 ? ::ptsname(master) : nullptr;
    if (!name || !MapPort(name, port)) {
        ::close(master);
        return;
    }
    // Set only once the mapping stands, so after a failure IsOpen is false and the destructor
    // leaves the registry alone.
    m_master = master;
    m_device = name;
}

ScannerPty::~ScannerPty()
{
    if (m_master < 0)
        return;
    RegDeleteKey(HKEY_CURRENT_USER, kSerialPorts);
    ::close(m_master);
}

bool ScannerPty::Send(const std::string& text) const
{
    size_t written = 0;
    while (m_master >= 0 && written < text.size()) {
        // write may take only part of the text, so the loop goes on from what was written.
        const ssize_t n = ::write(m_master, text.data() + written, text.size() - written);
        if (n <= 0)
            return false;
        written += static_cast<size_t>(n);
    }
    return written == text.size();
}

bool ScannerPty::MapPort(const std::string& device, const char* port)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, kSerialPorts, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size counts the closing zero: "COM1" is 5 bytes.
    const LONG result = RegSetValueEx(key, device.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(port),
                                      static_cast<DWORD>(std::strlen(port) + 1));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

}  // namespace testsupport

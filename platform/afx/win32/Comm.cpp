/*
 * Serves serial ports through Win32-style calls on top of POSIX descriptors, termios and poll.
 * CreateFile opens the device and enters a record in a process-wide table; later calls look the
 * handle up there and work on their own shared pointer, so the table's mutex is not held during
 * input or output. Closing takes the record out of the table and wakes a waiting read through a
 * pipe. Line settings live in the terminal and are read back from it, while time-outs are kept in
 * the record under its own mutex. BuildCommDCB touches no port: it fills a DCB from text, for
 * SetCommState to apply.
 */
#include "win32/Comm.h"

#include "win32/Errors.h"
#include "win32/Registry.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// One open port. The descriptor is closed when the last user lets go: a read under way keeps
// the record alive, and the wake pipe ends its wait when the handle is closed.
struct CommPort {
    // Descriptors start at -1 so that the destructor can run on a half-built record; the early
    // returns of CreateFile rely on it to close what was opened so far.
    int fd = -1;
    // Index 0 is the end that poll watches, index 1 the end that CloseCommHandle writes to.
    int wake[2] = {-1, -1};
    COMMTIMEOUTS timeouts;
    std::mutex mutex;  // the time-outs
    ~CommPort()
    {
        if (fd >= 0)
            ::close(fd);
        for (int end : wake)
            if (end >= 0)
                ::close(end);
    }
};

struct CommPorts {
    // Guards the map and the counter together; it is separate from each port's own mutex.
    std::mutex mutex;
    std::map<HANDLE, std::shared_ptr<CommPort>> open;
    // Counts up and is not set back, so the number of a closed handle does not come to mean a
    // later port: the first is 0x7C000000, the next 0x7C000001.
    ULONG_PTR next = 0x7C000000;  // handles of their own range, never an address
};

CommPorts& ThePorts()
{
    // Allocated on first use and never deleted, so the table is still there for calls made while
    // static objects are being destroyed at exit.
    static CommPorts* ports = new CommPorts;
    return *ports;
}

// Returns a counted reference, not a pointer into the map: the record stays valid after the lock
// is dropped, even if another thread closes the handle meanwhile. Null for a handle that is
// unknown or already closed.
std::shared_ptr<CommPort> FindPort(HANDLE h)
{
    CommPorts& ports = ThePorts();
    std::lock_guard lock(ports.mutex);
    auto it = ports.open.find(h);
    return it == ports.open.end() ? nullptr : it->second;
}

// 1 to 4 for "COM1" to "COM4" (also "\\.\COM1"), else 0.
int PortNumber(LPCTSTR name)
{
    if (!name)
        return 0;
    std::string s = name;
    if (s.rfind("\\\\.\\", 0) == 0)
        s = s.substr(4);
    // The length test comes first and makes s[3] the last character: "com2" gives 2, while "COM10"
    // (five characters) and "COM0" give 0.
    if (s.size() != 4 || ::strncasecmp(s.c_str(), "COM", 3) != 0 || s[3] < '1' || s[3] > '4')
        return 0;
    return s[3] - '0';
}

// The device path whose SERIALCOMM value names the port, in the store of the root.
bool MappedDevice(HKEY root, int port, std::string& device)
{
    HKEY key = nullptr;
    if (RegOpenKeyEx(root, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    // The search runs over the data, not the names: for port 2, a value named "/dev/ttyUSB0" with
    // data "COM2" yields "/dev/ttyUSB0".
    const std::string wanted = "COM" + std::to_string(port);
    bool found = false;
    for (DWORD i = 0; !found; ++i) {
        char name[1024];
        BYTE data[64];
        DWORD nameSize = sizeof name, dataSize = sizeof data, type = 0;
        if (RegEnumValue(key, i, name, &nameSize, nullptr, &type, data, &dataSize) != ERROR_SUCCESS)
            break;
        if (type != REG_SZ || dataSize == 0)
            continue;
        // Registry data need not end with a 0, so strnlen stops at the first 0 or at dataSize,
        // whichever comes first.
        const std::string value(reinterpret_cast<const char*>(data), strnlen(reinterpret_cast<const char*>(data), dataSize));
        if (::strcasecmp(value.c_str(), wanted.c_str()) == 0) {
            device = name;
            found = true;
        }
    }
    RegCloseKey(key);
    return found;
}

std::string DevicePath(int port)
{
    std::string device;
    if (MappedDevice(HKEY_CURRENT_USER, port, device) || MappedDevice(HKEY_LOCAL_MACHINE, port, device))
        return device;
    // Ports count from 1 and the device nodes from 0: COM1 is /dev/ttyS0. Whether the device
    // exists shows only when CreateFile opens it.
    return "/dev/ttyS" + std::to_string(port - 1);
}

// Read in both directions, by SpeedOf and RateOf. The speed_t constants are codes, not numbers of
// baud, so a rate must be in this table to be set or reported.
const struct {
    DWORD rate;
    speed_t speed;
} kSpeeds[] = {{110, B110},     {300, B300},     {600, B600},       {1200, B1200},     {2400, B2400},
               {4800, B4800},   {9600, B9600},   {19200, B19200},   {38400, B38400},   {57600, B57600},
               {115200, B115200}, {230400, B230400}};

bool SpeedOf(DWORD rate, speed_t& speed)
{
    for (const auto& s : kSpeeds)
        if (s.rate == rate) {
            speed = s.speed;
            return true;
        }
    return false;
}

// 0 stands for a speed outside the table. A DCB filled with it is refused by SetCommState, because
// SpeedOf finds no rate 0.
DWORD RateOf(speed_t speed)
{
    for (const auto& s : kSpeeds)
        if (s.speed == speed)
            return s.rate;
    return 0;
}

// Waits up to ms (negative: for ever) for the port to be readable; 1 readable, 0 timed out,
// -1 closed or failed.
int WaitReadable(const CommPort& port, long ms)
{
    // The second entry is the wake pipe; without it a wait with no limit would not notice that the
    // handle was closed.
    pollfd fds[2] = {{port.fd, POLLIN, 0}, {port.wake[0], POLLIN, 0}};
    for (;;) {
        const int n = ::poll(fds, 2, ms < 0 ? -1 : static_cast<int>(std::min<long>(ms, 0x7FFFFFFF)));
        if (n < 0 && errno == EINTR)
            continue;
        // The pipe is looked at before the port, so a close wins over data that arrived at the
        // same moment.
        if (n < 0 || (fds[1].revents & POLLIN))
            return -1;
        if (n == 0)
            return 0;
        // A hang-up or an error counts as readable: the read that follows then returns at once and
        // lets ReadFile end its loop.
        return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) ? 1 : 0;
    }
}

}  // namespace

HANDLE CreateFile(LPCTSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES, DWORD creationDisposition,
                  DWORD, HANDLE)
{
    const int port = PortNumber(fileName);
    if (!port) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    if (creationDisposition != OPEN_EXISTING) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Without O_NONBLOCK the open itself could wait for a carrier signal; the flag is taken off
    // again below so that writes block. O_NOCTTY keeps the port from becoming the process's
    // controlling terminal.
    int flags = O_NOCTTY | O_NONBLOCK | O_CLOEXEC;
    const bool read = desiredAccess & GENERIC_READ, write = desiredAccess & GENERIC_WRITE;
    flags |= read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY;
    // From here on each failure just returns: dropping the last reference closes the descriptors,
    // and with them goes the file lock.
    auto record = std::make_shared<CommPort>();
    record->fd = ::open(DevicePath(port).c_str(), flags);
    if (record->fd < 0) {
        // EBUSY is how the open fails when another holder has made the terminal exclusive with
        // TIOCEXCL.
        SetLastError(errno == EACCES ? ERROR_ACCESS_DENIED : errno == EBUSY ? ERROR_SHARING_VIOLATION
                                                                              : ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    termios state;
    if (::tcgetattr(record->fd, &state) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);  // not a terminal: no port
        return INVALID_HANDLE_VALUE;
    }
    // Exclusive: no other open of the device while this one holds it.
    if (shareMode == 0 && (::flock(record->fd, LOCK_EX | LOCK_NB) != 0 || ::ioctl(record->fd, TIOCEXCL) != 0)) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return INVALID_HANDLE_VALUE;
    }
    ::fcntl(record->fd, F_SETFL, ::fcntl(record->fd, F_GETFL) & ~O_NONBLOCK);
    if (::pipe2(record->wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return INVALID_HANDLE_VALUE;
    }
    // The record enters the table only when it is complete, so another thread cannot find a port
    // without its wake pipe.
    CommPorts& ports = ThePorts();
    std::lock_guard lock(ports.mutex);
    auto handle = reinterpret_cast<HANDLE>(ports.next++);
    ports.open[handle] = std::move(record);
    SetLastError(ERROR_SUCCESS);
    return handle;
}

BOOL CloseCommHandle(HANDLE file)
{
    // Declared outside the locked block, so that the record outlives the lock and its descriptors
    // are closed, if this was the last reference, after the table is free again.
    std::shared_ptr<CommPort> port;
    {
        CommPorts& ports = ThePorts();
        std::lock_guard lock(ports.mutex);
        auto it = ports.open.find(file);
        // Leaves the last error alone: the handle is simply not a port, which is an ordinary
        // answer for a caller that tries several kinds of handle.
        if (it == ports.open.end())
            return FALSE;
        port = std::move(it->second);
        ports.open.erase(it);
    }
    // Nothing reads this byte out of the pipe, so it wakes a read that is waiting now and also one
    // that found the port before the erase but has yet to call poll.
    const char byte = 1;
    [[maybe_unused]] const ssize_t woke = ::write(port->wake[1], &byte, 1);
    ::flock(port->fd, LOCK_UN);
    return TRUE;
}

BOOL GetCommState(HANDLE file, LPDCB dcb)
{
    std::shared_ptr<CommPort> port = FindPort(file);
    termios state;
    if (!port || !dcb || ::tcgetattr(port->fd, &state) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    dcb->DCBlength = sizeof(DCB);
    // Takes the input speed alone; SetCommState sets both directions to the same value.
    dcb->BaudRate = RateOf(::cfgetispeed(&state));
    dcb->fBinary = 1;
    dcb->fParity = (state.c_cflag & PARENB) ? 1 : 0;
    switch (state.c_cflag & CSIZE) {
    case CS5: dcb->ByteSize = 5; break;
    case CS6: dcb->ByteSize = 6; break;
    case CS7: dcb->ByteSize = 7; break;
    default: dcb->ByteSize = 8; break;
    }
    // CMSPAR turns the parity bit into a constant, and PARODD then picks mark (1) over space (0);
    // without CMSPAR the same flag picks odd over even.
    if (!(state.c_cflag & PARENB))
        dcb->Parity = NOPARITY;
    else if (state.c_cflag & CMSPAR)
        dcb->Parity = (state.c_cflag & PARODD) ? MARKPARITY : SPACEPARITY;
    else
        dcb->Parity = (state.c_cflag & PARODD) ? ODDPARITY : EVENPARITY;
    // The terminal has a single flag for this, so a port set to ONE5STOPBITS reads back as
    // TWOSTOPBITS.
    dcb->StopBits = (state.c_cflag & CSTOPB) ? TWOSTOPBITS : ONESTOPBIT;
    dcb->fOutxCtsFlow = (state.c_cflag & CRTSCTS) ? 1 : 0;
    dcb->fOutX = (state.c_iflag & IXON) ? 1 : 0;
    dcb->fInX = (state.c_iflag & IXOFF) ? 1 : 0;
    return TRUE;
}

BOOL SetCommState(HANDLE file, LPDCB dcb)
{
    std::shared_ptr<CommPort> port = FindPort(file);
    termios state;
    if (!port || !dcb || ::tcgetattr(port->fd, &state) != 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    speed_t speed;
    const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
    // Everything is checked before the state is changed, and the ByteSize range also keeps the
    // index into sizes within 0 to 3.
    if (!SpeedOf(dcb->BaudRate, speed) || dcb->ByteSize < 5 || dcb->ByteSize > 8 || dcb->Parity > SPACEPARITY ||
        dcb->StopBits > TWOSTOPBITS) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ::cfmakeraw(&state);
    ::cfsetispeed(&state, speed);
    ::cfsetospeed(&state, speed);
    state.c_cflag |= CLOCAL | CREAD;
    // Clears the fields before they are set. The size is a bit field, not a flag, so or-ing a new
    // size over the old one could give a third.
    state.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    // 7 data bits take sizes[2], which is CS7.
    state.c_cflag |= sizes[dcb->ByteSize - 5];
    switch (dcb->Parity) {
    case ODDPARITY: state.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: state.c_cflag |= PARENB; break;
    case MARKPARITY: state.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SPACEPARITY: state.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    // One and a half stop bits exist only for 5 data bits; the terminal knows 1 or 2.
    if (dcb->StopBits != ONESTOPBIT)
        state.c_cflag |= CSTOPB;
    if (dcb->fOutxCtsFlow)
        state.c_cflag |= CRTSCTS;
    // cfmakeraw clears IXON but leaves IXOFF and IXANY as they were, so flow control from an
    // earlier user of the port is removed here.
    state.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (dcb->fOutX)
        state.c_iflag |= IXON;
    if (dcb->fInX)
        state.c_iflag |= IXOFF;
    // A read returns as soon as one byte is there and has no timer of its own; the time limits are
    // kept by the poll in ReadFile.
    state.c_cc[VMIN] = 1;
    state.c_cc[VTIME] = 0;
    if (::tcsetattr(port->fd, TCSANOW, &state) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

BOOL BuildCommDCB(LPCTSTR definition, LPDCB dcb)
{
    if (!definition || !dcb) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string text = definition;
    text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); }), text.end());
    // Drops whatever stands before the first colon: "COM1:9600,e,7,2" leaves "9600,e,7,2". The
    // prefix is not compared with a port.
    if (const size_t colon = text.find(':'); colon != std::string::npos)
        text = text.substr(colon + 1);
    // An empty field stays in the list as an empty string, so positions hold: "9600,,8" gives
    // three parts and leaves the parity as it was.
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        const size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    const size_t count = parts.size();
    // Changes go into a copy that is written back only at the end, so the caller's DCB is
    // untouched when a later field is wrong.
    DCB result = *dcb;
    auto all = [](const std::string& s, auto test) {
        return !s.empty() && std::all_of(s.begin(), s.end(), [&](unsigned char c) { return test(c); });
    };
    // At most nine digits keep the number within a DWORD (999999999 at most) and stoul from
    // throwing. Whether the terminal knows the rate is tested in SetCommState.
    if (count > 5 || parts[0].size() > 9 || !all(parts[0], [](unsigned char c) { return std::isdigit(c); })) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    result.BaudRate = static_cast<DWORD>(std::stoul(parts[0]));
    bool ok = true;
    if (count > 1 && !parts[1].empty()) {
        const char* letters = "noems";
        const char* at = parts[1].size() == 1 ? std::strchr(letters, std::tolower(static_cast<unsigned char>(parts[1][0])))
                                               : nullptr;
        // In the order of the letters above: "e" is at offset 2 and gives EVENPARITY.
        const BYTE parity[] = {NOPARITY, ODDPARITY, EVENPARITY, MARKPARITY, SPACEPARITY};
        ok = at && *at;
        if (ok) {
            result.Parity = parity[at - letters];
            result.fParity = result.Parity != NOPARITY;
        }
    }
    if (ok && count > 2 && !parts[2].empty()) {
        ok = parts[2].size() == 1 && parts[2][0] >= '5' && parts[2][0] <= '8';
        if (ok)
            result.ByteSize = static_cast<BYTE>(parts[2][0] - '0');
    }
    if (ok && count > 3 && !parts[3].empty()) {
        ok = parts[3] == "1" || parts[3] == "1.5" || parts[3] == "2";
        if (ok)
            result.StopBits = parts[3] == "1" ? ONESTOPBIT : parts[3] == "2" ? TWOSTOPBITS : ONE5STOPBITS;
    }
    if (ok && count > 4 && !parts[4].empty()) {
        const char flow = static_cast<char>(std::tolower(static_cast<unsigned char>(parts[4][0])));
        ok = parts[4].size() == 1 && (flow == 'x' || flow == 'p');
        // Naming one kind of flow control switches the other off; with no fifth field both keep
        // their values.
        result.fOutX = result.fInX = flow == 'x';
        result.fOutxCtsFlow = flow == 'p';
    }
    if (!ok) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *dcb = result;
    return TRUE;
}

BOOL GetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts)
{
    std::shared_ptr<CommPort> port = FindPort(file);
    if (!port || !timeouts) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(port->mutex);
    *timeouts = port->timeouts;
    return TRUE;
}

BOOL SetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts)
{
    std::shared_ptr<CommPort> port = FindPort(file);
    if (!port || !timeouts) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    std::lock_guard lock(port->mutex);
    port->timeouts = *timeouts;
    return TRUE;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped)
{
    if (bytesRead)
        *bytesRead = 0;
    std::shared_ptr<CommPort> port = FindPort(file);
    if (!port) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (overlapped || (!buffer && bytesToRead)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Works on a copy, so the mutex is not held during the wait and a SetCommTimeouts meanwhile
    // counts from the next read on.
    COMMTIMEOUTS t;
    {
        std::lock_guard lock(port->mutex);
        t = port->timeouts;
    }
    using Clock = std::chrono::steady_clock;
    const bool immediate = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == 0 &&
                           t.ReadTotalTimeoutConstant == 0;
    const bool firstBytes = t.ReadIntervalTimeout == MAXDWORD && t.ReadTotalTimeoutMultiplier == MAXDWORD &&
                            t.ReadTotalTimeoutConstant > 0 && t.ReadTotalTimeoutConstant < MAXDWORD;
    // Total limit in milliseconds, -1 for none. A multiplier of 10 and a constant of 100 give a
    // read of 5 bytes 10 * 5 + 100 = 150.
    long long total = -1;
    if (immediate)
        total = 0;
    else if (firstBytes)
        total = t.ReadTotalTimeoutConstant;
    else if (t.ReadTotalTimeoutMultiplier || t.ReadTotalTimeoutConstant)
        total = static_cast<long long>(t.ReadTotalTimeoutMultiplier) * bytesToRead + t.ReadTotalTimeoutConstant;
    const auto deadline = Clock::now() + std::chrono::milliseconds(total < 0 ? 0 : total);
    auto* out = static_cast<char*>(buffer);
    DWORD got = 0;
    while (got < bytesToRead) {
        // Worked out anew on each pass from the fixed deadline, so bytes that trickle in do not
        // extend the total. With 40 ms left and an interval of 50 the wait is 40.
        long wait = -1;
        if (total >= 0)
            wait = static_cast<long>(std::max<long long>(
                0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
        // After the first byte: what is waiting (both special forms), or the interval limit.
        if (got > 0 && (immediate || firstBytes))
            wait = 0;
        else if (got > 0 && t.ReadIntervalTimeout && t.ReadIntervalTimeout != MAXDWORD)
            wait = wait < 0 ? static_cast<long>(t.ReadIntervalTimeout) : std::min<long>(wait, t.ReadIntervalTimeout);
        const int ready = WaitReadable(*port, wait);
        // The handle was closed or the poll failed; the bytes read so far are still reported along
        // with the FALSE.
        if (ready < 0) {
            if (bytesRead)
                *bytesRead = got;
            SetLastError(ERROR_OPERATION_ABORTED);
            return FALSE;
        }
        if (ready == 0)
            break;
        // Asks for the whole remainder but may get less; the loop goes on until the buffer is full
        // or a limit ends it.
        const ssize_t n = ::read(port->fd, out + got, bytesToRead - got);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;  // the other end hung up: nothing more comes
        got += static_cast<DWORD>(n);
    }
    if (bytesRead)
        *bytesRead = got;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped)
{
    if (bytesWritten)
        *bytesWritten = 0;
    std::shared_ptr<CommPort> port = FindPort(file);
    if (!port) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (overlapped || (!buffer && bytesToWrite)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const char* in = static_cast<const char*>(buffer);
    DWORD done = 0;
    // One write may take only part of the data, so the loop sends the rest; on failure
    // *bytesWritten says how much had gone out before.
    while (done < bytesToWrite) {
        const ssize_t n = ::write(port->fd, in + done, bytesToWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            SetLastError(ERROR_CANTWRITE);
            if (bytesWritten)
                *bytesWritten = done;
            return FALSE;
        }
        done += static_cast<DWORD>(n);
    }
    if (bytesWritten)
        *bytesWritten = done;
    return TRUE;
}

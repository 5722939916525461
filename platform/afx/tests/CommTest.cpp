// Serial ports on a pseudo-terminal pair: the settings map COM2 to the terminal's device, the
// line state reaches termios, reads keep their time-outs, a port is held exclusively, and a
// read under way ends when its handle is closed.
#include "win32/Comm.h"
#include "win32/Errors.h"
#include "win32/Registry.h"
#include "win32/Synchronization.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

// A pseudo-terminal whose device the settings give as the port's.
class CommPortTest : public ::testing::Test {
protected:
    // The device can be opened only after grantpt and unlockpt have succeeded on the master.
    // ptsname returns a pointer to a buffer that a later call may overwrite, so m_device keeps a
    // copy.
    void SetUp() override
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        ASSERT_GE(m_master, 0);
        ASSERT_EQ(::grantpt(m_master), 0);
        ASSERT_EQ(::unlockpt(m_master), 0);
        m_device = ::ptsname(m_master);
        MapPort(m_device, "COM2");
    }
    void TearDown() override
    {
        // The mapping lives in the registry, not in the fixture, so it is removed here to keep it
        // out of the next test.
        RegDeleteKey(HKEY_CURRENT_USER, "HARDWARE\\DEVICEMAP\\SERIALCOMM");
        if (m_master >= 0)
            ::close(m_master);
    }
    // The value's name is the device path and its data is the port name, so a lookup for "COM2"
    // has to search the data and take the name of the value that matches.
    static void MapPort(const std::string& device, const char* port)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, nullptr, 0, KEY_ALL_ACCESS,
                                 nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        // The size of a REG_SZ value counts the terminating zero: "COM2" is stored with 5 bytes.
        RegSetValueEx(key, device.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(port),
                      static_cast<DWORD>(std::strlen(port) + 1));
        RegCloseKey(key);
    }
    static HANDLE Open(const char* name)
    {
        return CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    }
    // What is written to the master arrives as input on the device, as if the far end of the
    // serial line had sent it.
    void Send(const char* text) { ASSERT_EQ(::write(m_master, text, std::strlen(text)), (ssize_t)std::strlen(text)); }

    int m_master = -1;
    std::string m_device;
};

TEST_F(CommPortTest, TheMappedPortOpensOnceAndOnlyAsAnExistingDevice)
{
    HANDLE port = Open("COM2");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // The prefixed name means the same port as plain "COM2", so the first handle blocks it too.
    EXPECT_EQ(Open("\\\\.\\COM2"), INVALID_HANDLE_VALUE) << "held exclusively";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(CreateFile("COM2", GENERIC_READ, 0, nullptr, CREATE_ALWAYS, 0, nullptr), INVALID_HANDLE_VALUE);
    EXPECT_TRUE(CloseHandle(port));
    EXPECT_FALSE(CloseHandle(port)) << "closed once";
    HANDLE again = Open("COM2");
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << "free again after the close";
    CloseHandle(again);

    // SetUp maps COM2 alone. "COM22" begins with that name and must still not be found, so the
    // port name has to match as a whole.
    for (const char* name : {"COM5", "COM0", "LPT1", "COM", "COM22"}) {
        EXPECT_EQ(Open(name), INVALID_HANDLE_VALUE) << name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND)) << name;
    }
    MapPort("/nonexistent/tty", "COM3");
    EXPECT_EQ(Open("COM3"), INVALID_HANDLE_VALUE) << "a device that is not there";
}

TEST_F(CommPortTest, TheLineSettingReachesTheTerminal)
{
    HANDLE port = Open("COM2");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DCB dcb;
    // The DCB is filled from the port first because BuildCommDCB changes just the settings its
    // text names.
    ASSERT_TRUE(GetCommState(port, &dcb));
    ASSERT_TRUE(BuildCommDCB("Com2:9600,e,7,2", &dcb));
    EXPECT_EQ(dcb.BaudRate, 9600u);
    EXPECT_EQ(dcb.Parity, EVENPARITY);
    EXPECT_EQ(dcb.ByteSize, 7);
    EXPECT_EQ(dcb.StopBits, TWOSTOPBITS);
    ASSERT_TRUE(SetCommState(port, &dcb));

    // A pseudo-terminal keeps the rate and the stop bits; its data are always 8 bits without
    // parity (the kernel's pty driver forces them), which a real port would keep too.
    DCB read;
    ASSERT_TRUE(GetCommState(port, &read));
    EXPECT_EQ(read.BaudRate, 9600u);
    EXPECT_EQ(read.StopBits, TWOSTOPBITS);

    const struct {
        const char* text;
        bool ok;
        DWORD baud;
        BYTE parity, size, stop;
    } cases[] = {
        {"COM1:1200,n,8,1", true, 1200, NOPARITY, 8, ONESTOPBIT},
        {"19200,o,8,1", true, 19200, ODDPARITY, 8, ONESTOPBIT},
        {"Com4:300", true, 300, EVENPARITY, 7, TWOSTOPBITS},  // the rest kept
        {"COM1:9600,q,7,2", false, 0, 0, 0, 0},
        {"COM1:9600,e,9,2", false, 0, 0, 0, 0},
        {"COM1:fast,e,7,2", false, 0, 0, 0, 0},
        {"COM1:9600,e,7,3", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh copy of 9600,e,7,2. "Com4:300" therefore gives 300 baud
        // with even parity, 7 bits and two stop bits, untouched by the cases before it.
        DCB built = dcb;
        EXPECT_EQ(BuildCommDCB(c.text, &built) != FALSE, c.ok) << c.text;
        if (!c.ok)
            continue;
        EXPECT_EQ(built.BaudRate, c.baud) << c.text;
        EXPECT_EQ(built.Parity, c.parity) << c.text;
        EXPECT_EQ(built.ByteSize, c.size) << c.text;
        EXPECT_EQ(built.StopBits, c.stop) << c.text;
    }
    // The copy comes from the state just read back, so the rate is the one setting that can make
    // the call fail.
    DCB odd = read;
    odd.BaudRate = 12345;
    EXPECT_FALSE(SetCommState(port, &odd)) << "a rate the terminal has not";
    CloseHandle(port);
}

TEST_F(CommPortTest, AReadReturnsWhatIsWaitingOrNothingAfterTheConstant)
{
    HANDLE port = Open("COM2");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    DCB dcb;
    GetCommState(port, &dcb);
    BuildCommDCB("Com2:9600,e,7,2", &dcb);
    SetCommState(port, &dcb);
    // With MAXDWORD as both interval and multiplier, a read returns at once with whatever is
    // waiting. If nothing is, it waits up to the constant, here 300 ms, for the first byte.
    COMMTIMEOUTS timeouts{MAXDWORD, MAXDWORD, 300, 0, 0};
    ASSERT_TRUE(SetCommTimeouts(port, &timeouts));

    Send("12\r");
    char buffer[16] = {};
    DWORD got = 0;
    // Three bytes are waiting and one is asked for; the other two must stay queued for the next
    // read.
    ASSERT_TRUE(ReadFile(port, buffer, 1, &got, nullptr));
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(buffer[0], '1');
    ASSERT_TRUE(ReadFile(port, buffer, sizeof buffer, &got, nullptr));
    EXPECT_EQ(std::string(buffer, got), "2\r") << "the rest at once, not a byte more awaited";

    // The queue is empty now, so this read runs into the 300 ms limit. It still succeeds, with a
    // count of 0. The bounds leave room for timer rounding below and a busy machine above.
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(ReadFile(port, buffer, 1, &got, nullptr));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(got, 0u);
    EXPECT_GE(waited, std::chrono::milliseconds(250));
    EXPECT_LT(waited, std::chrono::milliseconds(2000));

    // A byte arriving during the wait ends it.
    std::thread late([this] {
        // 50 ms lets the main thread enter its read first and is still well inside the 300 ms
        // wait. That read asks for 4 bytes and returns with the one that came.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        Send("7");
    });
    ASSERT_TRUE(ReadFile(port, buffer, 4, &got, nullptr));
    late.join();
    EXPECT_EQ(std::string(buffer, got), "7");

    // An interval of MAXDWORD with multiplier and constant both 0 means a read does not wait at
    // all.
    COMMTIMEOUTS now{MAXDWORD, 0, 0, 0, 0};
    SetCommTimeouts(port, &now);
    ASSERT_TRUE(ReadFile(port, buffer, 4, &got, nullptr));
    EXPECT_EQ(got, 0u) << "nothing waiting, no wait";
    COMMTIMEOUTS back{};
    GetCommTimeouts(port, &back);
    EXPECT_EQ(back.ReadIntervalTimeout, MAXDWORD);
    CloseHandle(port);
}

TEST_F(CommPortTest, ClosingTheHandleEndsAReadUnderWay)
{
    HANDLE port = Open("COM2");
    ASSERT_NE(port, INVALID_HANDLE_VALUE);
    // All zeros mean no time-out. Nothing is sent either, so closing the handle is what has to end
    // the read.
    COMMTIMEOUTS untimed{0, 0, 0, 0, 0};
    SetCommTimeouts(port, &untimed);
    // The starting values are those of a success, so the failure checked below must come from the
    // reader thread.
    BOOL result = TRUE;
    DWORD error = 0;
    std::thread reader([&] {
        char c = 0;
        DWORD got = 0;
        result = ReadFile(port, &c, 1, &got, nullptr);
        // The error is fetched inside the reader because Win32 keeps the last error per thread.
        error = GetLastError();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(CloseHandle(port));
    // The join comes before result and error are looked at, since the reader writes both without a
    // lock.
    reader.join();
    EXPECT_FALSE(result);
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_OPERATION_ABORTED));
    // A read started after the close reports an invalid handle, unlike the one that was under way,
    // which reports an aborted operation.
    char c = 0;
    DWORD got = 0;
    EXPECT_FALSE(ReadFile(port, &c, 1, &got, nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

}  // namespace

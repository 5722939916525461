// Serial ports COM1 to COM4 on POSIX terminals. CreateFile opens a port by its name ("COM1",
// or "\\.\COM1") on the device the settings map it to: a value of the key
// "HARDWARE\DEVICEMAP\SERIALCOMM" whose data is the port's name and whose name is the device's
// path (the user's store first, then the machine's); without one COMn is /dev/ttyS<n-1>.
// The line state (DCB) maps to termios, the read time-outs (COMMTIMEOUTS) to poll. Handles
// are closed by CloseHandle; a read under way on a closed handle ends at once with
// ERROR_OPERATION_ABORTED.
#pragma once

#include "core/Types.h"

typedef struct SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
struct OVERLAPPED;
typedef OVERLAPPED* LPOVERLAPPED;

#ifndef INVALID_HANDLE_VALUE
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#endif
#define MAXDWORD 0xFFFFFFFF
// What a port's reader sends its window when characters came.
#define WM_COMMNOTIFY 0x0044

#define GENERIC_READ 0x80000000
#define GENERIC_WRITE 0x40000000
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_OPERATION_ABORTED 995L

#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define MARKPARITY 3
#define SPACEPARITY 4
#define ONESTOPBIT 0
#define ONE5STOPBITS 1
#define TWOSTOPBITS 2

#define CBR_110 110
#define CBR_300 300
#define CBR_600 600
#define CBR_1200 1200
#define CBR_2400 2400
#define CBR_4800 4800
#define CBR_9600 9600
#define CBR_19200 19200
#define CBR_38400 38400
#define CBR_57600 57600
#define CBR_115200 115200

// The line state of a port. Of the flow-control members only fOutxCtsFlow (RTS/CTS) and
// fOutX/fInX (XON/XOFF) reach the terminal.
struct DCB {
    DWORD DCBlength = sizeof(DCB);
    DWORD BaudRate = 0;
    DWORD fBinary : 1;
    DWORD fParity : 1;
    DWORD fOutxCtsFlow : 1;
    DWORD fOutxDsrFlow : 1;
    DWORD fDtrControl : 2;
    DWORD fDsrSensitivity : 1;
    DWORD fTXContinueOnXoff : 1;
    DWORD fOutX : 1;
    DWORD fInX : 1;
    DWORD fErrorChar : 1;
    DWORD fNull : 1;
    DWORD fRtsControl : 2;
    DWORD fAbortOnError : 1;
    DWORD fDummy2 : 17;
    WORD wReserved = 0;
    WORD XonLim = 0;
    WORD XoffLim = 0;
    BYTE ByteSize = 8;
    BYTE Parity = NOPARITY;
    BYTE StopBits = ONESTOPBIT;
    char XonChar = 0x11;
    char XoffChar = 0x13;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;
    WORD wReserved1 = 0;
    DCB()
        : fBinary(1), fParity(0), fOutxCtsFlow(0), fOutxDsrFlow(0), fDtrControl(0), fDsrSensitivity(0),
          fTXContinueOnXoff(0), fOutX(0), fInX(0), fErrorChar(0), fNull(0), fRtsControl(0), fAbortOnError(0),
          fDummy2(0)
    {
    }
};
typedef DCB* LPDCB;

// All in milliseconds. Reads: interval MAXDWORD with both totals 0 returns at once with what
// is waiting; interval and multiplier MAXDWORD with a constant between them returns at once
// when something is waiting, else with the first bytes to arrive within the constant, else
// with nothing; otherwise a read waits up to multiplier * bytes + constant in all (0 and 0:
// no limit) and up to the interval between two bytes (0: no limit).
struct COMMTIMEOUTS {
    DWORD ReadIntervalTimeout = 0;
    DWORD ReadTotalTimeoutMultiplier = 0;
    DWORD ReadTotalTimeoutConstant = 0;
    DWORD WriteTotalTimeoutMultiplier = 0;
    DWORD WriteTotalTimeoutConstant = 0;
};
typedef COMMTIMEOUTS* LPCOMMTIMEOUTS;

// A serial port (the only kind of file opened here), read and written as asked; share mode 0
// opens it exclusively (ERROR_SHARING_VIOLATION while another handle, of this process or
// another, has it). Ports exist, so only OPEN_EXISTING opens one. INVALID_HANDLE_VALUE with
// the error on failure: ERROR_FILE_NOT_FOUND for another name or a missing device.
HANDLE CreateFile(LPCTSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                  DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL GetCommState(HANDLE file, LPDCB dcb);
// Raw 8-bit lines of the baud rate, data bits, parity and stop bits; FALSE with
// ERROR_INVALID_PARAMETER for a setting the terminal cannot take.
BOOL SetCommState(HANDLE file, LPDCB dcb);
// The old form of a line setting, "COM1:9600,e,7,2" (the device prefix optional): baud rate,
// then optionally parity (n, e, o, m, s), data bits (5 to 8), stop bits (1, 1.5, 2) and flow
// control (x XON/XOFF, p hardware); members not named keep their values.
BOOL BuildCommDCB(LPCTSTR definition, LPDCB dcb);
BOOL GetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts);
BOOL SetCommTimeouts(HANDLE file, LPCOMMTIMEOUTS timeouts);
// Reads by the port's time-outs; *bytesRead is what came (0 after a time-out, still TRUE).
// Overlapped reads are not offered (ERROR_INVALID_PARAMETER).
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped);

// For CloseHandle: TRUE when the handle was a port, now closed.
BOOL CloseCommHandle(HANDLE file);

#define CreateFileA CreateFile
#define BuildCommDCBA BuildCommDCB

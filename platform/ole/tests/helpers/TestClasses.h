// Class ids of the tests' own automation classes.
#pragma once

#include "ComBase.h"

// The object the peer program registers in the running object table.
constexpr GUID CLSID_PeerRunning = {0x7D0D2FB3, 0xF527, 0x402D, {0x87, 0x75, 0x21, 0x23, 0x3B, 0x16, 0x2F, 0xEF}};
// The class the peer program serves as local server ("OleTest.Peer").
constexpr GUID CLSID_PeerLocal = {0x513C6132, 0x87DF, 0x47FF, {0x94, 0xAC, 0xA1, 0xCD, 0xCC, 0x1A, 0x93, 0xD1}};
// The class of the test library ("OleTest.Library").
constexpr GUID CLSID_TestLibrary = {0xF9CA2EE7, 0x3385, 0x47F0, {0x80, 0xB8, 0x23, 0xB7, 0x99, 0xAD, 0x78, 0x4E}};

// The dispatch interface of the peer's document (its interface map answers it).
constexpr GUID IID_IPeerDocument = {0x3B6E1F20, 0x7C4D, 0x4A8B, {0x9E, 0x21, 0x5D, 0x6C, 0x7B, 0x8A, 0x90, 0x12}};

// Dispatch ids of the peer's document, by their place in its dispatch map.
enum PeerDispId {
    PEER_NAME = 1,     // property, text
    PEER_COUNT,        // property, 32-bit
    PEER_FLAG,         // property, boolean
    PEER_ADD,          // (long, short) -> long
    PEER_GETIDS,       // (short count, VARIANT* list) -> SCODE; list = array 0, 10, 20 ...
    PEER_NEXT,         // (VARIANT* pos): pos + 1
    PEER_CHILD,        // (text name) -> a new child object (Name, Value 7)
    PEER_FAIL,         // raises "The peer refuses this call" (code 1001)
    PEER_STALL,        // (long ms): does not answer for that long
    PEER_PID,          // -> the peer's process id
    PEER_HALF,         // (short) -> short
    PEER_ECHO,         // (VARIANT) -> the same value
    PEER_NAMEOF,       // (dispatch) -> its Name, read in the peer
};

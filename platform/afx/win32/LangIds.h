// Language and sort identifiers. Plain #defines only: the resource compiler reads this header
// for the LANGUAGE statements of resource scripts.
#pragma once

// Numbers for languages, their regional variants and sort orders, with macros that pack them into
// 16-bit language ids and 32-bit locale ids and take them apart.
#define LANG_NEUTRAL 0x00
#define LANG_INVARIANT 0x7f
#define LANG_DANISH 0x06
#define LANG_GERMAN 0x07
#define LANG_ENGLISH 0x09
#define LANG_SPANISH 0x0a
#define LANG_FINNISH 0x0b
#define LANG_FRENCH 0x0c
#define LANG_ITALIAN 0x10
#define LANG_JAPANESE 0x11
#define LANG_DUTCH 0x13
#define LANG_NORWEGIAN 0x14
#define LANG_POLISH 0x15
#define LANG_PORTUGUESE 0x16
#define LANG_SWEDISH 0x1d

// Variant numbers repeat from one language to the next (SUBLANG_ENGLISH_UK and
// SUBLANG_GERMAN_SWISS are both 2), so one has meaning only beside its primary language.
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_SYS_DEFAULT 0x02
#define SUBLANG_ENGLISH_US 0x01
#define SUBLANG_ENGLISH_UK 0x02
#define SUBLANG_ENGLISH_AUS 0x03
#define SUBLANG_ENGLISH_CAN 0x04
#define SUBLANG_GERMAN 0x01
#define SUBLANG_GERMAN_SWISS 0x02
#define SUBLANG_GERMAN_AUSTRIAN 0x03
#define SUBLANG_FRENCH 0x01
#define SUBLANG_FRENCH_BELGIAN 0x02
#define SUBLANG_FRENCH_CANADIAN 0x03
#define SUBLANG_FRENCH_SWISS 0x04
#define SUBLANG_SPANISH 0x01
#define SUBLANG_ITALIAN 0x01
#define SUBLANG_DUTCH 0x01

#define SORT_DEFAULT 0x0

// The variant sits above the ten bits of the primary language: LANG_GERMAN with
// SUBLANG_GERMAN_SWISS gives (2 << 10) | 7 = 0x0807.
#define MAKELANGID(p, s) ((((unsigned short)(s)) << 10) | (unsigned short)(p))
#define PRIMARYLANGID(lgid) ((unsigned short)(lgid) & 0x3ff)
#define SUBLANGID(lgid) ((unsigned short)(lgid) >> 10)
// The sort id takes the high word, so with SORT_DEFAULT the locale id equals the language id.
#define MAKELCID(lgid, srtid) ((unsigned long)((((unsigned long)((unsigned short)(srtid))) << 16) | ((unsigned long)((unsigned short)(lgid)))))
#define LANGIDFROMLCID(lcid) ((unsigned short)(lcid))

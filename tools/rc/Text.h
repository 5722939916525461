// Text helpers of the resource compiler: source decoding to UTF-8, code points, names.
#pragma once

#include <cstdint>
#include <string>

namespace rc {

// A source file's bytes as UTF-8: UTF-16 with a byte-order mark and UTF-8 (with or without
// one) are read as such; anything that is not valid UTF-8 is read as Windows-1252, the code
// page resource scripts are traditionally written in.
std::string DecodeSource(const std::string& bytes);

// Appends code point `cp` in UTF-8.
void AppendUtf8(std::string& out, std::uint32_t cp);

// The character a Windows-1252 byte stands for.
std::uint32_t Cp1252ToCodePoint(unsigned char byte);

// Whether `s` is valid UTF-8.
bool IsValidUtf8(const std::string& s);

// Upper-case copy (ASCII letters only) and case-insensitive equality.
std::string Upper(std::string s);
bool EqualsNoCase(const std::string& a, const std::string& b);

}  // namespace rc

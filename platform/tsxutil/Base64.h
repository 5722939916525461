// Base64 (the standard alphabet with "=" padding) of a run of bytes.
#pragma once

#include <string>

std::string base64_encode(unsigned char const* bytes, unsigned int length);

// IKException: what the image kit throws when a picture can't be read or changed.
#pragma once

#include <stdexcept>
#include <string>

class IKException : public std::runtime_error {
public:
    explicit IKException(const std::string& what) : std::runtime_error(what) {}
};

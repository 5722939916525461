#include "PasswordHash.h"

#include <crypt.h>

#include <cstring>
#include <memory>

namespace optionstore {

namespace {

// The result of crypt_r for the password and setting, or "" when it failed.
std::string Crypt(const std::string& password, const char* setting)
{
    auto data = std::make_unique<crypt_data>();
    std::memset(data.get(), 0, sizeof(crypt_data));
    const char* result = crypt_r(password.c_str(), setting, data.get());
    // A failure gives null or a text starting with '*'.
    std::string hash = result && result[0] != '*' ? result : "";
    std::memset(data.get(), 0, sizeof(crypt_data));
    return hash;
}

}  // namespace

std::string MakePasswordHash(const std::string& password)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        return std::string();
    return Crypt(password, setting);
}

bool CheckPassword(const std::string& password, const std::string& hash)
{
    if (hash.empty() || hash[0] != '$')
        return false;
    const std::string computed = Crypt(password, hash.c_str());
    if (computed.size() != hash.size())
        return false;
    // Compared in full, whatever the first difference.
    unsigned char difference = 0;
    for (std::size_t i = 0; i < hash.size(); ++i)
        difference |= static_cast<unsigned char>(computed[i] ^ hash[i]);
    return difference == 0;
}

}  // namespace optionstore

// Users' passwords are kept only as salted hashes (yescrypt, through libcrypt): the text
// itself is never stored, logged or shown.
#pragma once

#include <string>

namespace optionstore {

// A new salted yescrypt hash of the password ("$y$..."); empty when libcrypt cannot make one.
std::string MakePasswordHash(const std::string& password);
// Whether the password gives the hash; false for an empty or malformed hash.
bool CheckPassword(const std::string& password, const std::string& hash);

}  // namespace optionstore

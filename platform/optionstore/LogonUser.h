// The user name the logon dialog offers before one has been typed: the logon's own user (the
// first token of the command line), which the application hands over before it logs on.
#pragma once

namespace optionstore {

// Offered by CPreference::LogOn until a name is typed; null or empty offers none.
void OfferLogonUser(const char* user);

}  // namespace optionstore

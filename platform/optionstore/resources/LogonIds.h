// Resource ids of the preference store's own resources.
#pragma once

#define IDD_OPTIONSTORE_LOGON 29100
#define IDC_LOGON_USER 29101
#define IDC_LOGON_PASSWORD 29102

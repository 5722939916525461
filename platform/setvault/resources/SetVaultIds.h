// Resource ids of the configuration library's own resources.
#pragma once

#define IDD_CFGSET_SAVEAS 29200
#define IDC_CFGSET_NAME 29201
#define IDC_CFGSET_USER 29202
#define IDC_CFGSET_GROUP 29203
#define IDC_CFGSET_GLOBAL 29204
#define IDS_CFGSET_NO_NAME 29210
#define IDS_CFGSET_REPLACE 29211

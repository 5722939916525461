// Resource ids of the report writer's own dialogs.
#pragma once

#define IDD_RK_DESIGNER 30100
#define IDC_RK_TITLE 30101
#define IDC_RK_LEVEL 30102
#define IDC_RK_FIELDS 30103
#define IDC_RK_ADDFIELD 30104
#define IDC_RK_REMOVEFIELD 30105
#define IDC_RK_SORTS 30106
#define IDC_RK_SORTUP 30107
#define IDC_RK_SORTDOWN 30108
#define IDC_RK_REMOVESORT 30109
#define IDC_RK_NOTE 30110
#define IDC_RK_MAXROWS 30111

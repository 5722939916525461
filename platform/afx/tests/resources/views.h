// Symbolic ids of the view and bar tests' resource script.
#define IDD_PLANFORM 500
#define IDD_HEADERBAR 501
#define IDD_BUTTONBAR 502
#define IDD_WIDEBAR 503
#define IDR_PANES 504
#define IDI_SWATCH 505

#define IDC_PLAN_NAME 2501
#define IDC_PLAN_ACTIVE 2502
#define IDC_PLAN_APPLY 2503
#define IDC_PLAN_NOTE 2504
#define IDC_HEADER_MERCHANT 2510

#define ID_PLAN_NEXT 33200
#define ID_PLAN_SAVE 33201
#define ID_PLAN_COPY 33202

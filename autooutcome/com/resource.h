// Resource ids of the results COM server.
#define IDS_PROJNAME 100
#define IDR_EXPORTAUTOOUTCOME 102

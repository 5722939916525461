// An auto-planogramming component without its PublishDoc entry: every other entry succeeds.
extern "C" {
int CreateComInterface() { return 1; }
int CreateDataAPIClient() { return 1; }
int CreateDocDescMgr(int, void*) { return 1; }
int InitMgr(void*) { return 1; }
int StartClient() { return 1; }
int OnRelease(void*) { return 1; }
}

// A D-Bus session bus of the test process's own.
#pragma once

namespace testsupport {

// Starts a dbus-daemon with the session configuration for this process (once) and points
// DBUS_SESSION_BUS_ADDRESS at it, so that the names tests register never meet those of
// tests running beside them; programs the test starts inherit it. The daemon ends with the
// process. Call it before anything connects to the bus; false when no daemon could start.
bool UsePrivateSessionBus();

}  // namespace testsupport

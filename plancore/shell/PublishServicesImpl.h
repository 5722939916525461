// Registers the application's services to the publish library (configuration manager,
// report pages, help) at start-up.
#pragma once

void InstallPublishServices();

// Registers the application's store directory source: the stores of the user's location read
// from the database, each opened in its layout window.
#pragma once

void RegisterStoreDirectorySource();

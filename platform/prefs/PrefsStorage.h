#pragma once
// What makes a finished save last beyond the process. On the desktop the file's rename is
// already on disk; in the browser the data folder is a copy in memory of the page's IndexedDB
// storage (mounted before main runs), written back after every save.
namespace platform {

// Called after each save has replaced the preference file.
void PersistPrefsStorage();

}  // namespace platform

#include "platform/prefs/PrefsStorage.h"

namespace platform {

void PersistPrefsStorage() {}  // the desktop's rename and fsync are already durable

}  // namespace platform

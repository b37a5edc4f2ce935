#include "screens/PopupOpener.h"

// No popup templates exist yet, so nothing opens; callers find no popup by name and go on.
void PopupOpener::OpenPopup() {}

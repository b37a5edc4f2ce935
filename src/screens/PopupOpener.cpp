#include "screens/PopupOpener.h"

// There are no popup templates, so nothing opens; callers find no popup by name and go on.
void PopupOpener::OpenPopup() {}

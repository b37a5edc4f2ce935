#include "screens/Popup.h"

#include "engine/Engine.h"

void Popup::Close() { engine::Destroy(gameObject(), 0.5f); }

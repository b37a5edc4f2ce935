#pragma once

// The UI toolkit in one include.
#include "engine/AnimatedButton.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/ScrollView.h"
#include "engine/Text.h"
#include "engine/UIElement.h"

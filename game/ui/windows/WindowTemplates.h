#pragma once
#include "engine/core/templates.h"

namespace game {

// "PauseWin", "CompleteWin", "OverWin", the prompt window "PopUp" and its part templates.
void RegisterWindowTemplates(engine::Templates& templates);

}  // namespace game

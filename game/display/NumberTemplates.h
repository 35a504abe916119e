#pragma once
#include "engine/core/templates.h"

namespace game {

// The digit sprites of the four styles ("Digit_<style>_<d>"), one digit position ("Num") and
// the two number effects ("ChangeTweenNum", "SaleTweenNum").
void RegisterNumberTemplates(engine::Templates& templates);

}  // namespace game

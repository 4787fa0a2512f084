#pragma once

#include <string>

#include "game/tutorial/TutorialSaveData.h"

namespace Tavrin::Tutorial::StepSystem::Data {

// Compact JSON, members in declaration order, ids as numbers.
std::string TutorialSaveDataToJson(const TutorialSaveData& data);
// False (with the reason) when the text is not a readable record; `out` is then unspecified.
bool TutorialSaveDataFromJson(const std::string& text, TutorialSaveData& out, std::string& error);

}  // namespace Tavrin::Tutorial::StepSystem::Data

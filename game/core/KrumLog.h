#pragma once

#include "game/core/KrumLogBase.h"

namespace KestrumLog {

enum class DebugLevels : int { None = 0, Debug = 5, Info = 10, Warning = 20, Exception = 30, Error = 40, Special = 50 };

// A per-component logger: prefixes the owner's name and filters by level.
class KrumLog : public KestrumUtils::detail::KrumLogBase<DebugLevels, KrumLog> {
public:
    using KrumLogBase::KrumLogBase;
};

}  // namespace KestrumLog

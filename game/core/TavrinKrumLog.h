#pragma once

#include "game/core/KrumLogBase.h"

// The tutorial code's own copy of the component logger, with its own levels and switch. The file
// name differs from KrumLog.h because both classes are called KrumLog.
namespace TavrinLog {

enum class DebugLevels : int { None = 0, Debug = 5, Info = 10, Warning = 20, Exception = 30, Error = 40, Special = 50 };

class KrumLog : public KestrumUtils::detail::KrumLogBase<DebugLevels, KrumLog> {
public:
    using KrumLogBase::KrumLogBase;
};

}  // namespace TavrinLog

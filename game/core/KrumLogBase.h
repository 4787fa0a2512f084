#pragma once

#include <string>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace KestrumUtils::detail {

// The body shared by the two component loggers (KestrumLog::KrumLog and TavrinLog::KrumLog). Each
// instantiation has its own global switch, as each logger class has its own.
template <class Levels, class Owner>
class KrumLogBase {
public:
    static inline bool IsDebugModeOn = false;

    Levels DebugLevel;

    KrumLogBase(std::string componentName, Levels level) : DebugLevel(level), _componentName(std::move(componentName)) {}

    // "[Name] ", or empty when there is no name.
    std::string ComponentName() const { return _componentName.empty() ? std::string() : fmt::format("[{0}] ", _componentName); }
    void SetComponentName(std::string name) { _componentName = std::move(name); }

    // Whether Debug lines pass this logger's level: lets a caller skip building a line that would
    // be dropped.
    bool ShowsDebug() const { return static_cast<int>(DebugLevel) <= static_cast<int>(Levels::Debug); }
    void Debug(std::string_view text, std::string_view prefix = {}) const {
        if (static_cast<int>(DebugLevel) <= static_cast<int>(Levels::Debug)) ShowLog(text, Levels::Debug, prefix);
    }
    void Info(std::string_view text, std::string_view prefix = {}) const {
        if (static_cast<int>(DebugLevel) <= static_cast<int>(Levels::Info)) ShowLog(text, Levels::Info, prefix);
    }
    void Warning(std::string_view text, std::string_view prefix = {}) const {
        if (static_cast<int>(DebugLevel) <= static_cast<int>(Levels::Warning)) ShowLog(text, Levels::Warning, prefix);
    }
    void Exception(std::string_view text, std::string_view prefix = {}) const {
        if (static_cast<int>(DebugLevel) <= static_cast<int>(Levels::Exception)) ShowLog(text, Levels::Exception, prefix);
    }
    void Error(std::string_view text, std::string_view prefix = {}) const {
        if (static_cast<int>(DebugLevel) <= static_cast<int>(Levels::Error)) ShowLog(text, Levels::Error, prefix);
    }
    // Special lines print only on a logger whose level is exactly Special.
    void Special(std::string_view text, std::string_view prefix = {}) const {
        if (DebugLevel == Levels::Special) ShowLog(text, Levels::Special, prefix);
    }

    // Builds the line and emits it, subject only to the global switch.
    void ShowLog(std::string_view text, Levels level, std::string_view prefix = {}) const {
        std::string line = ComponentName();
        if (!prefix.empty()) {
            line += '[';
            line += prefix;
            line += ']';
        }
        line += ": ";
        line += text;
        if (!IsDebugModeOn) return;
        switch (level) {
            case Levels::Debug: engine::Log::Warning("[DEBUG] " + line); break;
            case Levels::Warning: engine::Log::Warning(line); break;
            case Levels::Info: engine::Log::Info(line); break;
            case Levels::Exception: engine::Log::Exception(line); break;
            case Levels::Error:
            case Levels::Special: engine::Log::Error(line); break;
            default: break;
        }
    }

private:
    std::string _componentName;
};

}  // namespace KestrumUtils::detail

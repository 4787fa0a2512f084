/*
 * Builds the dotted class name of a request from its runtime type information.
 */
#include "game/navigation/ContentParams.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace KestrumNavigation::Models {

std::string ContentParams::ToString() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle() allocates the text with malloc, so it must be released with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    const std::string name = status == 0 && demangled ? demangled.get() : mangled;
    std::string dotted;
    dotted.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        // Each "::" becomes one dot, so A::B gives A.B; a lone colon stays.
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

}  // namespace KestrumNavigation::Models

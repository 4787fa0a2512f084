#pragma once

#include <stdexcept>

namespace KestrumUtils {

// An operation a collection does not support.
class NotImplementedError : public std::logic_error {
public:
    NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

}  // namespace KestrumUtils

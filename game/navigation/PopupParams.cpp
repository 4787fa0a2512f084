/*
 * Builds popup requests and compares them by content type, so differing ForceShow flags or
 * navigation types do not make them unequal.
 */
#include "game/navigation/PopupParams.h"

#include <typeinfo>

namespace KestrumNavigation::Models {

PopupParams::PopupParams(std::string contentType, Models::NavigationType navigationType, bool forceShow,
                         bool /*hasBackground*/)
    : ContentParams(std::move(contentType)), ForceShow(forceShow), _navigationType(navigationType) {}

bool PopupParams::Equals(const PopupParams* other) const {
    if (!other) return false;
    return other == this || other->ContentType() == ContentType();
}

bool PopupParams::Equals(const ContentParams* other) const {
    if (!other) return false;
    if (other == this) return true;
    // A plain ContentParams for "Shop" therefore never equals a PopupParams for "Shop".
    if (typeid(*other) != typeid(*this)) return false;
    return other->ContentType() == ContentType();
}

}  // namespace KestrumNavigation::Models

#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the maskable graphics below its object, for drawing and for hits, to the object's rect
// (its screen bounds). The object's own graphic is the mask's shape; it is drawn only when
// showMaskGraphic is on and it still takes hits either way.
class Mask : public Component {
public:
    void OnCreate() override;

    bool ShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("showMaskGraphic", _showMaskGraphic);
    }

private:
    bool _showMaskGraphic = true;
};

}  // namespace engine

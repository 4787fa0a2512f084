#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/runner/character/RootType.h"
#include "game/runner/character/WeaponType.h"

// One weapon of the tier table: its object, where it hangs, its two poses and the pool tag of its
// bullet. Held by value: the character's current weapon is a copy of its table entry.
struct Weapon {
    // The member shares the enum's name, so the type is spelled with :: inside the struct.
    ::weaponType weaponType = ::weaponType::Rock;
    std::string bulletTag;
    engine::Ref<engine::Object> weaponTransform;
    // Set from the active model's hands and root whenever the model changes.
    engine::Ref<engine::Object> weaponAttachmentParent;
    engine::Vec3 bulletSpawnPosition{0};
    RootType rootType = RootType::RightHand;
    engine::Vec3 weaponAttachmentOffset{0};
    engine::Vec3 weaponAttachmentEulerAngles{0};
    engine::Vec3 weaponAttachmentOffsetIdle{0};
    engine::Vec3 weaponAttachmentEulerAnglesIdle{0};
    float spineRigWeight = 0;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("weaponType", weaponType);
        ar.Field("bulletTag", bulletTag);
        ar.Field("weaponTransform", weaponTransform);
        ar.Field("weaponAttachmentParent", weaponAttachmentParent);
        ar.Field("bulletSpawnPosition", bulletSpawnPosition);
        ar.Field("rootType", rootType);
        ar.Field("weaponAttachmentOffset", weaponAttachmentOffset);
        ar.Field("weaponAttachmentEulerAngles", weaponAttachmentEulerAngles);
        ar.Field("weaponAttachmentOffsetIdle", weaponAttachmentOffsetIdle);
        ar.Field("weaponAttachmentEulerAnglesIdle", weaponAttachmentEulerAnglesIdle);
        ar.Field("spineRigWeight", spineRigWeight);
    }
};

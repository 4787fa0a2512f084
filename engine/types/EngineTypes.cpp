/*
 * Fills the static registries of component and asset types, then connects one world's systems to
 * the asset store. Registration takes no world, so its result is shared, while the installer
 * changes only the systems of the world it is given. The two meet in Assets: the loaders installed
 * in a world ask it for the same two asset types that registration hands to it.
 */
#include "engine/types/EngineTypes.h"

#include "engine/audio/AudioSystem.h"

#include "engine/animation/AimConstraint.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/render/DamageNumbers.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

// A new engine component needs its own line here, with its header included above, because each
// type is listed by hand and nothing is discovered automatically.
void RegisterEngineTypes() {
    using R = ComponentRegistry;
    R::Register<BoxCollider>();
    R::Register<SphereCollider>();
    R::Register<CapsuleCollider>();
    R::Register<CharacterMover>();
    R::Register<Rigidbody>();
    R::Register<Canvas>();
    R::Register<RectTransform>();
    R::Register<Image>();
    R::Register<RawImage>();
    R::Register<Mask>();
    R::Register<Label>();
    R::Register<Button>();
    R::Register<Slider>();
    R::Register<GraphicRaycaster>();
    R::Register<FloatingJoystick>();
    R::Register<MeshRenderer>();
    R::Register<ParticleSystem>();
    R::Register<TrailRenderer>();
    R::Register<Camera>();
    R::Register<LiquidVolume>();
    R::Register<DamageNumberEffect>();
    R::Register<Animator>();
    R::Register<AimConstraint>();
    R::Register<AudioSource>();
    // Materials and controllers are data loaded by name rather than parts of an object, so they go
    // to Assets and not to the component registry.
    Assets::Register<Material>();
    Assets::Register<AnimatorController>();
}

namespace {
constexpr std::size_t kTweenRecordsReserved = 512;
}  // namespace

void InstallAssetLoaders(World& world) {
    // The lambda captures nothing, so the render registry can keep it after this function has
    // returned.
    world.GetSystem<RenderRegistry>().SetMaterialLoader(
        [](std::string_view name) { return Assets::Load<Material>(name); });
    // The spelled-out return type turns the loaded pointer into a pointer to const, so the
    // animation system receives controllers it can't modify.
    world.GetSystem<AnimationSystem>().SetControllerLoader(
        [](std::string_view name) -> std::shared_ptr<const AnimatorController> { return Assets::Load<AnimatorController>(name); });
    world.GetSystem<AudioSystem>().LoadAllClips();
    // Made now rather than at their first use, which comes in the middle of a level.
    world.GetSystem<Haptics>();
    // The returned reference is dropped on purpose, since the call is made only for its effect of
    // creating the system.
    world.GetSystem<DamageNumbers>();
    // Tween records for the busiest moment of a level (a section gate's swaps, coin flights).
    world.GetSystem<TweenManager>().Reserve(kTweenRecordsReserved);
}

}  // namespace engine

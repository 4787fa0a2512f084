/*
 * Checks a world's typed lookups against a brute-force reference. A fixed-seed random run creates,
 * nests, disables and destroys objects and components over 60 frames, while the test keeps its own
 * list of weak references in creation order. Scan and ScanFirst walk that list with dynamic_cast,
 * and their pointers are compared with FindAll and FindFirst after each step. The comparison needs
 * the list to keep creation order and to drop emptied references only once the step has run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace {

// Not a component type, so looking it up has to cross-cast from a component to an unrelated base.
// Derived and Other both match it, Base alone and Unrelated do not.
class IShootable {
public:
    virtual ~IShootable() = default;
    virtual int Value() const = 0;
};

class Base : public engine::Component {};
class Derived : public Base, public IShootable {
public:
    int Value() const override { return 1; }
};
class Other : public engine::Component, public IShootable {
public:
    int Value() const override { return 2; }
};
class Unrelated : public engine::Component {};

// What the lookups must return, read the slow way: every object in creation order, its
// components in their order.
template <class T>
std::vector<T*> Scan(const std::vector<engine::Ref<engine::Object>>& objects, bool includeInactive) {
    // With includeInactive both filters go: the object's active state in the hierarchy and the
    // component's own enabled flag.
    std::vector<T*> out;
    for (const auto& ref : objects) {
        engine::Object* o = ref.Get();
        if (!o || (!includeInactive && !o->ActiveInHierarchy())) continue;
        for (const auto& c : o->Components()) {
            if (!includeInactive && !c->Enabled()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

// First means the lowest creation serial, not the first hit in object order. If an old object gets
// an Other after a newer object got its Derived, Scan<IShootable> lists the Other first, but this
// returns the Derived.
template <class T>
T* ScanFirst(const std::vector<engine::Ref<engine::Object>>& objects) {
    T* best = nullptr;
    // Read only once best is set, so the starting 0 never competes with a real serial.
    std::uint64_t serial = 0;
    for (const auto& ref : objects) {
        engine::Object* o = ref.Get();
        if (!o || !o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->Enabled() && (!best || c->CreationSerial() < serial)) {
                best = t;
                serial = c->CreationSerial();
            }
    }
    return best;
}

// Objects and components come and go (added to old objects too, destroyed alone or with their
// object, deactivated, disabled), with lookups asked for before, during and after: the kept lists
// always give what a scan of the world gives, in its order.
TEST(WorldLookup, KeptListsAnswerAsAScanOfTheWorld) {
    engine::World world;
    engine::Random random(7);
    std::vector<engine::Ref<engine::Object>> objects;
    // Lookups of two of the types start before anything exists; the others start midway.
    EXPECT_TRUE(world.FindAll<Base>().empty());
    EXPECT_EQ(world.FindFirst<IShootable>(), nullptr);
    std::vector<IShootable*> reused;
    for (int frame = 0; frame < 60; ++frame) {
        for (int op = 0; op < 12; ++op) {
            // The upper bound is exclusive, as the indexing by size() below relies on, so this
            // gives 0 to 6, and 0 and 1 both create.
            const int what = random.Range(0, 7);
            engine::Object* some = nullptr;
            if (!objects.empty()) some = objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))].Get();
            if (what <= 1 || !some) {
                engine::Object* parent = some && random.Range(0, 3) == 0 ? some : nullptr;
                engine::Object* o = world.CreateObject("O", parent && !parent->IsDestroying() ? parent : nullptr);
                // Appending at creation is what keeps this list in the order Scan must report.
                objects.emplace_back(o);
                if (random.Range(0, 2)) o->AddComponent<Derived>();
                if (random.Range(0, 2)) o->AddComponent<Other>();
                if (random.Range(0, 2)) o->AddComponent<Unrelated>();
            } else if (what == 2) {
                // Added later to an older object: found after the object's older components.
                if (!some->IsDestroying()) (random.Range(0, 2) ? static_cast<engine::Component*>(some->AddComponent<Base>())
                                                               : some->AddComponent<Other>());
            } else if (what == 3) {
                some->Destroy();
            } else if (what == 4 && !some->Components().empty()) {
                const auto& cs = some->Components();
                world.Destroy(cs[static_cast<std::size_t>(random.Range(0, static_cast<int>(cs.size())))].get());
            } else if (what == 5) {
                some->SetActive(!some->ActiveSelf());
            } else if (what == 6 && !some->Components().empty()) {
                engine::Component* c = some->Components().front().get();
                c->SetEnabled(!c->Enabled());
            }
        }
        // First lookup of these two types, made before the step, so their lists must take in
        // components that already exist, including ones whose destruction is still pending.
        if (frame == 20) {
            EXPECT_EQ(world.FindAll<Derived>(true), Scan<Derived>(objects, true));
            EXPECT_EQ(world.FindAll<Other>(), Scan<Other>(objects, false));
        }
        world.Step();
        std::erase_if(objects, [](const engine::Ref<engine::Object>& r) { return !r; });
        EXPECT_EQ(world.FindAll<Base>(), Scan<Base>(objects, false)) << "frame " << frame;
        EXPECT_EQ(world.FindAll<Base>(true), Scan<Base>(objects, true)) << "frame " << frame;
        // The same vector is passed in each frame, so the call has to replace its old contents
        // rather than append to them.
        world.FindAll(reused, true);
        EXPECT_EQ(reused, Scan<IShootable>(objects, true)) << "frame " << frame;
        EXPECT_EQ(world.FindFirst<IShootable>(), ScanFirst<IShootable>(objects)) << "frame " << frame;
        if (frame >= 20) {
            EXPECT_EQ(world.FindAll<Derived>(true), Scan<Derived>(objects, true)) << "frame " << frame;
            EXPECT_EQ(world.FindFirst<Other>(), ScanFirst<Other>(objects)) << "frame " << frame;
        }
    }
}

}  // namespace

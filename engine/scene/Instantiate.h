#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Template.h"

namespace engine {

class Object;
class World;

// Builds a copy of a template under the parent (a root when null) as one creation batch: every
// OnCreate of the copy runs after all its objects exist, and the template's references point
// into the new copy. Returns the new root, or null (with an error) when it can't be made.
Object* Instantiate(const Template& source, Object* parent = nullptr);
Object* Instantiate(const Template& source, const Vec3& position, const Quat& rotation, Object* parent = nullptr);
// Into a given world (the parent, when given, must belong to it).
Object* Instantiate(World& world, const Template& source, Object* parent = nullptr);

// A copy of a live object tree: written to data, then built as a template is. References to
// things outside the tree keep pointing at the same outside things.
Object* Instantiate(Object& original, Object* parent = nullptr);
Object* Instantiate(Object& original, const Vec3& position, const Quat& rotation, Object* parent = nullptr);

}  // namespace engine

/*
 * Keeps one queue of copies per tag and a list of tags ordered by latest request. OnFirstFrame
 * fills both, and until it has finished requests get null. A request looks only at the front of
 * its tag's queue: an inactive object there is reused, otherwise a new copy is made and other tags
 * are trimmed to make up for it. Positional spawns go straight back to the tail, while parented
 * ones stay out until ReturnToPool.
 */
#include "game/core/ObjectPool.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/scene/Instantiate.h"

void ObjectPool::OnCreate() {
    Singleton::OnCreate();  // a duplicate stops here
    // The templates start reading on loader threads now, while the rest of the scene loads, so
    // that the first frame only copies them.
    for (const Pool& pool : pools)
        if (!pool.templatePath.Empty() && engine::Resources::Check(pool.templatePath.Name()).empty())
            engine::Resources::Preload(GetWorld(), pool.templatePath.Name());
}

void ObjectPool::OnFirstFrame() {
    poolDictionary.clear();
    _poolByTag.clear();
    _tagUsageQueue.clear();
    for (const Pool& pool : pools) {
        // The first entry with a tag wins, so each tag has one queue and one place in the usage
        // list.
        if (_poolByTag.count(pool.tag)) {
            engine::Log::Error(fmt::format("ObjectPool: the tag \"{}\" is configured twice; the second entry is skipped",
                                           pool.tag));
            continue;
        }
        _poolByTag.emplace(pool.tag, pool);
        _tagUsageQueue.push_back(pool.tag);
        auto& queue = poolDictionary[pool.tag];
        // For a size of 20 this reserves 48 slots; a negative size counts as 0 and still gets 8.
        queue.reserve(static_cast<std::size_t>(std::max(pool.size, 0)) * 2 + 8);  // room for every copy out and back
        if (!pool.templateObject && pool.templatePath.Empty()) {
            engine::Log::Error(fmt::format("ObjectPool: the tag \"{}\" has no template", pool.tag));
            continue;
        }
        for (int i = 0; i < pool.size; ++i) {
            engine::Object* copy = MakeCopy(pool);
            // A copy that can't be made ends the filling of this tag only; the remaining pools are
            // still built.
            if (!copy) break;
            queue.emplace_back(copy);
        }
    }
    // Copies come back here from wherever they were used.
    GetTransform().ReserveChildren(GetTransform().ChildCount() * 2 + 16);
    _built = true;
}

// A live templateObject takes precedence over templatePath. The copy is switched off at once
// because inactive is what marks an object as free.
engine::Object* ObjectPool::MakeCopy(const Pool& pool) {
    engine::Object* copy = nullptr;
    if (engine::Object* original = pool.templateObject.Get()) {
        copy = engine::Instantiate(*original, &GetObject());
    } else if (auto t = pool.templatePath.Get()) {
        copy = engine::Instantiate(GetWorld(), *t, &GetObject());
    }
    if (copy) copy->SetActive(false);
    return copy;
}

engine::Object* ObjectPool::SpawnFromPool(const std::string& tag, const engine::Vec3& position, const engine::Quat& rotation,
                                          bool activate) {
    engine::Object* object = GetObjectToSpawn(tag, activate);
    if (!object) return nullptr;
    object->GetTransform().SetPosition(position);
    object->GetTransform().SetRotation(rotation);
    // Queued again while still in use, so the front is the object handed out longest ago. The tag
    // is known to exist here, since GetObjectToSpawn returned an object.
    poolDictionary[tag].emplace_back(object);
    return object;
}

engine::Object* ObjectPool::SpawnFromPool(const std::string& tag, const engine::Vec3& position,
                                          const engine::Vec3& eulerAngles, bool activate) {
    return SpawnFromPool(tag, position, engine::math::Euler(eulerAngles), activate);
}

// Does not queue the object again, so the pool can't hand it out a second time while the parent
// holds it.
engine::Object* ObjectPool::SpawnFromPool(const std::string& tag, engine::Object* parent, bool activate) {
    engine::Object* object = GetObjectToSpawn(tag, activate);
    if (!object) return nullptr;
    object->GetTransform().SetParent(parent, false);
    object->GetTransform().SetLocalPosition(engine::Vec3(0));
    object->GetTransform().SetLocalRotation(engine::math::Identity());
    return object;
}

bool ObjectPool::InQueue(const std::string& tag, const engine::Object* object) const {
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(), [&](const auto& r) { return r.Get() == object; });
}

void ObjectPool::ReturnToPool(const std::string& tag, engine::Object* object) {
    if (!object || object->IsDestroying()) return;
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        engine::Log::Warning(fmt::format("ObjectPool: cannot give back '{}' to the unknown tag \"{}\"", object->Name(), tag));
        return;
    }
    object->SetActive(false);
    object->GetTransform().SetParent(&GetObject(), false);
    // Objects from a positional spawn are already queued; a second entry would let one object be
    // handed out twice.
    if (!InQueue(tag, object)) it->second.emplace_back(object);
}

// Takes the object off the queue or makes a new one, and leaves it to the caller to queue it
// again. The result is null when the tag's template yields no copy.
engine::Object* ObjectPool::GetObjectToSpawn(const std::string& tag, bool activate) {
    if (!_built) {
        engine::Log::Warning(fmt::format("ObjectPool: \"{}\" was asked for before the pool was built", tag));
        return nullptr;
    }
    auto it = poolDictionary.find(tag);
    if (it == poolDictionary.end()) {
        engine::Log::Warning(fmt::format("ObjectPool: no pool has the tag \"{}\"", tag));
        return nullptr;
    }
    auto& queue = it->second;
    // Objects destroyed by their users leave the rotation.
    while (!queue.empty() && !queue.front()) queue.pop_front();
    // Must come before any trimming, which skips the head of the list and so spares the tag being
    // served.
    MoveTagToHead(tag);
    engine::Object* object = nullptr;
    // Idle objects behind a busy front are not searched for. With three queued and only the first
    // active, a fourth copy is made.
    if (queue.empty() || queue.front()->ActiveInHierarchy()) {
        object = InstantiateNewObjectWithTag(tag);
        RemoveObjectFromLeastUsed();
    } else {
        object = queue.front().Get();
        queue.pop_front();
    }
    if (object) object->SetActive(activate);
    return object;
}

void ObjectPool::MoveTagToHead(const std::string& tag) {
    const int index = GetIndexOfTag(tag);
    if (index <= 0) return;
    // Moves one tag forward and keeps the order of the rest: with A, B, C, D and index 2 the
    // result is C, A, B, D.
    std::rotate(_tagUsageQueue.begin(), _tagUsageQueue.begin() + index, _tagUsageQueue.begin() + index + 1);
}

int ObjectPool::GetIndexOfTag(const std::string& tag) const {
    auto it = std::find(_tagUsageQueue.begin(), _tagUsageQueue.end(), tag);
    return it == _tagUsageQueue.end() ? -1 : static_cast<int>(it - _tagUsageQueue.begin());
}

engine::Object* ObjectPool::InstantiateNewObjectWithTag(const std::string& tag) {
    auto it = _poolByTag.find(tag);
    if (it == _poolByTag.end()) return nullptr;
    engine::Object* copy = MakeCopy(it->second);
    if (!copy) return nullptr;
    copy->GetTransform().SetPosition(engine::Vec3(0));
    copy->GetTransform().SetRotation(engine::math::Identity());
    return copy;
}

// Walks from the least recently requested tag up to index 1, destroying at most one idle front
// object per tag. With four tags it visits 3, 2 and 1; with a single tag it does nothing.
void ObjectPool::RemoveObjectFromLeastUsed() {
    for (std::size_t i = _tagUsageQueue.size(); i-- > 1;) {
        auto it = poolDictionary.find(_tagUsageQueue[i]);
        if (it == poolDictionary.end()) continue;
        auto& queue = it->second;
        while (!queue.empty() && !queue.front()) queue.pop_front();
        // Requiring more than one entry means trimming never empties a queue.
        if (queue.size() > 1 && !queue.front()->ActiveInHierarchy()) {
            queue.front()->Destroy();
            queue.pop_front();
        }
    }
}

// An unknown tag counts as 0. Entries whose object was destroyed still count until they reach the
// front and are dropped.
std::size_t ObjectPool::QueueSize(const std::string& tag) const {
    auto it = poolDictionary.find(tag);
    return it == poolDictionary.end() ? 0 : it->second.size();
}

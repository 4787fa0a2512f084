#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "game/core/RingQueue.h"
#include "game/core/Singleton.h"

// Ready-made copies of often spawned objects (bullets, coins, effects, creatures), by string tag,
// handed out in turn. An object is free again once it is inactive; objects taken out under a
// parent come back through ReturnToPool.
class ObjectPool : public Singleton<ObjectPool> {
public:
    struct Pool {
        std::string tag;
        engine::Ref<engine::Object> templateObject;  // "template" is a C++ keyword
        int size = 0;
        // A template file under Resources, for objects not laid out in the scene; used when
        // templateObject is empty.
        engine::TemplateRef templatePath;

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("tag", tag);
            ar.Field("template", templateObject);
            ar.Field("size", size);
            ar.Field("templatePath", templatePath);
            // Every copy is made before the first frame: a huge size would take all the memory.
            if (ar.Reading() && size > kMaxSize)
                ar.Fail(fmt::format("size: at most {0} copies per pool, got {1}", kMaxSize, size));
        }
    };

    // Far above what any scene needs; they bound the copies made at start.
    static constexpr int kMaxSize = 10000;
    static constexpr long long kMaxTotalSize = 50000;

    std::vector<Pool> pools;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("pools", pools);
        if (!ar.Reading() || ar.Failed()) return;
        long long total = 0;
        for (const Pool& pool : pools) total += pool.size > 0 ? pool.size : 0;
        if (total > kMaxTotalSize)
            ar.Fail(fmt::format("pools: at most {0} copies in all, got {1}", kMaxTotalSize, total));
    }

    void OnCreate() override;
    void OnFirstFrame() override;

    // Placed at the position and rotation, activated as asked, and put back at the tail of its
    // tag's rotation. Null (with a warning) for an unknown tag or before the pool is built.
    engine::Object* SpawnFromPool(const std::string& tag, const engine::Vec3& position, const engine::Quat& rotation,
                                  bool activate = true);
    engine::Object* SpawnFromPool(const std::string& tag, const engine::Vec3& position, const engine::Vec3& eulerAngles,
                                  bool activate = true);
    // Moved under the parent and taken out of the rotation until given back.
    engine::Object* SpawnFromPool(const std::string& tag, engine::Object* parent, bool activate = true);
    // Deactivates the object, puts it back under the pool and into its tag's rotation (once).
    void ReturnToPool(const std::string& tag, engine::Object* object);

    engine::Object* GetObjectToSpawn(const std::string& tag, bool activate);
    void MoveTagToHead(const std::string& tag);
    int GetIndexOfTag(const std::string& tag) const;
    engine::Object* InstantiateNewObjectWithTag(const std::string& tag);
    void RemoveObjectFromLeastUsed();

    bool IsBuilt() const { return _built; }
    // The tag's rotation queue size (idle and busy objects).
    std::size_t QueueSize(const std::string& tag) const;
    const std::vector<std::string>& TagUsageQueue() const { return _tagUsageQueue; }

private:
    // A new inactive copy of the tag's template under the pool; null when it can't be made.
    engine::Object* MakeCopy(const Pool& pool);
    bool InQueue(const std::string& tag, const engine::Object* object) const;

    std::unordered_map<std::string, Pool> _poolByTag;
    std::vector<std::string> _tagUsageQueue;
    std::unordered_map<std::string, RingQueue<engine::Ref<engine::Object>>> poolDictionary;
    bool _built = false;
};

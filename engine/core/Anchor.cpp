/*
 * Hands out liveness records from one process-wide free list, threaded through nextFree, and takes
 * each back when its count reaches zero.
 */
#include "engine/core/Anchor.h"

#include <memory>
#include <new>
#include <vector>

namespace engine::detail {

namespace {

class AnchorPool {
public:
    Anchor* Acquire() {
        if (!_free) Grow();
        Anchor* a = _free;
        _free = a->nextFree;
        a->nextFree = nullptr;
        return a;
    }
    void Free(Anchor* a) {
        a->target = nullptr;
        a->nextFree = _free;
        _free = a;
    }

private:
    // Blocks are kept for good and never move, so record addresses stay valid while the list of
    // blocks grows.
    void Grow() {
        constexpr std::size_t kBlock = 1024;
        auto block = std::make_unique<Anchor[]>(kBlock);
        for (std::size_t i = 0; i < kBlock; ++i) {
            block[i].nextFree = _free;
            _free = &block[i];
        }
        _blocks.push_back(std::move(block));
    }
    Anchor* _free = nullptr;
    std::vector<std::unique_ptr<Anchor[]>> _blocks;
};

// Never destroyed: static events may release handles during program exit.
AnchorPool& Pool() {
    alignas(AnchorPool) static unsigned char storage[sizeof(AnchorPool)];
    static AnchorPool* pool = ::new (storage) AnchorPool();
    return *pool;
}

}  // namespace

Anchor* Anchor::Acquire(void* target, bool isComponent) {
    Anchor* a = Pool().Acquire();
    a->target = target;
    a->isComponent = isComponent;
    a->count = 1;  // the owner's own hold
    return a;
}

// With an owner and two handles the count is 3. The owner's release leaves 2, so the handles can
// still read the cleared target, and the last handle's release recycles the record.
void Anchor::Release() {
    if (--count == 0) Pool().Free(this);
}

}  // namespace engine::detail

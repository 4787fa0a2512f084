#include "engine/core/Event.h"

#include <mutex>

#include "engine/core/Component.h"

namespace engine::detail {

namespace {
// Constant-initialised, so static events of any translation unit can link in safely.
constinit EventBase* g_head = nullptr;
constinit std::uint64_t g_nextToken = 0;
// Components read from data on loader threads have events too. Recursive: clearing handlers may
// destroy objects that own events.
std::recursive_mutex& ListMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
}  // namespace

EventBase::EventBase() {
    std::lock_guard lock(ListMutex());
    _next = g_head;
    if (g_head) g_head->_prev = this;
    g_head = this;
}

EventBase::~EventBase() {
    std::lock_guard lock(ListMutex());
    if (_prev) _prev->_next = _next;
    if (_next) _next->_prev = _prev;
    if (g_head == this) g_head = _next;
    if (_life) *_life = nullptr;
}

std::shared_ptr<EventBase*> EventBase::LifeToken() {
    if (!_life) _life = std::make_shared<EventBase*>(this);
    return _life;
}

void EventBase::ClearAll() {
    std::lock_guard lock(ListMutex());
    for (EventBase* e = g_head; e; e = e->_next) e->Clear();
}

std::uint64_t NextToken() { return ++g_nextToken; }

Anchor* ComponentAnchor(Component* c) { return c ? c->GetAnchor() : nullptr; }

}  // namespace engine::detail

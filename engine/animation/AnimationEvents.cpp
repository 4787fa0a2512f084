#include "engine/animation/AnimationEvents.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

AnimationEvents::TableType& AnimationEvents::Table() {
    static TableType table;
    return table;
}

void AnimationEvents::AddEntry(std::string name, Matcher matches, Invoker invoker) {
    auto& entries = Table()[std::move(name)];
    for (Entry& e : entries)
        if (e.matches == matches) {
            e.invoke = std::move(invoker);
            return;
        }
    entries.push_back({matches, std::move(invoker)});
}

bool AnimationEvents::Has(std::string_view name) { return Table().find(name) != Table().end(); }

void AnimationEvents::ClearForTests() { Table().clear(); }

int AnimationEvents::Dispatch(Object& object, const AnimationClipEvent& event) {
    const auto it = Table().find(std::string_view(event.functionName));
    if (it == Table().end()) return 0;
    const auto& entries = it->second;
    int called = 0;
    // By index: a handler may add components to the object; those join from the next event.
    const auto& components = object.Components();
    const std::size_t count = components.size();
    for (std::size_t i = 0; i < count && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->IsDestroying() || !c->Enabled()) continue;
        for (const Entry& e : entries) {
            if (!e.matches(*c)) continue;
            World::Guard(c, event.functionName.c_str(), [&] { e.invoke(*c, event); });
            ++called;
            break;  // one call per component, even when a base and its derived type registered
        }
    }
    return called;
}

}  // namespace engine

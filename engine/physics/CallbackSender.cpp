/*
 * Copies an object's live behaviours into a list reused from batch to batch, and logs exceptions
 * reported against a behaviour.
 */
#include "engine/physics/CallbackSender.h"

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

#include <memory>

namespace eng {
namespace {

// Held by pointer so that an outer batch's list_ stays valid when a nested batch grows the pool.
std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>>& Pool() {
    static std::vector<std::unique_ptr<std::vector<Ref<Behaviour>>>> pool;
    return pool;
}
std::size_t depth = 0;

} // namespace

CallbackSender::Batch::Batch(GameObject& object) {
    auto& pool = Pool();
    if (depth == pool.size())
        pool.push_back(std::make_unique<std::vector<Ref<Behaviour>>>());
    // A batch opened inside another takes index 1 while the outer keeps 0, so batches must end in
    // reverse order.
    list_ = pool[depth++].get();
    list_->clear();
    for (const auto& c : object.Components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && !b->IsDestroying())
            list_->emplace_back(b);
}

CallbackSender::Batch::~Batch() {
    // Drops the references now but keeps the capacity for the next batch at this depth.
    list_->clear();
    --depth;
}

void CallbackSender::Report(const Behaviour& b, std::string_view step, const char* what) {
    const std::string_view type = b.Type() ? b.Type()->Name() : std::string_view("Behaviour");
    if (what)
        Log::Error("Exception in {}.{} on '{}': {}", type, step, b.Name(), what);
    else
        Log::Error("Exception in {}.{} on '{}'", type, step, b.Name());
}

} // namespace eng

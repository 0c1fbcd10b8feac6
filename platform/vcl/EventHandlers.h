// An event that several parties listen to at once.
//
// The class library's events hold one handler, which the next assignment
// replaces and any party can clear. Where two windows must each hear one
// event of a shared control, each subscribes instead: Subscribe gives the
// caller a subscription, and dropping that subscription (its destructor or
// Reset) removes that one handler and no other. List and subscription may go
// in either order: a subscription that outlives its list removes nothing.
//
// Raising calls the handlers in the order they subscribed. A handler may
// subscribe or unsubscribe (itself or another) while the event is raised: a
// handler removed meanwhile is not called, one added meanwhile waits for the
// next raise, and a list deleted by a handler stops the raise.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TEventSubscription {
public:
    TEventSubscription() = default;
    explicit TEventSubscription(std::function<void()> remove) : remove_(std::move(remove)) {}
    TEventSubscription(TEventSubscription&& other) noexcept : remove_(std::exchange(other.remove_, nullptr)) {}
    TEventSubscription& operator=(TEventSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            remove_ = std::exchange(other.remove_, nullptr);
        }
        return *this;
    }
    TEventSubscription(const TEventSubscription&) = delete;
    TEventSubscription& operator=(const TEventSubscription&) = delete;
    ~TEventSubscription() { Reset(); }

    // Removes the handler (once); afterwards the subscription holds nothing.
    void Reset() {
        if (auto remove = std::exchange(remove_, nullptr)) remove();
    }
    bool Active() const { return static_cast<bool>(remove_); }

private:
    std::function<void()> remove_;
};

template <class Event>
class TEventHandlers {
public:
    TEventHandlers() = default;
    TEventHandlers(const TEventHandlers&) = delete;
    TEventHandlers& operator=(const TEventHandlers&) = delete;
    ~TEventHandlers() {
        if (state_) state_->alive = false;
    }

    [[nodiscard]] TEventSubscription Subscribe(Event handler) {
        if (!state_) state_ = std::make_shared<State>();
        const int id = state_->next++;
        state_->handlers.emplace(id, std::move(handler));
        std::weak_ptr<State> weak = state_;
        return TEventSubscription([weak, id] {
            if (auto s = weak.lock()) s->handlers.erase(id);
        });
    }

    bool Empty() const { return !state_ || state_->handlers.empty(); }
    int Count() const { return state_ ? static_cast<int>(state_->handlers.size()) : 0; }

    template <class... Args>
    void Raise(Args&&... args) {
        if (Empty()) return;
        // The state stays for the length of the raise, also when a handler
        // deletes the control that holds the list.
        std::shared_ptr<State> s = state_;
        std::vector<int> ids;
        ids.reserve(s->handlers.size());
        for (const auto& entry : s->handlers) ids.push_back(entry.first);
        for (int id : ids) {
            if (!s->alive) return;
            auto it = s->handlers.find(id);
            if (it == s->handlers.end()) continue;
            Event handler = it->second;
            handler(args...);
        }
    }

private:
    struct State {
        std::map<int, Event> handlers;
        int next = 0;
        bool alive = true;
    };
    std::shared_ptr<State> state_;
};

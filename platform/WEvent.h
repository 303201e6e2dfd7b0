// Named events with handler chains: the newest handler runs first and the
// first one that returns true stops the rest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class WCanvas;
class WObject;

// An opaque handle of a tree node; null when there is none.
class WTreeNode {
public:
    WTreeNode() = default;
    explicit WTreeNode(void* item) : item_(item) {}
    void* Item() const { return item_; }
    explicit operator bool() const { return item_ != nullptr; }
    friend bool operator==(WTreeNode a, WTreeNode b) { return a.item_ == b.item_; }

private:
    void* item_ = nullptr;
};

// What an event carries. Each event fills the fields that concern it.
struct WEventData {
    WObject* source = nullptr;
    int x = 0;            // mouse events: position in the source's client coordinates
    int y = 0;
    int keyCode = 0;      // key events: virtual key code (46 is Delete)
    WTreeNode node;       // tree events: the node under the mouse or newly selected
    WCanvas* canvas = nullptr;  // paint events: the canvas of the control's surface
    int exitCode = 0;     // application events
    bool abort = false;   // start event: set to skip the run event
};

// An event without handlers is one pointer: every form and control carries
// several, most of them never connected.
class WEvent {
public:
    using Handler = std::function<bool(WEventData&)>;
    using HandlerId = std::uint32_t;

    WEvent() = default;
    WEvent(const WEvent&) = delete;
    WEvent& operator=(const WEvent&) = delete;
    ~WEvent() { DisconnectAll(); }

    HandlerId Connect(Handler handler)
    {
        newest_ = std::make_unique<Link>(Link{++lastId_, std::move(handler), std::move(newest_)});
        return newest_->id;
    }
    void Disconnect(HandlerId id)
    {
        for (std::unique_ptr<Link>* link = &newest_; *link; link = &(*link)->older)
            if ((*link)->id == id) {
                *link = std::move((*link)->older);
                return;
            }
    }
    void DisconnectAll()
    {
        while (newest_) newest_ = std::move(newest_->older);
    }
    bool HasHandlers() const { return newest_ != nullptr; }

    // Runs the handlers newest first until one returns true; returns whether
    // one did. Handlers may connect or disconnect while it runs: the chain
    // seen is the one at the start of the call.
    bool Fire(WEventData& data) const
    {
        if (!newest_) return false;
        std::vector<Handler> chain;
        for (const Link* link = newest_.get(); link; link = link->older.get()) chain.push_back(link->handler);
        for (const Handler& handler : chain)
            if (handler(data)) return true;
        return false;
    }
    bool Fire() const
    {
        WEventData data;
        return Fire(data);
    }

private:
    struct Link {
        HandlerId id;
        Handler handler;
        std::unique_ptr<Link> older;
    };
    std::unique_ptr<Link> newest_;
    // Ids are unique over all events, so none needs a counter of its own.
    inline static HandlerId lastId_ = 0;
};

// A handler that runs owner's member function with the event's data.
template <typename Owner, typename Class>
WEvent::Handler MemberHandler(Owner* owner, bool (Class::*handler)(WEventData&))
{
    return [owner, handler](WEventData& data) { return (owner->*handler)(data); };
}

// The handlers one object bound to other objects' events (a window to its
// form's and controls' events), unbound together while those events still
// exist: the owner calls DisconnectAll when its window goes.
class WEventBindings {
public:
    WEventBindings() = default;
    WEventBindings(const WEventBindings&) = delete;
    WEventBindings& operator=(const WEventBindings&) = delete;

    void Bind(WEvent& event, WEvent::Handler handler)
    {
        bindings_.push_back({&event, event.Connect(std::move(handler))});
    }
    void DisconnectAll()
    {
        for (const Binding& binding : bindings_) binding.event->Disconnect(binding.id);
        bindings_.clear();
    }

private:
    struct Binding {
        WEvent* event;
        WEvent::HandlerId id;
    };
    std::vector<Binding> bindings_;
};

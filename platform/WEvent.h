// Named events with handler chains: the newest handler runs first and the
// first one that returns true stops the rest.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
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

class WEvent {
public:
    using Handler = std::function<bool(WEventData&)>;
    using HandlerId = std::uint32_t;

    HandlerId Connect(Handler handler)
    {
        handlers_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    void Disconnect(HandlerId id)
    {
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void DisconnectAll() { handlers_.clear(); }
    bool HasHandlers() const { return !handlers_.empty(); }

    // Runs the handlers newest first until one returns true; returns whether
    // one did. Handlers may connect or disconnect while it runs: the chain
    // seen is the one at the start of the call.
    bool Fire(WEventData& data) const
    {
        const std::vector<Entry> chain = handlers_;
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            if (it->handler(data)) return true;
        return false;
    }
    bool Fire() const
    {
        WEventData data;
        return Fire(data);
    }

private:
    struct Entry {
        HandlerId id;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    HandlerId lastId_ = 0;
};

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

// Marks the stretches where the toolkit has called into the program's
// handlers. A window destroyed by such a handler cannot delete its widgets at
// once (the toolkit is still inside one of them), so it hands them to the
// toolkit's deferred deletion, which the message loop and the run operation
// carry out.
#pragma once

class EventDispatchScope {
public:
    EventDispatchScope() { ++depth_; }
    ~EventDispatchScope() { --depth_; }
    EventDispatchScope(const EventDispatchScope&) = delete;
    EventDispatchScope& operator=(const EventDispatchScope&) = delete;
    static bool Active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Deletes the toolkit objects handed to deferred deletion (when no handler
// still runs inside them).
void FlushToolkitDeletions();

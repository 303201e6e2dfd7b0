// The root of the class library's objects: what the deferred-deletion queue and
// the event sources hold.
#pragma once

class WObject {
public:
    WObject() = default;
    virtual ~WObject() = default;
    WObject(const WObject&) = delete;
    WObject& operator=(const WObject&) = delete;
};

// Deletes the object and clears the pointer that owned it.
template <class T>
void DeleteAndClear(T*& pointer)
{
    delete pointer;
    pointer = nullptr;
}

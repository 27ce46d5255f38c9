// Weak handles: a reference that reads as empty once its target has been destroyed.
#pragma once

#include <memory>

namespace Fennick::Platform {

// Base of everything a weak handle can point at. Copying gives the copy an identity of its own.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) : _life(std::make_shared<char>(0)) {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    bool IsAlive() const { return _life != nullptr; }

protected:
    // Called when the object is destroyed: every weak handle to it reads empty from now on.
    void EndLife() { _life.reset(); }

private:
    template <class T>
    friend class Weak;
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* target) {  // NOLINT(google-explicit-constructor): a handle stands in for a pointer
        if (target != nullptr && target->_life) {
            _target = target;
            _life = target->_life;
        }
    }

    T* Get() const { return _life.expired() ? nullptr : _target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Weak& o) const { return Get() == o.Get(); }
    void Reset() { *this = Weak(); }

private:
    T* _target = nullptr;
    std::weak_ptr<char> _life;
};

}  // namespace Fennick::Platform

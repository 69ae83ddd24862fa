#pragma once

#include <new>
#include <utility>

namespace engine {

// A static object that static destruction leaves alone. A singleton's slot
// kept in one is emptied only by the engine's orderly end (engine::shutdown),
// so no destructor run at process exit frees it a second time or reaches it
// after it has gone, whatever order the statics of the process end in.
template <typename T>
class NoDestructor {
public:
    template <typename... Args>
    explicit NoDestructor(Args&&... args) {
        new (storage_) T(std::forward<Args>(args)...);
    }
    NoDestructor(const NoDestructor&) = delete;
    NoDestructor& operator=(const NoDestructor&) = delete;

    T& operator*() { return *get(); }
    T* operator->() { return get(); }
    T* get() { return std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace engine

#pragma once
// Reference-counted object handles. A nil handle raises NilObjectException when it is used,
// as every object reference does in the class library.

#include <cstddef>
#include <memory>
#include <utility>

#include "classlib/core/Exceptions.h"

namespace classlib {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : p_(other.shared()) {}

    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return p_ != nullptr; }
    bool IsNil() const { return p_ == nullptr; }

    T* get() const { return p_.get(); }
    const std::shared_ptr<T>& shared() const { return p_; }

    // A checked cast: nil when the object is not of class U.
    template <class U>
    Ref<U> As() const { return Ref<U>(std::dynamic_pointer_cast<U>(p_)); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

private:
    T& Deref() const
    {
        if (!p_)
            throw NilObjectException();
        return *p_;
    }
    std::shared_ptr<T> p_;
};

template <class T, class... Args>
Ref<T> New(Args&&... args)
{
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

} // namespace classlib

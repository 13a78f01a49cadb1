#pragma once
// Ownership of Firebird's interfaces: reference-counted handles and disposable statuses.

#include <firebird/Interface.h>

#include <utility>

namespace korva::db::firebird {

// Holds one reference to a Firebird interface and releases it on destruction.
// Firebird itself releases a transaction on commit()/rollback(), a cursor on close(),
// a statement on free() and an attachment on detach() when they succeed: call forget() then.
template <class Interface>
class Ref {
public:
    Ref() = default;
    explicit Ref(Interface* handle) : handle_(handle) {}
    ~Ref() { reset(); }

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    Ref(Ref&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, nullptr);
        }
        return *this;
    }

    // A second reference to an interface that someone else owns.
    static Ref share(Interface* handle)
    {
        if (handle)
            handle->addRef();
        return Ref(handle);
    }

    Interface* get() const { return handle_; }
    Interface* operator->() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

    void forget() { handle_ = nullptr; }
    void reset()
    {
        if (handle_)
            std::exchange(handle_, nullptr)->release();
    }

private:
    Interface* handle_ = nullptr;
};

// A status whose errors are thrown as Firebird::FbException; disposed on destruction.
class Status {
public:
    explicit Status(Firebird::IMaster* master) : wrapper_(master->getStatus()) {}
    ~Status() { wrapper_.dispose(); }

    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::ThrowStatusWrapper* get() { return &wrapper_; }

private:
    Firebird::ThrowStatusWrapper wrapper_;
};

// Disposes a builder (of parameter blocks or of metadata) on destruction.
template <class Disposable>
class Disposer {
public:
    explicit Disposer(Disposable* object) : object_(object) {}
    ~Disposer()
    {
        if (object_)
            object_->dispose();
    }
    Disposer(const Disposer&) = delete;
    Disposer& operator=(const Disposer&) = delete;

    Disposable* operator->() const { return object_; }

private:
    Disposable* object_;
};

}  // namespace korva::db::firebird

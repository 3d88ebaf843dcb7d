// Subscription: a scoped connection to a stream, and CompositeDisposable, a bag of them.
// Not a stream: see Observable.h. A Subscription disposes what it holds when it is destroyed or
// Dispose() is called, once; moving it moves the connection. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine::Rx {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : _dispose(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : _dispose(std::exchange(other._dispose, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            _dispose = std::exchange(other._dispose, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        // Clear before calling: disposing may reach back here (a stream that ends itself).
        if (auto dispose = std::exchange(_dispose, nullptr)) dispose();
    }
    bool IsDisposed() const { return !_dispose; }

    // Hands the connection to a bag that ends it later (an object's lifetime, usually).
    template <class Bag>
    void AddTo(Bag& bag) && {
        bag.Add(std::move(*this));
    }

private:
    std::function<void()> _dispose;
};

// Holds subscriptions until it is disposed; adding to a disposed bag disposes at once.
class CompositeDisposable {
public:
    CompositeDisposable() = default;
    CompositeDisposable(const CompositeDisposable&) = delete;
    CompositeDisposable& operator=(const CompositeDisposable&) = delete;
    ~CompositeDisposable() { Dispose(); }

    void Add(Subscription subscription) {
        if (_disposed) {
            subscription.Dispose();
            return;
        }
        _items.push_back(std::move(subscription));
    }
    // Ends every subscription, newest last; the bag stays disposed.
    void Dispose() {
        _disposed = true;
        // A disposal can add to the bag (a stream completing into a new subscription): take the list.
        while (!_items.empty()) {
            std::vector<Subscription> items = std::move(_items);
            _items.clear();
            for (auto& s : items) s.Dispose();
        }
    }
    // Ends every subscription but keeps the bag open for new ones.
    void Clear() {
        std::vector<Subscription> items = std::move(_items);
        _items.clear();
        for (auto& s : items) s.Dispose();
    }
    bool IsDisposed() const { return _disposed; }
    std::size_t Count() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
    bool _disposed = false;
};

}  // namespace Engine::Rx

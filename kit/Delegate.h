// Delegate<Args...>: a list of callbacks that are all called, in the order added, when it is
// invoked. Not a stream: no subscriptions, nothing to dispose; whoever holds the delegate holds its
// callbacks. Callbacks added while it is invoked first run on the next Invoke. Main thread only.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Vantrel::TovikKit {

template <class... Args>
class Delegate {
public:
    using Callback = std::function<void(Args...)>;

    void Add(Callback callback) {
        if (callback) _callbacks.push_back(std::move(callback));
    }
    Delegate& operator+=(Callback callback) {
        Add(std::move(callback));
        return *this;
    }
    void Invoke(Args... args) const {
        const std::vector<Callback> snapshot = _callbacks;  // a callback may add to this list
        for (const Callback& callback : snapshot)
            callback(args...);
    }
    std::size_t Count() const { return _callbacks.size(); }
    void Clear() { _callbacks.clear(); }

private:
    std::vector<Callback> _callbacks;
};

}  // namespace Vantrel::TovikKit

// MessageBroker: the process-wide hub; one channel per message type, publish and receive by type.
// Not a queue: Publish delivers synchronously to the channel's subscribers, in subscription order.
// Publishing on a channel nobody listens to costs one lookup and allocates nothing.
#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "engine/rx/Subject.h"

namespace Engine::Rx {

class MessageBroker {
public:
    MessageBroker() = default;
    MessageBroker(const MessageBroker&) = delete;
    MessageBroker& operator=(const MessageBroker&) = delete;

    // The broker of the running Runtime.
    static MessageBroker& Default();

    template <class T>
    void Publish(const T& message) {
        auto it = _channels.find(std::type_index(typeid(T)));
        if (it != _channels.end()) static_cast<Channel<T>&>(*it->second).subject.OnNext(message);
    }
    template <class T>
    Observable<T> Receive() {
        return ChannelOf<T>().subject.AsObservable();
    }

private:
    struct ChannelBase {
        virtual ~ChannelBase() = default;
    };
    template <class T>
    struct Channel final : ChannelBase {
        Subject<T> subject;
    };
    template <class T>
    Channel<T>& ChannelOf() {
        auto& slot = _channels[std::type_index(typeid(T))];
        if (!slot) slot = std::make_unique<Channel<T>>();
        return static_cast<Channel<T>&>(*slot);
    }

    std::unordered_map<std::type_index, std::unique_ptr<ChannelBase>> _channels;
};

}  // namespace Engine::Rx

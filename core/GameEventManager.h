// GameEventManager: the game event bus over the process-wide message hub. Two channels that never
// mix: plain announcements (a GameEvent) and announcements with a value (GameEventData).
// Not a queue: Notify has run every subscriber of the event, in subscription order, when it
// returns. Subscribers bind their subscriptions to their own object. Main thread only.
#pragma once

#include <any>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "core/GameEvent.h"
#include "core/GameEventData.h"
#include "engine/rx/MessageBroker.h"

namespace Zumbra {

class GameEventManager {
public:
    static void Notify(GameEvent gameEvent) { Engine::Rx::MessageBroker::Default().Publish(gameEvent); }

    template <class T>
    static void Notify(GameEvent gameEvent, T value) {
        Engine::Rx::MessageBroker::Default().Publish(GameEventData{gameEvent, std::any(std::move(value))});
    }

    // One signal for every later plain announcement of `gameEvent`.
    static Engine::Rx::Observable<Engine::Rx::Unit> OnReceivedAsObservable(GameEvent gameEvent) {
        return Engine::Rx::MessageBroker::Default()
            .Receive<GameEvent>()
            .Where([gameEvent](GameEvent e) { return e == gameEvent; })
            .AsUnit();
    }

    // Every later plain announcement, whichever it is: one subscription for a subscriber that reacts
    // to several (in the place among the subscribers that several made at once would have).
    static Engine::Rx::Observable<GameEvent> OnAnyReceivedAsObservable() {
        return Engine::Rx::MessageBroker::Default().Receive<GameEvent>();
    }

    // One signal for every later plain announcement of any of `gameEvents`.
    static Engine::Rx::Observable<Engine::Rx::Unit> OnReceivedAsObservable(std::vector<GameEvent> gameEvents) {
        return Engine::Rx::MessageBroker::Default()
            .Receive<GameEvent>()
            .Where([events = std::move(gameEvents)](GameEvent e) {
                for (GameEvent wanted : events)
                    if (wanted == e) return true;
                return false;
            })
            .AsUnit();
    }
    static Engine::Rx::Observable<Engine::Rx::Unit> OnReceivedAsObservable(std::initializer_list<GameEvent> gameEvents) {
        return OnReceivedAsObservable(std::vector<GameEvent>(gameEvents));
    }

    // The value of every later value announcement of `gameEvent`; an empty value gives T{}. A value
    // of another type is a programming error.
    template <class T>
    static Engine::Rx::Observable<T> OnReceivedAsObservable(GameEvent gameEvent) {
        return Engine::Rx::MessageBroker::Default()
            .Receive<GameEventData>()
            .Where([gameEvent](const GameEventData& d) { return d.EventType == gameEvent; })
            .Select([](const GameEventData& d) -> T {
                if (!d.Value.has_value()) return T{};
                const T* value = std::any_cast<T>(&d.Value);
                assert(value && "game event value of another type");
                return value ? *value : T{};
            });
    }
};

}  // namespace Zumbra

// ScreenStandIn: stands in for the screen manager until the screens exist: it publishes Start at the
// first touch once the level is ready (the tuning values have arrived, or 5 s have passed, as the
// loading screen would wait), and reloads the main scene after Result. Not a screen: it draws nothing.
// Remove it when the screens arrive.
#pragma once

#include "engine/scene/Component.h"

namespace Swarm::App {

class ScreenStandIn : public Engine::Component {
public:
    static constexpr double MaxWaitForTuning = 5.0;  // seconds of real time

    bool Started() const { return _started; }

protected:
    void OnCreate() override;
    void Update() override;

private:
    double _openedAt = 0;
    bool _started = false;
    bool _reloading = false;
};

}  // namespace Swarm::App

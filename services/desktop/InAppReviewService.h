// InAppReviewService: the app store's in-app review flow on the desktop, where there is no store:
// it reports "not supported", so the game falls back to its own review dialog. Tests can make it
// supported, and make its flow fail, to follow the other paths. Counts the flows it ran. One per
// Runtime (Instance()); main thread only.
#pragma once

#include "engine/Globals.h"

namespace Desktop {

class InAppReviewService {
public:
    static InAppReviewService& Instance() { return Engine::Globals::Of<InAppReviewService>(); }

    bool IsSupported() const { return _supported; }
    // Requests and launches the review sheet; whether it could be shown.
    bool RunFlow() {
        ++_flows;
        return _flowSucceeds;
    }
    int Flows() const { return _flows; }

    // Test seams.
    void SetSupported(bool supported) { _supported = supported; }
    void SetFlowSucceeds(bool succeeds) { _flowSucceeds = succeeds; }

private:
    bool _supported = false;
    bool _flowSucceeds = true;
    int _flows = 0;
};

}  // namespace Desktop

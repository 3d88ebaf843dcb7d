// ReviewManager: asks for a store review when the title shows on one of the designer's review
// levels (AppConst::RequestReviewLevels), unless the player has reviewed (HasReviewed). It tries the
// store's in-app review first; when that cannot be shown (always on the desktop) the game's own
// review dialog is offered, whose Yes opens the store page and sets HasReviewed. Asked at most once
// per run, so retrying a listed level does not bring the request back every time. Static; its state
// lives in the Runtime's globals. Main thread only.
#pragma once

#include "engine/Globals.h"

namespace Zumbra {

class ReviewManager {
public:
    static void RequestReviewIfNeed();
    // Whether the request was made in this run.
    static bool AskedThisRun() { return S().asked; }

private:
    static void ShowOwnReviewDialog();

    struct State {
        bool asked = false;
    };
    static State& S() { return Engine::Globals::Of<State>(); }
};

}  // namespace Zumbra

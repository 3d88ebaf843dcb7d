// AndroidInAppReviewManager: the app store's in-app review flow. Review(onFinish) runs it when the
// service is supported and reports whether the store's review sheet could be shown (not whether the
// player rated); when not supported it reports false at once. On the desktop the service is
// Desktop::InAppReviewService, which is not supported. Not the rules of when to ask: see
// Zumbra::ReviewManager. One per run, in the Runtime's globals (so it outlives every scene);
// Initialize once at application start. Main thread only.
#pragma once

#include <functional>

#include "engine/Globals.h"

class AndroidInAppReviewManager {
public:
    static void Initialize();
    static AndroidInAppReviewManager& Instance() { return Engine::Globals::Of<AndroidInAppReviewManager>(); }

    bool IsSupported() const;
    // `onFinish` may be empty.
    void Review(const std::function<void(bool)>& onFinish);
};

// AndroidInAppReviewManager: the review flow over the platform's service.
#include "services/AndroidInAppReviewManager.h"

#include "services/desktop/InAppReviewService.h"

void AndroidInAppReviewManager::Initialize() {
    (void)Instance();
    (void)Desktop::InAppReviewService::Instance();  // the service's client, made with the manager
}

bool AndroidInAppReviewManager::IsSupported() const { return Desktop::InAppReviewService::Instance().IsSupported(); }

void AndroidInAppReviewManager::Review(const std::function<void(bool)>& onFinish) {
    const bool shown = IsSupported() && Desktop::InAppReviewService::Instance().RunFlow();
    if (onFinish) onFinish(shown);
}

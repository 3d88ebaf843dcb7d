// ReviewManager: when to ask for a review.
#include "ui/ReviewManager.h"

#include <algorithm>

#include "core/AppConst.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "services/AndroidInAppReviewManager.h"

namespace Zumbra {

void ReviewManager::RequestReviewIfNeed() {
    if (SaveData::HasReviewed() || S().asked) return;
    const auto& levels = AppConst::RequestReviewLevels();
    if (std::find(levels.begin(), levels.end(), PlayData::Instance().PlayingLevel) == levels.end()) return;
    S().asked = true;
    AndroidInAppReviewManager::Instance().Review([](bool shown) {
        if (shown)
            SaveData::SetHasReviewed(true);
        else
            ShowOwnReviewDialog();
    });
}

void ReviewManager::ShowOwnReviewDialog() {
    // The game's review dialog comes with the dialog manager; until then nothing is offered.
}

}  // namespace Zumbra

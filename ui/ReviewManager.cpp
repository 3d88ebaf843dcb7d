// ReviewManager: when to ask for a review.
#include "ui/ReviewManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/AppConst.h"
#include "core/PlayData.h"
#include "core/SaveData.h"
#include "services/AndroidInAppReviewManager.h"
#include "ui/DialogManager.h"

namespace Zumbra {

// Checks the saved flag, this run's flag and the level list, then tries the store's own sheet,
// whose callback either records the review or falls back to the game's dialog.
void ReviewManager::RequestReviewIfNeed() {
    if (SaveData::HasReviewed() || S().asked) return;
    const auto& levels = AppConst::RequestReviewLevels();
    if (std::find(levels.begin(), levels.end(), PlayData::Instance().PlayingLevel) == levels.end()) return;
    // Set before the call, so a second request made while the callback is pending stops at the
    // first check.
    S().asked = true;
    AndroidInAppReviewManager::Instance().Review([](bool shown) {
        if (shown) {
            SaveData::SetHasReviewed(true);
            SaveData::Flush();
        } else
            ShowOwnReviewDialog();
    });
}

void ReviewManager::ShowOwnReviewDialog() {
    if (UI::DialogManager* dialogs = UI::DialogManager::Instance())
        dialogs->ShowReviewDialog();
    else
        spdlog::warn("Review: no dialog manager in this scene; the review dialog is not offered");
}

}  // namespace Zumbra

// ConsentDialog: the kit's consent dialog: whether the player lets analytics run, kept in
// consent.json in the data directory, its opened and closed notifications, and its list of privacy
// links. Not drawn here: the window shows it while IsOpen() and calls Close with the answer;
// headless runs and tests answer through KitSettings or Close. Static; main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/Delegate.h"

namespace Vantrel::TovikKit {

class ConsentDialog {
public:
    static constexpr const char* FileName = "consent.json";

    // Reads the answer kept in `path` (the kit does this at start-up). A missing file means no
    // answer; a damaged one is logged and means no answer.
    static void LoadAnswer(const std::filesystem::path& path);
    static std::filesystem::path DefaultPath();

    // Shows the dialog: at first start, and when the player asks for the privacy settings.
    static void Open();
    static bool IsOpen() { return _open; }
    // The player's answer: kept (written to the file it was loaded from), then the dialog closes.
    static void Close(bool analyticsConsentGranted);

    // False until the player has granted it.
    static bool IsAnalyticsConsentGranted() { return _answer.value_or(false); }
    static bool HasAnswer() { return _answer.has_value(); }
    // Whether data-protection consent applies to this player (set by the kit's settings).
    static bool IsGdprApplicable() { return _gdprApplicable; }
    static void SetGdprApplicable(bool applies) { _gdprApplicable = applies; }

    // The privacy pages the dialog offers; handlers of the opened notification may change it.
    static std::vector<std::string>& PrivacyLinks() { return _privacyLinks; }

    // Every later opening and closing, for the rest of the run.
    static void AddOpenedListener(std::function<void()> listener) { _opened.Add(std::move(listener)); }
    static void AddClosedListener(std::function<void()> listener) { _closed.Add(std::move(listener)); }

    static void ResetForTests();

private:
    static inline std::optional<bool> _answer;
    static inline std::filesystem::path _path;
    static inline bool _open = false;
    static inline bool _gdprApplicable = true;
    static inline std::vector<std::string> _privacyLinks;
    static inline Delegate<> _opened;
    static inline Delegate<> _closed;
};

}  // namespace Vantrel::TovikKit

// AnalyticsSettings: the designers' choice of which analytics sinks hear which of the kit's event
// lists, from content ("Vantrel.AnalyticsSettings"), loaded on first use and kept for the run. The
// game-analytics sink is always on the standard list and has no switch here. A missing or bad field
// is logged with its name and keeps the default. Read by SdkInitializer at start-up.
#pragma once

#include <string>

namespace Vantrel::TovikKitIntegration {

class AnalyticsSettings {
public:
    static constexpr const char* ResourcePath = "Vantrel.AnalyticsSettings";

    AnalyticsSettings() = default;
    AnalyticsSettings(bool adjustStandard, bool adjustUA, bool firebaseStandard, bool firebaseUA)
        : _adjustRegisterForStandardEvents(adjustStandard),
          _adjustRegisterForUAEvents(adjustUA),
          _firebaseRegisterForStandardEvents(firebaseStandard),
          _firebaseRegisterForUAEvents(firebaseUA) {}

    // The loaded asset (loading it on first use).
    static const AnalyticsSettings& Instance();
    // Reads a JSON text into `out`; returns the number of problems logged under `assetName`.
    static int Parse(const std::string& assetName, const std::string& text, AnalyticsSettings& out);
    // Replaces the asset in use (tests).
    static void Set(const AnalyticsSettings& settings);

    bool AdjustRegisterForStandardEvents() const { return _adjustRegisterForStandardEvents; }
    bool AdjustRegisterForUAEvents() const { return _adjustRegisterForUAEvents; }
    bool FirebaseRegisterForStandardEvents() const { return _firebaseRegisterForStandardEvents; }
    bool FirebaseRegisterForUAEvents() const { return _firebaseRegisterForUAEvents; }

private:
    // The attribution service takes only its own event tokens, so it stays off the standard list
    // (whose level events are named, not tokens) unless the designers say otherwise.
    bool _adjustRegisterForStandardEvents = false;
    bool _adjustRegisterForUAEvents = true;
    bool _firebaseRegisterForStandardEvents = true;
    bool _firebaseRegisterForUAEvents = true;
};

}  // namespace Vantrel::TovikKitIntegration

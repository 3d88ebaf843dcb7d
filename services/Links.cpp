// Links: loading the addresses.
#include "services/Links.h"

#include <optional>

#include <spdlog/spdlog.h>

#include "engine/Globals.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "services/UrlOpener.h"

namespace Zumbra {

namespace {
// Loads the game's web addresses from a JSON resource on first use and keeps them for the run.
// Parse fills the fields one by one, and a bad one does not stop the others. The optional tells
// "not loaded yet" from "loaded, but empty".
struct LoadedLinks {
    std::optional<Links::Values> values;
};
std::optional<Links::Values>& Loaded() { return Engine::Globals::Of<LoadedLinks>().values; }
}  // namespace

int Links::Parse(const std::string& assetName, const std::string& text, Values& out) {
    const nlohmann::json j = Engine::FieldReader::ParseObject(assetName, text);
    if (j.is_null()) return 1;
    Engine::FieldReader r(assetName, "", j);
    int refused = 0;
    const auto address = [&](const char* field, std::string& value) {
        // Read into a local first, so a refused address never reaches `out`; its field keeps what
        // it held before, which is empty for the fresh Values that Instance passes.
        std::string read;
        if (!r.Read(field, read, true)) return;
        if (!UrlOpener::IsAllowed(read)) {
            spdlog::warn("Content: {}: field {}: \"{}\" is not an https address; left empty", assetName,
                         field, read.substr(0, 200));
            ++refused;
            return;
        }
        value = read;
    };
    address("store", out.store);
    address("twitter", out.twitter);
    address("instagram", out.instagram);
    address("facebook", out.facebook);
    address("youtube", out.youtube);
    address("website", out.website);
    r.ReportUnread();
    return r.Problems() + refused;
}

const Links::Values& Links::Instance() {
    auto& loaded = Loaded();
    if (!loaded) {
        Values values;
        if (auto text = Engine::Resources::LoadText(ResourcePath)) Parse(ResourcePath, *text, values);
        // Stored even when the resource is missing, so a failed load is not tried again on each
        // call.
        loaded = values;
    }
    return *loaded;
}

// Called before the first Instance, this also keeps the resource from being read.
void Links::Set(const Values& values) { Loaded() = values; }

}  // namespace Zumbra

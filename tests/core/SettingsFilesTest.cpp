// The settings files read field by field: a malformed field is logged once, naming the file and
// the field, and keeps its default while the rest of the file is read.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AppConst.h"
#include "engine/assets/Resources.h"
#include "services/integration/AdjustSettings.h"
#include "services/integration/AnalyticsSettings.h"
#include "tests/core/save/SaveTestSupport.h"
#include "ui/LocalizeTextMaster.h"

using Vantrel::TovikKitIntegration::AdjustSettings;
using Vantrel::TovikKitIntegration::AnalyticsSettings;
using Zumbra::AppConst;
using Zumbra::LocalizeTextMaster;

namespace {

// The shipped file `address` with `field` set to `value` (JSON), or removed when `value` is empty.
std::string Shipped(const char* address, const std::string& field = "", const std::string& value = "") {
    // Starting from the whole shipped file leaves the edited field as the only thing wrong with
    // the text, which is what lets a case demand exactly one logged line.
    nlohmann::json j = nlohmann::json::parse(Engine::Resources::LoadText(address).value_or("{}"));
    if (!field.empty()) {
        nlohmann::json* at = &j;
        // "appToken/androidValue" reaches into a nested object.
        std::string rest = field;
        // For "appToken/androidValue" the slash is at 8: the pointer moves into "appToken", then
        // nine characters are erased and "androidValue" is left as the last key. A path without a
        // slash skips the loop. The non-const [] creates a member that does not exist, so the path
        // has to be spelt as in the file.
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos; rest.erase(0, slash + 1))
            at = &(*at)[rest.substr(0, slash)];
        // An empty value means removal, so an empty JSON string has to be passed with its own
        // quotes. The value is parsed as JSON: 0 becomes a number, and text needs quotes inside
        // the raw string.
        if (value.empty())
            at->erase(rest);
        else
            (*at)[rest] = nlohmann::json::parse(value);
    }
    return j.dump();
}

// Parses a text; says how many problems it logged and whether the field under test kept its default.
using Parse = std::function<bool(const std::string& text, int& problems)>;

// Builds a check around a function that picks one field. That field's type must support ==,
// because the parsed value is compared with the one in a default-constructed Values.
template <class Field>
Parse AppConstKeeps(Field field) {
    return [field](const std::string& text, int& problems) {
        // Starts from the defaults, and Parse fills it in place. A rejected field is therefore
        // expected to be left as it was, not reset afterwards.
        AppConst::Values v;
        problems = AppConst::Parse("AppConst", text, v);
        return field(v) == field(AppConst::Values{});
    };
}

// The same check for the settings classes. Settings is named by the caller, as no argument reveals
// it, while Field is deduced. ResourcePath serves twice: it is the name given to Parse here and
// the address the cases pass to Shipped.
template <class Settings, class Field>
Parse SettingsKeep(Field field) {
    return [field](const std::string& text, int& problems) {
        Settings s;
        problems = Settings::Parse(Settings::ResourcePath, text, s);
        return field(s) == field(Settings{});
    };
}

// A table of one good row and the row under test: the bad row is left out, the good one kept.
Parse TableSkipsTheRow() {
    // A row has no default to fall back on, so the rule differs: the whole bad row is dropped.
    // Checking both the size and the key shows that the good row survived and the bad one was not
    // added half filled.
    return [](const std::string& text, int& problems) {
        std::vector<LocalizeTextMaster::LocalizeTextData> rows;
        problems = LocalizeTextMaster::Parse("LocalizeTextMaster", text, rows);
        return rows.size() == 1 && rows[0].m_Key == "GOOD";
    };
}

// The good row comes first, so the row under test is index 1 and the expected messages say
// rows[1]. The row is inserted as raw JSON and need not be an object.
std::string Table(const std::string& row) {
    return R"({"rows": [{"key": "GOOD", "texts": ["Good", "", "", "", "", "", "", ""]}, )" + row + "]}";
}

// Every case runs one broken text through its parser and checks three things together: the field
// kept its default or the row was skipped, the log names the place, and the number of problems
// matches.
TEST(SettingsFilesTest, AMalformedFieldIsNamedWithItsFileAndKeepsItsDefault) {
    struct Case {
        std::string text;
        std::string line;  // the start of the one line logged
        Parse parse;
        // Cases that leave this out expect one problem. The misspelt "text" sets 2, since it makes
        // "texts" missing and is itself an unknown field.
        int problems = 1;  // one line each
    };
    // These pickers name the one field a case watches. The rest of the parsed result is not
    // compared.
    const auto areaMax = [](const AppConst::Values& v) { return v.areaMax; };
    const auto reviewLevels = [](const AppConst::Values& v) { return v.requestReviewLevels; };
    const auto firebaseUA = [](const AnalyticsSettings& s) { return s.FirebaseRegisterForUAEvents(); };
    const auto appToken = [](const AdjustSettings& s) { return s.AppToken().AndroidValue(); };
    const auto eventTokens = [](const AdjustSettings& s) { return s.EventTokens(); };
    const char* adjust = AdjustSettings::ResourcePath;
    // A list or colour is accepted or refused whole: in [5, "15"] the item at index 1 is wrong, so
    // the 5 is not kept either, and g = 2 rejects the colour although r and b are in range. Text
    // that is not valid JSON yields nothing, so the areaMax of 5 before the break is not taken. A
    // wrong value inside a nested object is reported with the object's name before the field's.
    const Case cases[] = {
        {Shipped("AppConst", "areaMax", R"("five")"), R"(Content: AppConst: field "areaMax": expected an integer)",
         AppConstKeeps(areaMax)},
        {Shipped("AppConst", "areaMax", "0"),
         R"(Content: AppConst: field "areaMax": expected an integer from 1 to 1000, not 0)",
         AppConstKeeps(areaMax)},
        {Shipped("AppConst", "areaMax"), R"(Content: AppConst: field "areaMax": missing)", AppConstKeeps(areaMax)},
        {Shipped("AppConst", "requestReviewLevels", R"([5, "15"])"),
         R"(Content: AppConst: field "requestReviewLevels": item 1: expected an integer)",
         AppConstKeeps(reviewLevels)},
        {Shipped("AppConst", "requestReviewLevels", "[5, 0]"),
         R"(Content: AppConst: field "requestReviewLevels": item 1: expected an integer from 1)",
         AppConstKeeps(reviewLevels)},
        {Shipped("AppConst", "bloodSuckedColor", R"({"r": 1, "g": 2, "b": 0})"),
         R"(Content: AppConst: field "bloodSuckedColor": colour channel g must be a number from 0 to 1)",
         AppConstKeeps([](const AppConst::Values& v) { return v.bloodSuckedColor; })},
        {Shipped("AppConst", "areaMaximum", "5"), R"(Content: AppConst: field "areaMaximum": unknown field)",
         AppConstKeeps(areaMax)},
        {"{\"areaMax\": 5,", "Content: AppConst: not valid JSON: parse error", AppConstKeeps(areaMax)},
        {Shipped(AnalyticsSettings::ResourcePath, "firebaseRegisterForUAEvents", "1"),
         R"(Content: Vantrel.AnalyticsSettings: field "firebaseRegisterForUAEvents": expected true or false)",
         SettingsKeep<AnalyticsSettings>(firebaseUA)},
        {Shipped(adjust, "appToken/androidValue", "5"),
         R"(Content: Vantrel.AdjustSettings: appToken: field "androidValue": expected a string)",
         SettingsKeep<AdjustSettings>(appToken)},
        {Shipped(adjust, "appToken", R"("sw4rm7dk2q9x")"),
         R"(Content: Vantrel.AdjustSettings: field "appToken": expected an object)",
         SettingsKeep<AdjustSettings>(appToken)},
        {Shipped(adjust, "eventTokens/level_complete", R"("LC7K2M")"),
         R"(Content: Vantrel.AdjustSettings: eventTokens: field "level_complete": expected a token of six)",
         SettingsKeep<AdjustSettings>(eventTokens)},
        {"[]", "Content: Vantrel.AdjustSettings: expected a JSON object at the top",
         SettingsKeep<AdjustSettings>(eventTokens)},
        {Table(R"({"key": "SHORT", "texts": ["Short", "", ""]})"),
         R"(Content: LocalizeTextMaster: rows[1]: field "texts": expected 8 texts (en, ja, zh-Hans, zh-Hant, de, fr, ko, ru), not 3)",
         TableSkipsTheRow()},
        {Table(R"({"key": "NUMBER", "texts": ["One", 1, "", "", "", "", "", ""]})"),
         R"(Content: LocalizeTextMaster: rows[1]: field "texts": item 1: expected a string, not 1)",
         TableSkipsTheRow()},
        {Table(R"({"key": "", "texts": ["Blank", "", "", "", "", "", "", ""]})"),
         R"(Content: LocalizeTextMaster: rows[1]: field "key": empty)", TableSkipsTheRow()},
        {Table(R"({"key": "NO_ENGLISH", "texts": ["", "a", "b", "c", "d", "e", "f", "g"]})"),
         R"(Content: LocalizeTextMaster: rows[1]: field "texts": the English text (item 0) is empty)",
         TableSkipsTheRow()},
        // A misspelt field is missing, and named as the likely typo.
        {Table(R"({"key": "TYPO", "text": ["Typo", "", "", "", "", "", "", ""]})"),
         R"(Content: LocalizeTextMaster: rows[1]: field "texts": missing)", TableSkipsTheRow(), 2},
        {Table(R"("not a row")"), R"(Content: LocalizeTextMaster: rows[1]: expected a row {"key")",
         TableSkipsTheRow()},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the counts below do not include lines from earlier ones.
        SaveTest::LogCapture log;
        int problems = 0;
        // Has to run before the lines are read, as parsing is what logs them and sets the count.
        EXPECT_TRUE(c.parse(c.text, problems)) << c.line;
        const std::vector<std::string> lines = log.Lines();
        // Stops the test when nothing was logged, because the next check indexes the first line.
        ASSERT_FALSE(lines.empty()) << c.line;
        // Compares only as many characters as the case gives, so a message may go on with further
        // detail. A shorter line simply fails to match.
        EXPECT_EQ(lines[0].substr(0, c.line.size()), c.line);
        // The returned count and the logged lines are checked separately, so a problem that is
        // counted but not logged, or logged but not counted, fails.
        EXPECT_EQ(problems, c.problems) << c.line;
        EXPECT_EQ(lines.size(), static_cast<std::size_t>(c.problems)) << c.line;
    }
}

}  // namespace

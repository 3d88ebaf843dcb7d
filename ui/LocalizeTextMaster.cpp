// LocalizeTextMaster: loading and checking the rows, and the lookups with their English fallback.
#include "ui/LocalizeTextMaster.h"

#include <spdlog/spdlog.h>

#include "engine/Runtime.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"

namespace Zumbra {

namespace {

// Holds the localized texts in one shared instance, loaded from the asset on first use and
// searched by key. Parse turns the JSON into rows and leaves out faulty ones, so one bad row does
// not cost the rest. Lookups take the first row with the key and hand out references into the
// table, which stay good only until Set replaces the rows. Get falls back to English, then to an
// empty text.
constexpr const char* AssetName = "LocalizeTextMaster";

// Get returns a reference, so a miss needs a string that outlives the call.
const std::string& EmptyText() {
    static const std::string empty;
    return empty;
}

const LocalizeTextMaster::Texts& EmptyTexts() {
    static const LocalizeTextMaster::Texts empty{};
    return empty;
}

}  // namespace

// Appends the good rows to out and returns the number of problems, 0 if there were none. A
// repeated key is only warned about and not counted.
int LocalizeTextMaster::Parse(const std::string& assetName, const std::string& text,
                              std::vector<LocalizeTextData>& out) {
    const nlohmann::json root = Engine::FieldReader::ParseObject(assetName, text);
    if (root.is_null()) return 1;
    int problems = 0;
    Engine::FieldReader table(assetName, "", root, &problems);
    const nlohmann::json* rows = table.Find("rows");
    if (!rows || !rows->is_array()) {
        table.FieldProblem("rows", rows ? "expected a list of rows" : "missing");
        return problems;
    }
    table.ReportUnread();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // A row with any problem is skipped whole: a half-read row would show the wrong text.
        Engine::FieldReader r = table.Child("rows[" + std::to_string(i) + "]", (*rows)[i]);
        if (!(*rows)[i].is_object()) {
            r.Problem("expected a row {\"key\": ..., \"texts\": [...]}");
            continue;
        }
        // The row's reader reports into the same counter, so a count that has moved by the end
        // marks this row as faulty. ReportUnread runs before that comparison so that whatever it
        // counts also rejects the row.
        const int before = problems;
        LocalizeTextData data;
        std::vector<std::string> texts;
        if (r.Read("key", data.m_Key, true) && data.m_Key.empty()) r.FieldProblem("key", "empty");
        if (r.Read("texts", texts, true)) {
            // The exact size matters beyond the message: it guards the look at item 0, and the
            // move below writes into a fixed array that more texts would overrun.
            if (texts.size() != LanguageCount)
                r.FieldProblem("texts", "expected 8 texts (en, ja, zh-Hans, zh-Hant, de, fr, ko, ru), not " +
                                            std::to_string(texts.size()));
            else if (texts[0].empty())
                r.FieldProblem("texts", "the English text (item 0) is empty");
        }
        r.ReportUnread();
        if (problems != before) continue;
        std::move(texts.begin(), texts.end(), data.m_Texts.begin());
        // The later row is still added, but Find stops at the first match and so never returns it.
        for (std::size_t earlier = 0; earlier < out.size(); ++earlier)
            if (out[earlier].m_Key == data.m_Key) {
                spdlog::warn("Content: {}: rows[{}]: the key \"{}\" is already used; the first row wins",
                             assetName, i, data.m_Key);
                break;
            }
        out.push_back(std::move(data));
    }
    return problems;
}

// The instance is stored before the load, so a missing or broken asset leaves an empty table and
// is not tried again on later calls.
LocalizeTextMaster& LocalizeTextMaster::Instance() {
    if (!S().instance) {
        S().instance = std::make_unique<LocalizeTextMaster>();
        if (auto text = Engine::Resources::LoadText(AssetName)) Parse(AssetName, *text, S().instance->m_Data);
    }
    return *S().instance;
}

// Replaces the whole table without the checks in Parse. The chosen language and the list of keys
// already reported missing are kept.
void LocalizeTextMaster::Set(std::vector<LocalizeTextData> rows) {
    Instance().m_Data = std::move(rows);
}

const LocalizeTextMaster::LocalizeTextData* LocalizeTextMaster::Find(std::string_view pKey) const {
    for (const LocalizeTextData& row : m_Data)
        if (row.m_Key == pKey) return &row;
    return nullptr;
}

// Remembers each missing key, so a label that asks again and again logs only one warning.
void LocalizeTextMaster::ReportMissing(std::string_view pKey) {
    for (const std::string& reported : m_Missing)
        if (reported == pKey) return;
    m_Missing.emplace_back(pKey);
    spdlog::warn("Content: {}: no row has the key \"{}\"; the text is left empty", AssetName, pKey);
}

// Unlike Get, it logs nothing for an unknown key, so it suits a plain test.
bool LocalizeTextMaster::Has(std::string_view pKey) {
    return Instance().Find(pKey) != nullptr;
}

const std::string& LocalizeTextMaster::Get(std::string_view pKey) {
    LocalizeTextMaster& self = Instance();
    // The language is settled by the first call and kept. If no runtime exists at that moment,
    // English stays in use even when one is created later.
    if (self.m_Lang.empty())
        self.m_Lang = Engine::Runtime::Exists() ? Engine::Application::Current().SystemLanguage() : "en";
    return Get(pKey, self.m_Lang);
}

const std::string& LocalizeTextMaster::Get(std::string_view pKey, std::string_view pLang) {
    LocalizeTextMaster& self = Instance();
    const LocalizeTextData* row = self.Find(pKey);
    if (!row) {
        self.ReportMissing(pKey);
        return EmptyText();
    }
    // An empty translation gives the English text of the row, and so does a language that is not
    // in the table.
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (LanguageTable[i] == pLang) return row->m_Texts[i].empty() ? row->m_Texts[0] : row->m_Texts[i];
    return row->m_Texts[0];
}

// Gives the row as stored: empty translations stay empty, and an unknown key yields all empty
// texts without a warning.
const LocalizeTextMaster::Texts& LocalizeTextMaster::GetAllByKey(std::string_view pKey) {
    const LocalizeTextData* row = Instance().Find(pKey);
    return row ? row->m_Texts : EmptyTexts();
}

}  // namespace Zumbra

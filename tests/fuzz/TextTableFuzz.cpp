// The text table: any text reads as rows and a count of problems; the rows that read are looked up
// in every language.
#include "tests/fuzz/ContentFuzzSupport.h"
#include "ui/LocalizeTextMaster.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Zumbra::LocalizeTextMaster;
    (void)SwarmFuzz::ContentRuntime("text-table");  // the table lives in the run's state
    std::vector<LocalizeTextMaster::LocalizeTextData> rows;
    (void)LocalizeTextMaster::Parse("LocalizeTextMaster", SwarmFuzz::Text(data, size), rows);
    if (rows.empty()) return 0;
    const std::string key = rows.front().m_Key;
    LocalizeTextMaster::Set(std::move(rows));
    for (std::string_view lang : LocalizeTextMaster::LanguageTable) (void)LocalizeTextMaster::Get(key, lang);
    return 0;
}

// Fuzz target: a text table file. The first byte picks one of the ten
// tables, the rest is the file. Every line must be addressable and the
// line count must match the splitting rule (one entry per line feed, plus
// one for a last line without a feed).
#include <algorithm>
#include <string>

#include "data/ContentReport.h"
#include "data/LanguageData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto table = static_cast<TextTable>(data[0] % kTextTableCount);
    const std::string path = fuzz::WriteScratchFile("table.txt", data + 1, size - 1);
    LanguageData& language = LanguageData::getInstance();
    if (!language.ReadTable(table, path)) fuzz::Finding("an existing table file was not read");

    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto feeds = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    const int expected = feeds + ((!text.empty() && text.back() != '\n') ? 1 : 0);
    if (language.GetLineCount(table) != expected) fuzz::Finding("line count differs from the line feeds");
    for (int line = -1; line <= language.GetLineCount(table); ++line) (void)language.GetLine(table, line);
    LanguageData::releaseInstance();
    ContentReport::releaseInstance();
    return 0;
}

// Start-up cost of the static content: the ten text tables of one language
// and the four XML catalogs, read from the shipped files under res/GameRes
// exactly as the intro scene does, and the catalog lookups battle code runs
// every turn. Beside the start-up load runs its limit: the same fourteen
// files read whole and the four XML files parsed by pugixml, nothing else;
// the ratio of the two is printed at the end. Run from the repository root.
// Depends on: Classes/data, pugixml, Google Benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <pugixml.hpp>

#include "bench/LimitRatio.h"

#include "data/GameDataLoader.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/UnitDef.h"
#include "data/XmlLoader.h"
#include "engine/services/Clock.h"

namespace {

void SetLanguage(const benchmark::State& state) {
    const eng::LanguageType languages[] = {eng::LanguageType::KOREAN, eng::LanguageType::JAPANESE,
                                           eng::LanguageType::ENGLISH};
    eng::setCurrentLanguage(languages[state.range(0)]);
}

// The whole first-pass load: tables, then catalogs, then the content check.
// Emptying the catalogs of the iteration before is no part of a start-up
// (the game loads once and keeps what it loaded), so it is left out of the
// time; the files' buffers and documents are still freed inside it, as the
// limit frees its own.
void BM_StartupLoad(benchmark::State& state) {
    SetLanguage(state);
    for (auto _ : state) {
        state.PauseTiming();
        GameDataLoader::ResetForTests();
        state.ResumeTiming();
        GameDataLoader::LoadAll();
        benchmark::DoNotOptimize(UnitDef::getInstance().GetUnitCount());
    }
    state.counters["units"] = UnitDef::getInstance().GetUnitCount();
    GameDataLoader::ResetForTests();
    eng::resetLanguage();
}
BENCHMARK(BM_StartupLoad)->Arg(0)->Arg(1)->Arg(2)->ArgName("lang")->Unit(benchmark::kMicrosecond);

// The limit of the start-up load: each file read whole into one buffer of
// its size, and each XML file parsed in that buffer with the options the
// game parses with (pugixml's defaults, element text kept in the element).
bool ReadWhole(const std::string& path, std::string& out) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    out.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
    const bool ok = std::fread(out.data(), 1, out.size(), file) == out.size();
    std::fclose(file);
    return ok;
}

void BM_StartupLoad_Limit(benchmark::State& state) {
    SetLanguage(state);
    const auto language = eng::getCurrentLanguage();
    std::vector<std::string> texts;
    for (int slot = 0; slot < kTextTableCount; ++slot) {
        texts.push_back("res/GameRes/" +
                        LanguageData::GetTablePath(static_cast<TextTable>(slot), language, ""));
    }
    const std::vector<std::string> xmls = {"res/GameRes/xml/Units.xml", "res/GameRes/xml/Passive.xml",
                                           "res/GameRes/xml/Stage.xml", "res/GameRes/xml/Event.xml"};
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& path : texts) {
            std::string text;
            if (!ReadWhole(path, text)) state.SkipWithError("a text table is missing");
            bytes += text.size();
            benchmark::DoNotOptimize(text.data());
        }
        for (const std::string& path : xmls) {
            std::string text;
            if (!ReadWhole(path, text)) state.SkipWithError("an XML file is missing");
            bytes += text.size();
            pugi::xml_document document;
            if (!document.load_buffer_inplace(text.data(), text.size(),
                                              pugi::parse_default | pugi::parse_embed_pcdata)) {
                state.SkipWithError("malformed XML");
            }
            benchmark::DoNotOptimize(document.first_child());
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    eng::resetLanguage();
}
BENCHMARK(BM_StartupLoad_Limit)->Arg(0)->Arg(1)->Arg(2)->ArgName("lang")->Unit(benchmark::kMicrosecond);

void BM_TextTables(benchmark::State& state) {
    SetLanguage(state);
    const auto language = eng::getCurrentLanguage();
    LanguageData& texts = LanguageData::getInstance();
    for (auto _ : state) {
        texts.DataInit();
        for (int slot = 0; slot < kTextTableCount; ++slot) {
            const auto table = static_cast<TextTable>(slot);
            texts.ReadTable(table, LanguageData::GetTablePath(table, language));
        }
        benchmark::DoNotOptimize(texts.GetLineCount(TextTable::Ui));
    }
    GameDataLoader::ResetForTests();
    eng::resetLanguage();
}
BENCHMARK(BM_TextTables)->Arg(0)->Arg(1)->Arg(2)->ArgName("lang")->Unit(benchmark::kMicrosecond);

void BM_XmlCatalogs(benchmark::State& state) {
    SetLanguage(state);
    for (auto _ : state) {
        GameDataLoader::ResetForTests();
        XmlLoader::getInstance().LoadXmlFile();
        benchmark::DoNotOptimize(UnitDef::getInstance().GetUnitCount());
    }
    GameDataLoader::ResetForTests();
    eng::resetLanguage();
}
BENCHMARK(BM_XmlCatalogs)->Arg(0)->Arg(1)->Arg(2)->ArgName("lang")->Unit(benchmark::kMicrosecond);

// Linear search over the loaded kinds and passives, worst case: the last one.
void BM_CatalogLookup(benchmark::State& state) {
    GameDataLoader::ResetForTests();
    GameDataLoader::LoadAll();
    const UnitDef& units = UnitDef::getInstance();
    const PassiveSkill& skills = PassiveSkill::getInstance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(units.GetUnitIndex(98));
        benchmark::DoNotOptimize(skills.GetPassiveSkillIndex(33));
    }
    GameDataLoader::ResetForTests();
}
BENCHMARK(BM_CatalogLookup);

}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The same heap for every benchmark of the run: freed memory is kept, not handed back to
    // the system between iterations, so neither the game nor its limit pays page faults for
    // what the one before freed (otherwise which of them does depends on the order they run in).
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    return qhbench::RunWithLimits(argc, argv, {{"BM_StartupLoad", "BM_StartupLoad_Limit", 1.3}});
}

// Start-up cost of the static content: the ten text tables of one language
// and the four XML catalogs, read from the shipped files under res/GameRes
// exactly as the intro scene does, and the catalog lookups battle code runs
// every turn. Run from the repository root. Depends on: Classes/data,
// Google Benchmark.
#include <benchmark/benchmark.h>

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
void BM_StartupLoad(benchmark::State& state) {
    SetLanguage(state);
    for (auto _ : state) {
        GameDataLoader::ResetForTests();
        GameDataLoader::LoadAll();
        benchmark::DoNotOptimize(UnitDef::getInstance().GetUnitCount());
    }
    state.counters["units"] = UnitDef::getInstance().GetUnitCount();
    GameDataLoader::ResetForTests();
    eng::resetLanguage();
}
BENCHMARK(BM_StartupLoad)->Arg(0)->Arg(1)->Arg(2)->ArgName("lang")->Unit(benchmark::kMicrosecond);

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

BENCHMARK_MAIN();

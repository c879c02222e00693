// GameDataLoader: the start-up load of static content, run by the intro
// scene on its first pass: the ten text tables of the device language, then
// the four XML catalogs, then a check that everything the game addresses is
// there. Problems are reported once, in one message. Depends on: LanguageData,
// XmlLoader, the four catalogs, ContentReport, eng::getCurrentLanguage.
#pragma once

#include <string>

class GameDataLoader {
public:
    // Loads text tables then catalogs, once per process: later calls do
    // nothing and return false. Loading goes on past a missing or bad file.
    // Returns true when this call loaded. contentRoot holds "txt/" and "xml/".
    static bool LoadAll(const std::string& contentRoot = "res/GameRes/");

    // True once LoadAll() has run.
    static bool IsLoaded();

    // Tests only: empties the tables, catalogs and report and allows LoadAll()
    // to run again.
    static void ResetForTests();

    // The problem message of the last load ("" when the content was whole).
    static std::string GetProblemMessage();
};

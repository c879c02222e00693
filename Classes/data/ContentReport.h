// ContentReport: the list of content problems found while loading the text
// tables and XML catalogs (missing, malformed or short files, missing
// elements). It is the collector behind the log: start-up sends them once,
// as one warning on the engine log (GameDataLoader); the intro scene and
// tests read the list. Depends on: nothing.
#pragma once

#include <string>
#include <vector>

struct CONTENT_PROBLEM_ST {
    std::string file;  // path as the loader asked for it
    std::string what;  // what is missing or wrong
};

class ContentReport {
public:
    static ContentReport& getInstance();
    static void releaseInstance();

    void DataInit() { _problems.clear(); }

    void AddProblem(const std::string& file, const std::string& what);
    const std::vector<CONTENT_PROBLEM_ST>& GetProblems() const { return _problems; }
    bool HasProblems() const { return !_problems.empty(); }
    // True when any problem names this file.
    bool HasProblemFor(const std::string& file) const;

    // One message listing every problem, "file: what" one per line, under a
    // heading; "" when there is none.
    std::string GetMessage() const;

private:
    ContentReport() = default;

    std::vector<CONTENT_PROBLEM_ST> _problems;
};

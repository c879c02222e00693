// ContentReport: collects content problems found while loading, so that one
// message can name every faulty file at start-up. Depends on: nothing.
#include "data/ContentReport.h"

#include <memory>

namespace {
// The static lives inside the function, so it is built on first use. The returned reference lets
// getInstance fill the same pointer that releaseInstance empties.
std::unique_ptr<ContentReport>& instanceSlot() {
    static std::unique_ptr<ContentReport> instance;
    return instance;
}
}  // namespace

ContentReport& ContentReport::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot.reset(new ContentReport());
    return *slot;
}

// Destroys the collected problems too. References from getInstance dangle afterwards, and the next
// getInstance starts with an empty list.
void ContentReport::releaseInstance() {
    instanceSlot().reset();
}

void ContentReport::AddProblem(const std::string& file, const std::string& what) {
    _problems.push_back({file, what});
}

bool ContentReport::HasProblemFor(const std::string& file) const {
    for (const auto& problem : _problems) {
        // Exact text comparison, so a caller must spell the path just as it was given to
        // AddProblem.
        if (problem.file == file) return true;
    }
    return false;
}

std::string ContentReport::GetMessage() const {
    if (_problems.empty()) return {};
    // With two problems the heading reads "(2 problems)", and each entry's line ends in a newline,
    // the last one included.
    std::string message = "Game content is incomplete (" + std::to_string(_problems.size()) +
                          (_problems.size() == 1 ? " problem" : " problems") +
                          "); missing texts show empty and missing records are skipped:\n";
    for (const auto& problem : _problems) {
        message += "  " + problem.file + ": " + problem.what + "\n";
    }
    return message;
}

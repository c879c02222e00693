// ScreenCapture: the seam through which the town asks for a screenshot. The
// window's renderer installs a handler that writes the picture and reports
// back; without one (headless) there is nothing to capture and the request
// says so.
// Depends on: nothing.
#pragma once

#include <functional>
#include <string>

class ScreenCapture {
public:
    // Called with the file to write and the function to call once it is
    // written (success, full path of the file).
    using Done = std::function<void(bool succeeded, const std::string& path)>;
    using Handler = std::function<void(const std::string& file, Done done)>;

    static void SetHandler(Handler handler);
    static bool HasHandler();
    // False when no handler is installed; `done` is then never called.
    static bool Capture(const std::string& file, Done done);
};

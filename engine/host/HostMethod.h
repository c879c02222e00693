// HostMethod: one method of the host activity's table, found by name and
// signature. Calling it checks the arguments against the signature first: a
// mismatch is reported (naming the method) and the call does not run.
// Depends on: HostSignature.
#pragma once

#include <functional>
#include <string>

#include "engine/host/HostSignature.h"
#include "engine/host/HostValue.h"

namespace eng {

class HostMethod {
public:
    using Function = std::function<HostValue(const HostArgs&)>;

    HostMethod(std::string name, HostSignature signature, Function function);

    const std::string& getName() const { return _name; }
    const HostSignature& getSignature() const { return _signature; }

    // Runs the method; arguments or a result that do not fit the signature give
    // a message on stderr and the signature's default result (false, 0, "").
    HostValue call(const HostArgs& args = {}) const;
    // Typed shorthands for the return types the game reads.
    bool callBoolean(const HostArgs& args = {}) const;
    void callVoid(const HostArgs& args = {}) const { call(args); }

private:
    std::string _name;
    HostSignature _signature;
    Function _function;
};

}  // namespace eng

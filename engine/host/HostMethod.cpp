// HostMethod: a checked call of one host method; see the header.
#include "engine/host/HostMethod.h"

#include <iostream>

namespace eng {

// Guards a stored function with its signature: call() checks the arguments, then that a function
// is present, then the type of the result, and falls back to the signature's default when a check
// fails; callBoolean() builds on it.
HostMethod::HostMethod(std::string name, HostSignature signature, Function function)
    : _name(std::move(name)), _signature(std::move(signature)), _function(std::move(function)) {}

HostValue HostMethod::call(const HostArgs& args) const {
    if (!_signature.acceptsArguments(args)) {
        std::cerr << "host: arguments do not match " << _name << " " << _signature.text()
                  << "; call skipped\n";
        return _signature.defaultResult();
    }
    // Invoking an empty std::function throws std::bad_function_call, so a method without one
    // quietly yields its default.
    if (!_function) return _signature.defaultResult();
    HostValue result = _function(args);
    if (!HostSignature::holds(result, _signature.returnType())) {
        std::cerr << "host: " << _name << " " << _signature.text()
                  << " returned a value of another type; using the default\n";
        return _signature.defaultResult();
    }
    return result;
}

bool HostMethod::callBoolean(const HostArgs& args) const {
    const HostValue result = call(args);
    const bool* value = std::get_if<bool>(&result);
    // A signature with another return type gives false here, even for a nonzero int.
    return value != nullptr && *value;
}

}  // namespace eng

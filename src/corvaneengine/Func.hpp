#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace corvaneengine {

// A callable with identity. Registrations that must be undone later (frame
// functions, input handlers) compare these handles, not the code they hold:
// one handle registered twice counts twice, and removal takes it by handle.
template <class Signature>
using Func = std::shared_ptr<std::function<Signature>>;

template <class Signature, class F>
Func<Signature> makeFunc(F&& f)
{
    return std::make_shared<std::function<Signature>>(std::forward<F>(f));
}

} // namespace corvaneengine

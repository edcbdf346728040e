// The coroutine library under one name, Engine::Coro, on every standard library: the one of the
// browser build's compiler has it only as <experimental/coroutine>, which is also where that
// compiler looks for it.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace Engine {
namespace Coro = std;
}  // namespace Engine
#else
#include <experimental/coroutine>
namespace Engine {
namespace Coro = std::experimental;
}  // namespace Engine
#endif

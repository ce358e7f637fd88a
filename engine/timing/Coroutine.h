#pragma once
// The one place that knows whether the standard library ships <coroutine> or only the
// experimental header (the web toolchain's libc++ has only the latter).
#if __has_include(<coroutine>) && !defined(LUMEN_EXPERIMENTAL_COROUTINES)
#include <coroutine>
namespace lumen::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace lumen::coro
#else
#include <experimental/coroutine>
namespace lumen::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lumen::coro
#endif

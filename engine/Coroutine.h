#pragma once
// C++20 coroutines' library names. libc++ 13 (the browser build's) still has them only under
// <experimental/coroutine>, which clang 14 also accepts; both are brought in as engine::co.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::co {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace engine::co
#else
#include <experimental/coroutine>
namespace engine::co {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace engine::co
#endif
